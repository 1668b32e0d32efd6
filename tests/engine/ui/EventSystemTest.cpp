// Pointer delivery: what is hit, who receives each event, and in which order.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/CoreLog.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Appends its node's name and the event to a log owned by the test, so the receivers and their
// order can be compared as one list. It handles presses but not drags, so a node can carry it
// alone or together with Draggable.
class Pressable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  explicit Pressable(Log* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { log_->push_back(node()->Name() + ".down"); }
  void OnPointerUp(PointerEventData&) override { log_->push_back(node()->Name() + ".up"); }
  void OnPointerClick(PointerEventData&) override { log_->push_back(node()->Name() + ".click"); }

 private:
  Log* log_;
};

// The drag counterpart of Pressable. It only records and never moves its node, so a test can drag
// the same element again from the same point.
class Draggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit Draggable(Log* log) : log_(log) {}
  void OnBeginDrag(PointerEventData&) override { log_->push_back(node()->Name() + ".begin"); }
  void OnDrag(PointerEventData&) override { log_->push_back(node()->Name() + ".drag"); }
  void OnEndDrag(PointerEventData&) override { log_->push_back(node()->Name() + ".end"); }

 private:
  Log* log_;
};

// Records which node was dropped on it, read from pointerDrag, with an empty name when nothing is
// being dragged.
class DropTarget : public Component, public IDropHandler {
 public:
  explicit DropTarget(Log* log) : log_(log) {}
  bool throws = false;
  void OnDrop(PointerEventData& data) override {
    log_->push_back(node()->Name() + ".drop(" + (data.pointerDrag ? data.pointerDrag->Name() : "") + ")");
    // The entry above is written before the throw, so the log shows that the drop was delivered
    // even when the handler fails.
    if (throws) throw std::runtime_error("slot is broken");
  }

 private:
  Log* log_;
};

// Most tests here call Click, Drag or Process, which deliver at once without a frame. Only the
// test of queued input calls Install and relies on the runtime's input phase.
struct EventSystemTest : ::testing::Test {
  Runtime rt;
  EventSystem events{rt};
  Node* canvasNode = rt.CreateRoot("Canvas");
  Canvas* canvas = canvasNode->AddComponent<Canvas>();
  Log log;

  // Canvas units to screen pixels (scale factor 1, origin at the screen's centre).
  static Vec2 S(float x, float y) { return {x + 540.f, y + 960.f}; }

  // The Image makes the node something a raycast can hit. At the default size an element at {0, 0}
  // covers -50 to 50 on both axes.
  Node* Element(Node* parent, const std::string& name, Vec2 position, Vec2 size = {100.f, 100.f}) {
    Node* n = parent->CreateChild(name);
    n->transform.position = position;
    n->transform.size = size;
    n->AddComponent<Image>();
    return n;
  }
  // Turns a miss into text, so hits and misses can be compared in the same way.
  std::string HitName(Vec2 screen) {
    Node* n = events.Raycast(screen);
    return n ? n->Name() : "(none)";
  }
};

TEST_F(EventSystemTest, DropArrivesBeforeEndDragEvenWhenTheDropHandlerThrows) {
  Node* card = Element(canvasNode, "Card", {-200.f, 0.f});
  card->AddComponent<Draggable>(&log);
  Node* slot = Element(canvasNode, "Slot", {200.f, 0.f});
  auto* drop = slot->AddComponent<DropTarget>(&log);

  // The last argument is the number of moves between press and release, so 2 gives two drag
  // entries and the run below, with 1, gives one.
  events.Drag(S(-200.f, 0.f), S(200.f, 0.f), 2);
  EXPECT_EQ(log, (Log{"Card.begin", "Card.drag", "Card.drag", "Slot.drop(Card)", "Card.end"}));

  std::vector<std::string> errors;
  // The handler's exception must not leave Drag. It is caught on the way and reported once through
  // the core log, where this sink picks it up.
  core_log::SetSink([&](core_log::Level, const std::string& m) { errors.push_back(m); });
  drop->throws = true;
  log.clear();
  events.Drag(S(-200.f, 0.f), S(200.f, 0.f), 1);
  // The sink refers to the local errors vector, so it has to be removed before the test returns.
  core_log::SetSink(nullptr);
  EXPECT_EQ(log, (Log{"Card.begin", "Card.drag", "Slot.drop(Card)", "Card.end"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("slot is broken"), std::string::npos);
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThresholdAndCancelsTheClick) {
  Node* die = Element(canvasNode, "Die", {0.f, 0.f});
  die->AddComponent<Pressable>(&log);
  die->AddComponent<Draggable>(&log);
  struct Case {
    Vec2 move;
    Log expected;
  };
  // The threshold lies between 9 and 11 px and applies to the distance, not to each axis: {8, 8}
  // is sqrt(128), about 11.3 px, and starts a drag. Once a drag has begun, the release gives up
  // and then end, with no click.
  const Case cases[] = {
      {{9.f, 0.f}, {"Die.down", "Die.up", "Die.click"}},
      {{0.f, -9.f}, {"Die.down", "Die.up", "Die.click"}},
      {{11.f, 0.f}, {"Die.down", "Die.begin", "Die.drag", "Die.up", "Die.end"}},
      {{8.f, 8.f}, {"Die.down", "Die.begin", "Die.drag", "Die.up", "Die.end"}},  // 11.3 px diagonally
  };
  for (const auto& c : cases) {
    log.clear();
    events.Drag(S(0.f, 0.f), S(c.move.x, c.move.y), 1);
    EXPECT_EQ(log, c.expected) << c.move.x << "," << c.move.y;
  }
}

TEST_F(EventSystemTest, RaycastFindsTheTopmostElementThatReceivesHits) {
  struct Case {
    const char* what;
    // The fixture is passed in as an argument, so the lambdas need no captures and the tree is
    // built only when its case runs.
    std::function<void(EventSystemTest&)> build;
    Vec2 point;  // canvas units
    const char* expected;
  };
  // The bar is 100 x 20, so it reaches 50 along its axis and 10 across. {30, 30} lies 42.4 along
  // it and hits; {35, -5} lies 28.3 across it and misses. A scale of 2 stretches the half width
  // from 50 to 100, so 90 hits and 110 misses. An orthographicSize of 5 shows 10 units on 1920 px,
  // which puts a sprite at x = 2 at 384 px.
  const std::vector<Case> cases = {
      {"later sibling over earlier",
       [](EventSystemTest& t) {
         t.Element(t.canvasNode, "Under", {0, 0});
         t.Element(t.canvasNode, "Over", {20, 0});
       },
       {10, 0}, "Over"},
      {"child over its parent",
       [](EventSystemTest& t) { t.Element(t.Element(t.canvasNode, "Panel", {0, 0}, {400, 400}), "Icon", {0, 0}); },
       {0, 0}, "Icon"},
      {"a group that does not block lets the hit through",
       [](EventSystemTest& t) {
         t.Element(t.canvasNode, "Under", {0, 0});
         Node* over = t.Element(t.canvasNode, "Faded", {0, 0});
         t.Element(over, "FadedChild", {0, 0});
         over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       {0, 0}, "Under"},
      {"a leaf with its own non-blocking group lets the hit through",
       [](EventSystemTest& t) {
         t.Element(t.canvasNode, "Under", {0, 0});
         t.Element(t.canvasNode, "Ghost", {0, 0})->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       {0, 0}, "Under"},
      {"inactive and non-target elements are skipped",
       [](EventSystemTest& t) {
         t.Element(t.canvasNode, "Under", {0, 0});
         t.Element(t.canvasNode, "Hidden", {0, 0})->SetActive(false);
         t.canvasNode->CreateChild("Label")->AddComponent<Image>()->raycastTarget = false;
         t.canvasNode->CreateChild("Text")->AddComponent<Text>("12");
       },
       {0, 0}, "Under"},
      {"higher sorting order canvas wins over a later one",
       [](EventSystemTest& t) {
         t.canvas->sortingOrder = 5;
         t.Element(t.canvasNode, "Front", {0, 0});
         Node* other = t.rt.CreateRoot("Other");
         other->AddComponent<Canvas>();
         t.Element(other, "Back", {0, 0});
       },
       {0, 0}, "Front"},
      {"equal sorting order: the later root wins",
       [](EventSystemTest& t) {
         t.Element(t.canvasNode, "First", {0, 0});
         Node* other = t.rt.CreateRoot("Other");
         other->AddComponent<Canvas>();
         t.Element(other, "Second", {0, 0});
       },
       {0, 0}, "Second"},
      {"rotated 45 degrees: a point along the diagonal hits",
       [](EventSystemTest& t) { t.Element(t.canvasNode, "Bar", {0, 0}, {100, 20})->transform.rotation = 45.f; },
       {30, 30}, "Bar"},
      {"rotated 45 degrees: a point off the bar misses",
       [](EventSystemTest& t) { t.Element(t.canvasNode, "Bar", {0, 0}, {100, 20})->transform.rotation = 45.f; },
       {35, -5}, "(none)"},  // inside its axis-aligned bounds, outside the bar
      {"parent scale stretches the child's rectangle",
       [](EventSystemTest& t) {
         Node* parent = t.canvasNode->CreateChild("Scaled");
         parent->transform.scale = {2.f, 1.f};
         t.Element(parent, "Wide", {0, 0});
       },
       {90, 0}, "Wide"},
      {"outside the scaled rectangle",
       [](EventSystemTest& t) {
         Node* parent = t.canvasNode->CreateChild("Scaled");
         parent->transform.scale = {2.f, 1.f};
         t.Element(parent, "Wide", {0, 0});
       },
       {110, 0}, "(none)"},
      {"world sprites are hit through the camera when no canvas element is",
       [](EventSystemTest& t) {
         t.rt.CreateRoot("Camera")->AddComponent<Camera>()->orthographicSize = 5.f;
         Node* platform = t.rt.CreateRoot("Platform");
         platform->transform.position = {2.f, 0.f};
         platform->transform.size = {1.f, 1.f};
         platform->AddComponent<SpriteRenderer>();
       },
       {2.f * 1920.f / 10.f, 0.f}, "Platform"},
      {"the canvas is hit before the world",
       [](EventSystemTest& t) {
         t.rt.CreateRoot("Camera")->AddComponent<Camera>();
         t.rt.CreateRoot("Platform")->AddComponent<WorldHitTarget>();
         t.Element(t.canvasNode, "Window", {0, 0});
       },
       {0, 0}, "Window"},
  };
  // One fixture, its tree rebuilt for each case.
  for (const auto& c : cases) {
    // The canvas root is kept because the fixture's canvasNode and canvas pointers are used by
    // every case. Its children and all other roots go.
    for (Node* r : rt.Roots())
      if (r != canvasNode) r->Destroy();
    for (auto& child : canvasNode->Children()) child->Destroy();
    // Gives the destroyed nodes a frame to go, so one case's elements cannot answer the next
    // case's raycast.
    rt.Step(1.0 / 60.0);
    // One case raises this to 5, and the canvas outlives the case, so the value must be put back.
    canvas->sortingOrder = 0;
    c.build(*this);
    EXPECT_EQ(HitName(S(c.point.x, c.point.y)), c.expected) << c.what;
  }
}

// The raycast skips components whose kinds a node does not hold: what it holds must follow every
// component added, switched or destroyed after the first raycast.
TEST_F(EventSystemTest, RaycastFollowsComponentsChangedAfterEarlierRaycasts) {
  Element(canvasNode, "Under", {0, 0});
  // Panel starts with no components at all. The group added to it later must be noticed although
  // the first raycast has already passed through the panel without one.
  Node* panel = canvasNode->CreateChild("Panel");
  Node* icon = Element(panel, "Icon", {0, 0});
  EXPECT_EQ(HitName(S(0, 0)), "Icon");

  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_EQ(HitName(S(0, 0)), "Under") << "a group added to a parent that had none";
  group->SetEnabled(false);
  EXPECT_EQ(HitName(S(0, 0)), "Icon") << "the group switched off";
  // Switched on again first, so that the destruction alone, and not the disabled state, explains
  // the next answer.
  group->SetEnabled(true);
  rt.Destroy(group);
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(HitName(S(0, 0)), "Icon") << "the group destroyed";

  // This is a plain field write with no call that could announce it, so the raycast has to see the
  // flag's current value.
  icon->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName(S(0, 0)), "Under") << "the target flag written directly";
  // With the flag restored, the miss that follows can only come from the destroyed image.
  icon->GetComponent<Image>()->raycastTarget = true;
  rt.Destroy(icon->GetComponent<Image>());
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(HitName(S(0, 0)), "Under") << "the image destroyed";
  icon->AddComponent<Image>();
  EXPECT_EQ(HitName(S(0, 0)), "Icon") << "an image added again";
  // Unlike the first group, this one sits on the hit node itself, not on its parent.
  icon->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(HitName(S(0, 0)), "Under") << "a group added to a leaf";
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  Node* card = Element(canvasNode, "Card", {0, 0}, {300, 400});
  card->AddComponent<Pressable>(&log);
  // Art covers y from 0 to 100 and Badge from -150 to -50, both inside the card, so the two click
  // points below hit different children. Art has no handler of its own.
  Node* art = Element(card, "Art", {0, 50});
  Node* badge = Element(card, "Badge", {0, -100});
  badge->AddComponent<Pressable>(&log);
  (void)art;

  events.Click(S(0, 50));    // over the art: the card takes it
  events.Click(S(0, -100));  // over the badge: its own handler, not the card's
  EXPECT_EQ(log, (Log{"Card.down", "Card.up", "Card.click", "Badge.down", "Badge.up", "Badge.click"}));

  log.clear();  // released over a different element: no click
  // The press bubbles from Art to Card, but the release lands on Badge, which handles clicks
  // itself. The two click handlers differ, so no click is sent; Card still gets the up because it
  // took the press.
  events.Process(PointerInput::Down(0, S(0, 50)));
  events.Process(PointerInput::Up(0, S(0, -100)));
  EXPECT_EQ(log, (Log{"Card.down", "Card.up"}));
}

TEST_F(EventSystemTest, QueuedInputIsDeliveredInTheInputPhaseAndClicksCountRepeats) {
  // Ties the event queue to the runtime's input phase. PointerDown and PointerUp only queue, so
  // the log stays empty until a Step runs.
  events.Install();
  Node* die = Element(canvasNode, "Die", {0, 0});
  die->AddComponent<Pressable>(&log);
  events.PointerDown(0, S(0, 0));
  events.PointerUp(0, S(0, 0));
  EXPECT_TRUE(log.empty());
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(log, (Log{"Die.down", "Die.up", "Die.click"}));
  events.PointerDown(0, S(0, 0));
  rt.Step(1.0 / 60.0);
  // This press comes one frame after the first click on the same element, so it counts as the
  // second. The count is read while the pointer is still held.
  EXPECT_EQ(events.Pointer(0)->clickCount, 2);
  events.PointerUp(0, S(0, 0));
  // Delivers the queued release and then lets a second pass, long enough to end the run of
  // repeats.
  rt.RunFor(1.0);
  events.PointerDown(0, S(0, 0));
  rt.Step(1.0 / 60.0);
  EXPECT_EQ(events.Pointer(0)->clickCount, 1) << "a slow second press starts a new count";
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenItAndEveryGroupAboveAreInteractableAndBlockHits) {
  Node* window = canvasNode->CreateChild("Window");
  auto* group = window->AddComponent<CanvasGroup>();
  Node* node = Element(window, "Btn_Buy_2", {0, 0});
  auto* button = node->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // Taps and scripted clicks agree: a group that lets hits through leaves the button untappable.
  struct Case {
    bool buttonInteractable, groupInteractable, groupBlocks;
    int expectedClicks;
  };
  // The first row allows the click; each of the others turns off exactly one of the three
  // conditions and must stop both the tap and the scripted call.
  for (const Case c : {Case{true, true, true, 1}, Case{false, true, true, 0}, Case{true, false, true, 0},
                       Case{true, true, false, 0}}) {
    clicks = 0;
    button->interactable = c.buttonInteractable;
    group->interactable = c.groupInteractable;
    group->blocksRaycasts = c.groupBlocks;
    events.Click(S(0, 0));
    EXPECT_EQ(clicks, c.expectedClicks) << c.buttonInteractable << c.groupInteractable << c.groupBlocks;
    // Click returns whether the click went through, so it must agree with the tap just made.
    EXPECT_EQ(button->Click(), c.expectedClicks == 1) << c.buttonInteractable << c.groupInteractable << c.groupBlocks;
    // The tap and the scripted call each count once, giving 2 when allowed and 0 when not.
    EXPECT_EQ(clicks, 2 * c.expectedClicks);
  }
  // The last row left the group letting hits through, and the presses below would otherwise miss
  // the button.
  group->blocksRaycasts = true;

  button->interactable = true;
  group->interactable = true;
  auto* image = node->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  // The colour is changed after the button has already been clicked, so the release below must
  // bring back the colour found at this press, not one kept from earlier.
  image->color = Color::Hex(0x80c0ff);
  events.Process(PointerInput::Down(0, S(0, 0)));
  EXPECT_NE(image->color, Color::Hex(0x80c0ff)) << "tinted while pressed";
  events.Process(PointerInput::Up(0, S(0, 0)));
  EXPECT_EQ(image->color, Color::Hex(0x80c0ff));
}

}  // namespace
