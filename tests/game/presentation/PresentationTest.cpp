// The presentation helpers on their own: fades, the grading switch by memory and preference, the
// landscape adapter, the OK window.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/ColorGradingPass.h"
#include "engine/ui/SidePanels.h"
#include "game/presentation/ColorGradingSimple.h"
#include "game/presentation/HorizontalScreenSupporter.h"
#include "game/presentation/OkWindowManager.h"
#include "game/presentation/PostProcessActivator.h"
#include "game/presentation/StandartAnimationGame.h"

namespace game {
namespace {

// Tries the presentation components without the game: an empty scene supplies one root node, and
// each test attaches to it what it needs. Frames advances the runtime in fixed steps of 1/60 s, so
// the expected values can be worked out from speed and frame count. Several tests step one frame
// after adding a component, because it does its first work when it starts. Grading, side panels
// and the OK window are reached through static accessors, so the tests also check that these are
// null again at the end or when switched off.
struct Presentation : ::testing::Test {
  engine::Runtime rt;
  engine::Node* root = nullptr;
  void SetUp() override {
    // The builder runs inside LoadSceneNow, so root is set by the time a test body begins.
    rt.RegisterScene("S", [this](engine::Runtime& r) { root = r.CreateRoot("Root"); });
    rt.LoadSceneNow("S");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Step(1.0 / 60.0);
  }
};

TEST_F(Presentation, FadesStepEachFrameAndNeverWriteTheirLimit) {
  auto* fades = root->AddComponent<StandartAnimationGame>();
  auto* group = root->CreateChild("G")->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  Frames(1);
  fades->EnableAlphaForCanvasGroup(group, 1.f, 2.f);
  Frames(15);  // a quarter second at 2 a second
  // One step is 2/60, about 0.033, so the tolerance of 0.04 allows the fade to be a single frame
  // early or late.
  EXPECT_NEAR(group->alpha, 0.5f, 0.04f);
  // 45 frames at 2 a second would add 1.5, so the fade has surely ended. The last value written
  // lies within one step of the limit, at about 0.967, hence the lower bound of 0.95.
  Frames(30);
  EXPECT_EQ(fades->Running(), 0u);
  EXPECT_LT(group->alpha, 1.f) << "the limit itself is not written";
  EXPECT_GT(group->alpha, 0.95f);
  // Already at (or past) the limit: the fade ends at once and writes nothing.
  auto* text = root->CreateChild("T")->AddComponent<engine::Text>("x");
  text->color.a = 0.4f;
  fades->DisableAlphaForText(text, 0.5f, 3.f);
  EXPECT_EQ(fades->Running(), 0u);
  EXPECT_EQ(text->color.a, 0.4f);
  // A second fade of the same target replaces the first.
  fades->EnableAlphaForText(text, 1.f, 1.f);
  fades->DisableAlphaForText(text, 0.f, 1.f);
  EXPECT_EQ(fades->Running(), 1u);
  // Six frames at 1 a second take about 0.1 off 0.4. Had the first fade still been running, it
  // would have pushed the other way.
  Frames(6);
  EXPECT_LT(text->color.a, 0.4f);
  // Settling fades end on the limit.
  fades->EnableAlphaForCanvasGroup(group, 1.f, 4.f, true);
  Frames(30);
  EXPECT_EQ(group->alpha, 1.f);
}

TEST_F(Presentation, GradingFollowsTheStoredChoiceElseTheDevicesMemory) {
  struct Case {
    bool stored;
    int storedValue;
    int memoryMB;
    bool on;
  };
  // A stored choice wins in both directions: 0 switches grading off with 8192 MB, 1 switches it on
  // with 512. Without one the limit is 2000 MB, inclusive, so 1999 is off and 2000 on.
  for (const Case& c : {Case{true, 0, 8192, false}, Case{true, 1, 512, true}, Case{false, 0, 4096, true},
                        Case{false, 0, 1999, false}, Case{false, 0, 2000, true}}) {
    engine::MemoryPreferences prefs;
    if (c.stored) prefs.SetInt("PostProcess", c.storedValue);
    engine::FixedDeviceInfo device(1080, 1920, c.memoryMB);
    auto* grading = root->AddComponent<ColorGradingSimple>();
    auto* activator = root->AddComponent<PostProcessActivator>(prefs, &device);
    activator->_postProcess = grading;
    engine::ScopedLogCapture log;
    Frames(1);  // the activator runs when its screen starts
    EXPECT_EQ(grading->Enabled(), c.on) << c.memoryMB;
    EXPECT_EQ(engine::ColorGradingPass::Current() == grading, c.on) << c.memoryMB;
    // The choice made from memory is stored too, so a later start finds a preference and need not
    // ask the device.
    EXPECT_EQ(prefs.GetInt("PostProcess"), c.on ? 1 : 0);
    EXPECT_EQ(log.sink().Contains("isSupportPostProcess: "), !c.stored);
    if (!c.stored) {
      EXPECT_TRUE(log.sink().Contains("systemMemorySize: " + std::to_string(c.memoryMB)));
    }
    // Both components go before the next pass: the activator was given this pass's local
    // preferences and device, and a leftover grading component could still be the current pass.
    // The frame lets the destruction take effect.
    rt.Destroy(activator);
    rt.Destroy(grading);
    Frames(1);
  }
  EXPECT_EQ(engine::ColorGradingPass::Current(), nullptr);
}

TEST_F(Presentation, GradingWritesContrastAndSaturationPlusOneAndTheVignetteKeyword) {
  auto* grading = root->AddComponent<ColorGradingSimple>();
  grading->Contrast = 0.2f;
  grading->Saturation = -1.f;
  grading->Setup();
  // 0.2 + 1 gives 1.2 and -1 + 1 gives 0. Changed fields reach the material through Setup, which
  // is why it is called again after the vignette is set.
  EXPECT_FLOAT_EQ(grading->material.contrast, 1.2f);
  EXPECT_FLOAT_EQ(grading->material.saturation, 0.f);
  EXPECT_FALSE(grading->material.vignette);
  grading->VignetteAmount = 0.3f;
  grading->Setup();
  EXPECT_TRUE(grading->material.vignette);
}

TEST_F(Presentation, ALandscapeScreenGetsSidePanelsWithinASecondAndLosesThemAgain) {
  engine::FixedDeviceInfo device(1080, 1920);
  // The size comes from a callback that reads the device anew at each call, so SetScreenSize in
  // mid-test is noticed.
  auto* adapter = root->AddComponent<HorizontalScreenSupporter>([&device] {
    return engine::Vec2{static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
  });
  Frames(1);
  EXPECT_FALSE(adapter->isApplied);
  EXPECT_EQ(engine::SidePanels::Current(), nullptr);
  device.SetScreenSize(1920, 1080);
  // 61 frames are about 1.02 s, just over the second within which the adapter must notice a new
  // size.
  Frames(61);
  EXPECT_TRUE(adapter->isApplied);
  EXPECT_NE(engine::SidePanels::Current(), nullptr);
  // The game's clock stopped (the pause panel) does not stop the adapter.
  rt.time.timeScale = 0.f;
  device.SetScreenSize(1080, 2400);
  Frames(61);
  EXPECT_FALSE(adapter->isApplied);
  EXPECT_EQ(engine::SidePanels::Current(), nullptr);
}

TEST_F(Presentation, TheOkWindowShowsItsMessageAndHides) {
  auto* manager = root->AddComponent<OkWindowManager>();
  engine::Node* window = root->CreateChild("Win_Ok");
  window->SetActive(false);
  manager->_window = window;
  manager->_message = window->CreateChild("Message")->AddComponent<engine::Text>("");
  Frames(1);
  ASSERT_EQ(OkWindowManager::Instance, manager);
  manager->ShowOkWindow("Hello");
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_EQ(manager->_message->text, "Hello");
  manager->HideOkWindow();
  EXPECT_FALSE(manager->Shown());
  // Destroying the root takes the manager with it, and Instance must be cleared so that no later
  // caller gets a dead pointer.
  rt.Destroy(root);
  Frames(1);
  EXPECT_EQ(OkWindowManager::Instance, nullptr);
}

}  // namespace
}  // namespace game
