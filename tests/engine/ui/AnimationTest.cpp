// Keyframe curves and the state animator.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Curve.h"
#include "engine/ui/Graphics.h"

using namespace engine;

namespace {

TEST(CurveTest, ValuesAtKnownPoints) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time, expected;
  };
  // A key is {time, value, in tangent, out tangent}. Ease-in-out follows 3t^2 - 2t^3: at t = 0.25
  // that is 0.1875 - 0.03125 = 0.15625. Outside the keys the nearest key's value holds, and a
  // curve with no keys gives 0.
  const std::vector<Case> cases = {
      {"linear midpoint", AnimationCurve::Linear(0, 0, 2, 10), 1.f, 5.f},
      {"linear quarter", AnimationCurve::Linear(1, 4, 3, 0), 1.5f, 3.f},
      {"clamped before the first key", AnimationCurve::Linear(0, 0, 2, 10), -1.f, 0.f},
      {"clamped after the last key", AnimationCurve::Linear(0, 0, 2, 10), 3.f, 10.f},
      {"ease-in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"ease-in-out quarter is slow", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease-in-out over a longer span", AnimationCurve::EaseInOut(2, 10, 4, 20), 3.f, 15.f},
      {"ease-out quarter is quick: 1 - (1 - t)^2", AnimationCurve::EaseOut(0, 0, 1, 1), 0.25f, 0.4375f},
      {"ease-out arrives flat", AnimationCurve::EaseOut(0, 0, 1, 1), 0.9f, 0.99f},
      {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3.f},
      // Tangents are slopes per second, scaled by the 2 s interval: slope 1 on both ends is a line.
      {"tangents scale with the key interval", AnimationCurve({{0, 0, 0, 1}, {2, 2, 1, 0}}), 0.5f, 0.5f},
      {"infinite out tangent holds the value", AnimationCurve({{0, 0, 0, inf}, {1, 1, 0, 0}}), 0.99f, 0.f},
      {"three keys: second segment", AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}), 1.5f, 0.5f},
      {"no keys", AnimationCurve(), 1.f, 0.f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

// Builds a window whose animator goes from Closed to Open when isOpen turns true, from Open to
// Shown when the clip ends, and from any state back to Closed when isOpen turns false.
struct AnimatorTest : ::testing::Test {
  Runtime rt;
  Node* window = rt.CreateRoot("Window");
  CanvasGroup* group = window->AddComponent<CanvasGroup>();
  Node* glow = window->CreateChild("Frame")->CreateChild("Glow");
  Animator* animator = nullptr;
  std::vector<std::string> finished;

  void SetUp() override {
    const float inf = std::numeric_limits<float>::infinity();
    auto open = std::make_shared<AnimationClip>();
    open->name = "Open";
    // Track paths start at the animator's own node: the empty path is the window itself, which
    // holds the CanvasGroup.
    open->tracks.push_back({"", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1)});
    // The infinite tangents make this a step: inactive up to 0.25 s, active from then on, with no
    // values in between.
    open->tracks.push_back({"Frame/Glow", AnimatedProperty::Active, AnimationCurve({{0, 0, 0, inf}, {0.25f, 1, inf, 0}})});
    open->tracks.push_back({"Frame", AnimatedProperty::ScaleX, AnimationCurve::EaseInOut(0, 0.5f, 0.5f, 1)});
    auto pulse = std::make_shared<AnimationClip>();
    pulse->loop = true;
    pulse->tracks.push_back({"Frame", AnimatedProperty::Rotation, AnimationCurve::Linear(0, 0, 1, 360)});

    // The animator enters its first state on enable, so the window stays inactive until the
    // states, transitions and listener are in place.
    window->SetActive(false);
    animator = window->AddComponent<Animator>();
    animator->AddState("Closed");
    animator->AddState("Open", open);
    animator->AddState("Shown", pulse);
    animator->AddTransition({"Closed", "Open", "isOpen", true, {}});
    // With no bool named, the exit time alone decides. It counts clip lengths, so 1 means the end
    // of the 0.5 s clip.
    animator->AddTransition({"Open", "Shown", "", true, 1.f});
    animator->AddTransition({Animator::kAnyState, "Closed", "isOpen", false, {}});
    animator->stateFinished.AddListener([this](const std::string& s) { finished.push_back(s); });
    window->SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(1.0 / 60.0);
  }
};

TEST_F(AnimatorTest, BoolTransitionsPlayTheClipThenExitTimeMovesOn) {
  EXPECT_EQ(animator->CurrentState(), "Closed") << "the first state is entered on enable";
  Frames(3);
  EXPECT_EQ(animator->CurrentState(), "Closed");

  animator->SetBool("isOpen", true);
  // The frame that takes the transition shows the new clip at time 0, so alpha is still 0 and the
  // glow is switched off.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Open");
  EXPECT_NEAR(group->alpha, 0.f, 1e-6f);
  EXPECT_FALSE(glow->ActiveSelf());

  // Advance moves the animator's clock without running a frame: 0.125 s of a 0.5 s clip is a
  // normalized time of 0.25.
  animator->Advance(0.125f);
  EXPECT_NEAR(group->alpha, 0.25f, 1e-5f);
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
  EXPECT_FALSE(glow->ActiveSelf());
  animator->Advance(0.125f);
  EXPECT_TRUE(glow->ActiveSelf()) << "the active track switches at 0.25 s";
  // At 0.25 s the ease from 0.5 to 1 is at its midpoint, 0.75.
  EXPECT_NEAR(window->Find("Frame")->transform.scale.x, 0.75f, 1e-5f);

  EXPECT_TRUE(finished.empty());
  // The total is now 0.55 s, past the clip's end, so this one call writes the last pose, reports
  // Open as finished and moves on to Shown.
  animator->Advance(0.3f);
  EXPECT_EQ(finished, std::vector<std::string>{"Open"});
  EXPECT_NEAR(group->alpha, 1.f, 1e-6f) << "the last pose holds";
  EXPECT_EQ(animator->CurrentState(), "Shown") << "exit time 1 reached";

  animator->Advance(1.25f);  // a looping clip wraps and never reports finishing
  // 1.25 s wraps to 0.25 s of a 360 degree turn, which is 90. The 0.05 s left over from Open is
  // not carried into Shown, or this would be 108.
  EXPECT_NEAR(window->Find("Frame")->transform.rotation, 90.f, 1e-3f);
  EXPECT_EQ(finished.size(), 1u);

  animator->SetBool("isOpen", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Closed") << "any-state transition";
  Frames(2);
  EXPECT_EQ(animator->CurrentState(), "Closed") << "an any-state transition does not restart its target";
}

TEST_F(AnimatorTest, PlayEntersAtOnceAndUnknownStatesAreRefused) {
  // No frame is run after Play, so both the state and its first pose must be set inside the call.
  animator->Play("Open");
  EXPECT_EQ(animator->CurrentState(), "Open");
  EXPECT_NEAR(group->alpha, 0.f, 1e-6f) << "the first pose applies immediately";
  animator->Play("NoSuchState");
  EXPECT_EQ(animator->CurrentState(), "Open");
  // A bool that was never set reads as false, not as an error.
  EXPECT_FALSE(animator->GetBool("neverSet"));
}

}  // namespace
