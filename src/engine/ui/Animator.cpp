/*
 * Runs a small state machine that poses nodes from curves. Advance moves the clock of the current
 * state, reports the end of a non-looping clip, lets FollowTransitions enter at most one new
 * state, and then has Apply sample the clip. Enter is the one place that switches state, and it
 * resets the clock and the finished flag together. States are referred to by name and looked up
 * through FindState, so a transition may be added before the state it leads to.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CoreLog.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"

namespace engine {

// An explicit length wins over the keys: length 2 with a last key at 1.5 gives 2, while length 0
// gives 1.5. Starting from 0 gives 0 for a clip without tracks.
float AnimationClip::Duration() const {
  if (length > 0.f) return length;
  float end = 0.f;
  for (const auto& t : tracks) end = std::max(end, t.curve.Duration());
  return end;
}

AnimatorState& Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float stateSpeed) {
  // Transitions and Play look states up by name; a repeated name replaces the old definition.
  for (auto& s : states_)
    if (s.name == name) {
      s.clip = std::move(clip);
      s.speed = stateSpeed;
      return s;
    }
  // Growing the vector may move its elements, so a reference returned by an earlier AddState must
  // not be kept across this call.
  states_.push_back({std::move(name), std::move(clip), stateSpeed});
  return states_.back();
}

void Animator::AddTransition(AnimatorTransition transition) {
  if (transition.from == kAnyState) {
    // Any-state transitions go in just before the first ordinary one, which keeps both groups in
    // the order added. Adding A to B, then * to C, then * to D stores * to C, * to D, A to B.
    auto firstOwn = std::find_if(transitions_.begin(), transitions_.end(),
                                 [](const AnimatorTransition& t) { return t.from != kAnyState; });
    transitions_.insert(firstOwn, std::move(transition));
  } else {
    transitions_.push_back(std::move(transition));
  }
}

const AnimatorState* Animator::FindState(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::GetBool(const std::string& parameter) const {
  auto it = bools_.find(parameter);
  return it != bools_.end() && it->second;
}

float Animator::NormalizedTime() const {
  const AnimatorState* state = FindState(current_);
  if (!state || !state->clip) return 0.f;
  const float duration = state->clip->Duration();
  // A clip of zero duration counts as complete, so an exit time of 1 passes at once instead of
  // dividing by zero.
  return duration > 0.f ? stateTime_ / duration : 1.f;
}

void Animator::Play(const std::string& state) {
  const AnimatorState* s = FindState(state);
  if (!s) {
    core_log::Warning("animator on \"" + (node() ? node()->Name() : std::string()) + "\" has no state \"" + state + "\"");
    return;
  }
  Enter(*s);
  Apply();
}

void Animator::Enter(const AnimatorState& state) {
  current_ = state.name;
  stateTime_ = 0.f;
  finishedFired_ = false;
}

void Animator::OnEnable() {
  // Only an animator without a current state starts the default one; enabling it again later
  // resumes the state and time it had.
  if (current_.empty() && !states_.empty()) Play(states_.front().name);
}

void Animator::Update() { Advance(runtime().time.deltaTime); }

void Animator::Advance(float seconds) {
  const AnimatorState* state = FindState(current_);
  if (!state) return;
  // A copy, because a listener of stateFinished may call Play and change current_.
  const std::string entered = current_;
  stateTime_ += seconds * speed * state->speed;
  if (state->clip && !state->clip->loop && !finishedFired_) {
    const float duration = state->clip->Duration();
    if (stateTime_ >= duration) {
      // Clamping makes the normalized time exactly 1: a 0.5 s clip that ran to 0.6 is set back to
      // 0.5, so a transition with exit time 1 can be taken in this same frame.
      stateTime_ = duration;
      // Set before the listeners run: one that replays the state clears the flag through Enter,
      // and setting it afterwards would suppress the next finish.
      finishedFired_ = true;
      Apply();  // the last pose holds even if a listener switches state
      stateFinished.Invoke(entered);
      if (current_ != entered) return;  // a listener played another state
    }
  }
  // One transition a frame, so a chain of states each gets a frame.
  FollowTransitions();
  Apply();
}

bool Animator::FollowTransitions() {
  // Read once, before Enter resets the clock, so each transition is judged against the same time.
  const float normalized = NormalizedTime();
  for (const auto& t : transitions_) {
    const bool any = t.from == kAnyState;
    if (!any && t.from != current_) continue;
    if (any && t.to == current_) continue;  // an any-state transition never restarts its target
    if (!t.parameter.empty() && GetBool(t.parameter) != t.value) continue;
    if (t.exitTime && normalized < *t.exitTime) continue;
    if (t.parameter.empty() && !t.exitTime) continue;  // no condition at all: never taken
    const AnimatorState* target = FindState(t.to);
    if (!target) continue;
    Enter(*target);
    return true;
  }
  return false;
}

void Animator::Apply() {
  const AnimatorState* state = FindState(current_);
  if (!state || !state->clip || !node()) return;
  const AnimationClip& clip = *state->clip;
  float t = stateTime_;
  const float duration = clip.Duration();
  // Only the sampling time wraps, while stateTime_ keeps counting: 2.5 s into a looping 1 s clip
  // samples at 0.5.
  if (clip.loop && duration > 0.f) t = std::fmod(t, duration);
  for (const auto& track : clip.tracks) {
    Node* target = track.path.empty() ? node() : node()->Find(track.path);
    if (!target) continue;
    const float v = track.curve.Evaluate(t);
    Transform& tr = target->transform;
    switch (track.property) {
      case AnimatedProperty::PositionX: tr.position.x = v; break;
      case AnimatedProperty::PositionY: tr.position.y = v; break;
      case AnimatedProperty::ScaleX: tr.scale.x = v; break;
      case AnimatedProperty::ScaleY: tr.scale.y = v; break;
      case AnimatedProperty::Rotation: tr.rotation = v; break;
      case AnimatedProperty::Alpha:
        if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = v;
        else if (auto* graphic = target->GetComponent<Graphic>()) graphic->color.a = v;
        break;
      case AnimatedProperty::Active: target->SetActive(v >= 0.5f); break;
    }
  }
}

}  // namespace engine
