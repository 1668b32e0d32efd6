// The pick-one list: values kept inside the options, notices only on a change, and the open list
// picked from or closed by a tap outside it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

using namespace engine;

namespace {

// Sets up a control near the top of a 1080 x 1920 canvas and a hidden list at its centre, and
// collects the reported values in changes.
struct DropdownTest : ::testing::Test {
  Runtime rt;
  EventSystem events{rt};
  Node* canvasNode = rt.CreateRoot("Canvas");
  Dropdown* dropdown = nullptr;
  Node* list = nullptr;
  std::vector<int> changes;

  void SetUp() override {
    canvasNode->AddComponent<Canvas>()->FitToScreen({1080.f, 1920.f});
    events.screenSize = {1080.f, 1920.f};
    events.Install();
    Node* control = canvasNode->CreateChild("Control", {0, 600}, {400, 100});
    control->AddComponent<Image>();
    auto* caption = control->CreateChild("Caption")->AddComponent<Text>("");
    list = canvasNode->CreateChild("List", {0, 0}, {400, 300});
    list->SetActive(false);
    dropdown = control->AddComponent<Dropdown>();
    dropdown->options = {"One", "Two", "Three"};
    dropdown->captionText = caption;
    dropdown->list = list;
    // Three items of 100 fill the list's height of 300, so their centres lie at y = 100, 0 and
    // -100.
    dropdown->itemHeight = 100.f;
    dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    rt.Step(1.0 / 60);
  }
  // Canvas points are measured from the centre, so half the screen size is added to get pixels.
  void Tap(Vec2 canvasPoint) {
    events.Click(canvasPoint + Vec2{540.f, 960.f});
    rt.Step(1.0 / 60);
  }
};

TEST_F(DropdownTest, ValuesStayInsideTheOptionsAndOnlyChangesAreReported) {
  EXPECT_EQ(dropdown->captionText->text, "One");
  // 7 is limited to the last index, 2, and reported. Setting 2 again changes nothing, and the
  // silent change to 0 updates only the caption, so changes holds one entry.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->Value(), 2);
  dropdown->SetValue(2);
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(dropdown->captionText->text, "One");
  // The limit follows the options as they are now: with two left, 2 becomes 1.
  dropdown->options.pop_back();
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(dropdown->Value(), 1);
}

TEST_F(DropdownTest, TheOpenListIsPickedFromOrClosedByATapOutside) {
  Tap({0, 600});
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_NE(list->Find("Item_2"), nullptr);
  Tap({0, -100});  // the third item: the list's rectangle runs from 150 down to -150
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(dropdown->captionText->text, "Three");
  Tap({0, 600});
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap({400, -700});  // outside the list
  EXPECT_FALSE(dropdown->IsExpanded());
  // Only the pick was reported; opening the list and dismissing it add nothing.
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

}  // namespace
