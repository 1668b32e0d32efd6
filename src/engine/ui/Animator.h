// Named animation states with boolean parameters: each state may play a clip (curves driving
// position, scale, rotation, opacity or the active flag of nodes below the animator), and
// transitions move between states when a parameter takes a value or the clip reaches an exit time.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Curve.h"

namespace engine {

enum class AnimatedProperty {
  PositionX,
  PositionY,
  ScaleX,
  ScaleY,
  Rotation,
  Alpha,   // the node's CanvasGroup alpha, else its Graphic colour alpha
  Active,  // the node is active while the curve is >= 0.5
};

struct AnimationTrack {
  std::string path;  // "" = the animator's node, else "Child" or "Child/Sub" below it
  AnimatedProperty property = AnimatedProperty::PositionX;
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  std::vector<AnimationTrack> tracks;
  float length = 0.f;  // seconds; 0 takes the last key time of the tracks
  bool loop = false;

  // The clip's length in seconds (never negative).
  float Duration() const;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // empty: a marker state that plays nothing
  float speed = 1.f;
};

struct AnimatorTransition {
  std::string from;       // a state name, or Animator::kAnyState
  std::string to;
  std::string parameter;  // empty: no parameter condition (then exitTime should be set)
  bool value = true;      // the value the parameter must have
  std::optional<float> exitTime;  // normalized time the from-state must have reached
};

class Animator : public Component {
 public:
  static constexpr const char* kAnyState = "*";

  // Adds a state; the first one added is the default entered when the animator is enabled.
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, float speed = 1.f);
  // Adds a transition; checked in the order added, any-state transitions before the others.
  void AddTransition(AnimatorTransition transition);
  bool HasState(const std::string& name) const { return FindState(name) != nullptr; }

  // Enters a state at once from its start and applies its first pose. Unknown names are logged.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // Seconds into the current state, and that as a fraction of its clip (loops count up: 1.5 = half
  // way through the second pass). A state without a clip stays at 0.
  float StateTime() const { return stateTime_; }
  float NormalizedTime() const;

  void SetBool(const std::string& parameter, bool value) { bools_[parameter] = value; }
  // False for a parameter never set.
  bool GetBool(const std::string& parameter) const;

  // Overall playback speed multiplier (per-state speed multiplies it).
  float speed = 1.f;
  // Fired with the state's name once a non-looping state's clip reaches its end.
  Event<const std::string&> stateFinished;

  // Advances by `seconds`, fires stateFinished, follows transitions and applies the pose.
  // Update calls it with the frame's deltaTime; tests may call it directly.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  const AnimatorState* FindState(const std::string& name) const;
  void Enter(const AnimatorState& state);
  bool FollowTransitions();
  void Apply();

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, bool, std::less<>> bools_;
  std::string current_;
  float stateTime_ = 0.f;
  bool finishedFired_ = false;
};

}  // namespace engine
