// The scroll view and the toggle, driven by pointer input through the event system.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// A 400 x 200 viewport at the canvas centre holding a 1200-wide strip whose left edge starts at the
// viewport's left edge. The screen is half the reference size, so one screen pixel is two canvas units.
struct ScrollRectTest : ::testing::Test {
  Runtime rt;
  EventSystem events{rt};
  Node* canvasNode = rt.CreateRoot("Canvas");
  Canvas* canvas = canvasNode->AddComponent<Canvas>();
  Node* view = canvasNode->CreateChild("ScrollView");
  Node* content = view->CreateChild("Content");
  ScrollRect* scroll = nullptr;
  std::vector<Vec2> changes;

  void SetUp() override {
    canvas->FitToScreen({540.f, 960.f});
    events.screenSize = {540.f, 960.f};
    events.Install();
    view->transform.size = {400.f, 200.f};
    view->AddComponent<Image>();
    content->transform.size = {1200.f, 200.f};
    content->transform.pivot = {0.f, 0.5f};
    content->transform.position = {-200.f, 0.f};
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->onValueChanged.AddListener([this](Vec2 v) { changes.push_back(v); });
  }
  // Canvas units to screen pixels.
  Vec2 S(float x, float y) const { return canvas->CanvasToScreen({x, y}); }
  float X() const { return content->transform.position.x; }
  void Frame() { rt.Step(1.0 / 60.0); }
};

TEST_F(ScrollRectTest, DragMovesContentByPointerMotionOverTheScaleFactor) {
  events.Process(PointerInput::Down(0, S(0, 0)));
  events.Process(PointerInput::Move(0, S(-30, 0)));  // past the threshold: the drag begins here
  EXPECT_FLOAT_EQ(X(), -200.f) << "the content does not jump by the threshold";
  events.Process(PointerInput::Move(0, S(-330, 20)));  // 150 screen px left
  EXPECT_FLOAT_EQ(X(), -500.f);
  EXPECT_FLOAT_EQ(content->transform.position.y, 0.f) << "vertical motion is ignored";
  events.Process(PointerInput::Up(0, S(-330, 20)));
  Frame();
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().x, 300.f / 800.f, 1e-4f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesWithDecayingVelocityAndStops) {
  scroll->movementType = MovementType::Clamped;
  events.PointerDown(0, S(0, 0));
  Frame();
  for (int i = 1; i <= 6; ++i) {
    events.PointerMove(0, S(-20.f * static_cast<float>(i), 0));
    Frame();
  }
  events.PointerUp(0, S(-120, 0));
  Frame();
  const float released = X();
  const float v0 = scroll->velocity.x;
  EXPECT_LT(v0, -100.f) << "the velocity measured while dragging carries on";
  Frame();
  EXPECT_LT(X(), released) << "still gliding left";
  EXPECT_GT(scroll->velocity.x, v0) << "decaying";
  rt.RunFor(10.0);
  EXPECT_EQ(scroll->velocity.x, 0.f);
  EXPECT_GE(X(), -1000.f) << "clamped: the right edge stops at the viewport's";
}

TEST_F(ScrollRectTest, ElasticContentPulledPastAnEdgeSpringsBack) {
  scroll->inertia = false;
  events.Process(PointerInput::Down(0, S(0, 0)));
  events.Process(PointerInput::Move(0, S(30, 0)));
  events.Process(PointerInput::Move(0, S(230, 0)));  // 200 units past the left edge
  const float pulled = X() - (-200.f);
  EXPECT_GT(pulled, 0.f);
  EXPECT_LT(pulled, 200.f) << "pulling past an edge moves the content less than the pointer";
  events.Process(PointerInput::Up(0, S(230, 0)));
  rt.RunFor(1.0);
  EXPECT_NEAR(X(), -200.f, 0.5f);
}

TEST(ToggleTest, ClickFlipsShowsTheCheckmarkAndReportsChanges) {
  Runtime rt;
  EventSystem events{rt};
  Node* canvasNode = rt.CreateRoot("Canvas");
  canvasNode->AddComponent<Canvas>();
  Node* node = canvasNode->CreateChild("Sound");
  node->AddComponent<Image>();
  Node* mark = node->CreateChild("Checkmark");
  auto* toggle = node->AddComponent<Toggle>();
  toggle->checkmark = mark;
  toggle->SetIsOnWithoutNotify(false);
  std::vector<bool> values;
  toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });

  events.Click({540.f, 960.f});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->ActiveSelf());
  events.Click({540.f, 960.f});
  toggle->SetIsOn(false);  // unchanged: no notification
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
  EXPECT_FALSE(mark->ActiveSelf());

  // Under a group that lets hits through, it refuses as a button does: neither tapped nor interactable.
  auto* group = canvasNode->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(toggle->IsInteractable());
  events.Click({540.f, 960.f});
  EXPECT_FALSE(toggle->IsOn());
  group->blocksRaycasts = true;
  EXPECT_TRUE(toggle->IsInteractable());
}

}  // namespace
