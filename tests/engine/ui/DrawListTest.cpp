// The draw list: what is drawn, in which order, and that the raycast hits from the same list.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

struct DrawListTest : ::testing::Test {
  Runtime rt;
  EventSystem events{rt};
  Node* canvasNode = rt.CreateRoot("Canvas");
  Canvas* canvas = canvasNode->AddComponent<Canvas>();

  // Canvas units to screen pixels (scale factor 1, origin at the screen's centre).
  static Vec2 S(float x, float y) { return {x + 540.f, y + 960.f}; }
  static Node* Element(Node* parent, const std::string& name, Vec2 position, Vec2 size = {100.f, 100.f}) {
    Node* n = parent->CreateChild(name, position, size);
    n->AddComponent<Image>();
    return n;
  }
  Node* Sprite(Node* parent, const std::string& name, Vec2 position, int order = 0) {
    Node* n = parent->CreateChild(name, position, {1.f, 1.f});
    auto* sprite = n->AddComponent<SpriteRenderer>();
    sprite->sprite = "platform";
    sprite->sortingOrder = order;
    return n;
  }
  Names Painted() {
    NullPainter painter;
    DrawList::Of(rt).Current().Paint(painter);
    return painter.Names();
  }
  std::string Hit(Vec2 screen) {
    Node* n = events.Raycast(screen);
    return n ? n->Name() : "(none)";
  }
};

// Random trees of moved, turned and scaled elements under groups of every kind: at every point the
// raycast answers the last painted item that takes hits and holds the point, so the two never disagree.
TEST_F(DrawListTest, TheRaycastHitsTheTopmostPaintedItemThatHoldsThePoint) {
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  std::vector<Node*> nodes{canvasNode};
  for (int i = 0; i < 300; ++i) {
    Node* parent = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
    Node* n = Element(parent, "N" + std::to_string(i), {uniform(-300, 300), uniform(-300, 300)}, {uniform(20, 300), uniform(20, 300)});
    n->transform.rotation = i % 4 == 0 ? uniform(-90, 90) : 0.f;
    n->transform.scale = i % 5 == 0 ? Vec2{uniform(0.5f, 1.5f), uniform(0.5f, 1.5f)} : Vec2{1.f, 1.f};
    if (i % 7 == 0) n->GetComponent<Image>()->raycastTarget = false;
    if (i % 11 == 0) n->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    if (i % 13 == 0) n->AddComponent<CanvasGroup>()->alpha = 0.f;
    if (i % 17 == 0) n->SetActive(false);
    if (i % 19 == 0) n->AddComponent<RectMask>();
    nodes.push_back(n);
  }
  DrawList& list = DrawList::Of(rt).Current();
  struct Drawn : IDrawPainter {
    std::vector<const DrawItem*> items;
    void Paint(const DrawItem& item, const DrawLayer&) override { items.push_back(&item); }
  } drawn;
  list.Paint(drawn);
  int hits = 0;
  for (int k = 0; k < 2000; ++k) {
    const Vec2 p{uniform(-600, 600), uniform(-600, 600)};
    const Node* expected = nullptr;
    for (auto it = drawn.items.rbegin(); it != drawn.items.rend() && !expected; ++it)
      if ((*it)->hit && (*it)->Holds(p, list.Clips())) expected = (*it)->node;
    ASSERT_EQ(list.Raycast(S(p.x, p.y), events.screenSize), expected) << p.x << "," << p.y;
    hits += expected != nullptr;
  }
  EXPECT_GT(hits, 200) << "the points should mostly land on something";
}

TEST_F(DrawListTest, HiddenTransparentAndPassThroughGroups) {
  Element(canvasNode, "Under", {0, 0}, {400, 400});
  Element(canvasNode, "Inactive", {0, 0})->SetActive(false);
  Node* faded = Element(canvasNode, "Faded", {0, 0});
  faded->AddComponent<CanvasGroup>()->alpha = 0.f;
  Element(faded, "FadedChild", {0, 0});
  Node* ghost = Element(canvasNode, "Ghost", {0, 0});
  ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Element(ghost, "GhostChild", {0, 0});
  Node* clear = Element(canvasNode, "ClearButHit", {150, 150});
  clear->GetComponent<Image>()->color = Color::Clear();
  // The transparent group hides its subtree from both; the pass-through group is drawn, not hit; an
  // image of a transparent colour is not painted but takes hits.
  EXPECT_EQ(Painted(), (Names{"Under", "Ghost", "GhostChild"}));
  EXPECT_EQ(Hit(S(0, 0)), "Under");
  EXPECT_EQ(Hit(S(150, 150)), "ClearButHit");
  Node* again = Element(ghost, "BlocksAgain", {0, 0});
  auto* fresh = again->AddComponent<CanvasGroup>();
  fresh->ignoreParentGroups = true;  // starts afresh below a pass-through group, as a Button reckons it
  EXPECT_EQ(Hit(S(0, 0)), "BlocksAgain");
}

// The map beneath the UI: sprites through the camera, panned and zoomed, under a canvas window.
TEST_F(DrawListTest, ACanvasOverWorldSpritesHitThroughTheCamera) {
  Node* map = rt.CreateRoot("Map");
  map->SetSiblingIndex(0);
  Camera* camera = map->CreateChild("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 5.f;  // 1920 px show 10 units: 192 px a unit
  Sprite(map, "Platform", {2.f, 0.f});
  Sprite(map, "Marker", {2.f, 0.f}, 1)->AddComponent<WorldHitTarget>();
  Sprite(map, "Below", {2.f, 0.f}, -1);
  Element(canvasNode, "Window", {0, 0}, {100, 100});
  EXPECT_EQ(Painted(), (Names{"Below", "Platform", "Marker", "Window"})) << "world first, by sorting order; then the canvas";
  EXPECT_EQ(Hit(S(0, 0)), "Window") << "the canvas is over the world";
  EXPECT_EQ(Hit(S(2.f * 192.f, 0.f)), "Marker");
  map->FindDeep("Marker")->SetActive(false);
  EXPECT_EQ(Hit(S(2.f * 192.f, 0.f)), "Platform");

  camera->node()->transform.position = {2.f, 0.f};  // panned onto the platform
  EXPECT_EQ(Hit(S(0, 0)), "Window");
  EXPECT_EQ(Hit(S(80, 0)), "Platform") << "beside the window, through the panned camera";
  camera->orthographicSize = 2.5f;  // zoomed in: 384 px a unit, the platform spans -192..192 px
  EXPECT_EQ(Hit(S(-180, 0)), "Platform");
  EXPECT_EQ(Hit(S(-200, 0)), "(none)");
  EXPECT_NEAR(camera->WorldToScreen({2.4f, 0.f}, events.screenSize).x, S(0.4f * 384.f, 0).x, 1e-3f);

  // A sprite inside a canvas is not a world sprite: neither drawn nor hit.
  Sprite(canvasNode, "Stray", {0, 0});
  EXPECT_EQ(Painted(), (Names{"Below", "Platform", "Window"}));
}

TEST_F(DrawListTest, TwoCamerasDrawByDepthAndAreHitFromTheTop) {
  canvasNode->Destroy();
  rt.Step(1.0 / 60.0);
  Node* map = rt.CreateRoot("Map");
  Camera* front = map->CreateChild("Front")->AddComponent<Camera>();
  front->depth = 1;
  front->cullingMask = 1u << 3;  // sees only layer 3
  Camera* back = map->CreateChild("Back")->AddComponent<Camera>();
  back->cullingMask = ~(1u << 3);
  back->background = Color::Hex(0x123456);
  back->node()->transform.position = {4.f, 0.f};
  Node* ground = Sprite(map, "Ground", {4.f, 0.f});
  Node* badge = Sprite(map, "Badge", {0.f, 0.f});
  badge->SetLayer(3);

  DrawList& list = DrawList::Of(rt).Current();
  ASSERT_EQ(list.Layers().size(), 2u);
  EXPECT_EQ(list.Layers()[0].camera, back) << "the lower depth first, whatever the tree order";
  EXPECT_EQ(list.Background(), Color::Hex(0x123456)) << "the lowest camera's background";
  EXPECT_EQ(Painted(), (Names{"Ground", "Badge"})) << "each camera its own layers";
  // At the screen's centre both show something: the front camera's badge is over the ground.
  EXPECT_EQ(Hit(S(0, 0)), "Badge");
  events.worldCamera = back;  // hits through one camera only
  EXPECT_EQ(Hit(S(0, 0)), "Ground");
  events.worldCamera = nullptr;
  badge->SetActive(false);
  EXPECT_EQ(Hit(S(0, 0)), "Ground");
  (void)ground;
}

TEST_F(DrawListTest, AMaskClipsWhatIsHitAndBoundsWhatIsDrawn) {
  Node* view = canvasNode->CreateChild("View", {0, 0}, {200, 200});
  view->AddComponent<RectMask>();
  Element(view, "Content", {0, 0}, {600, 100});
  EXPECT_EQ(Hit(S(90, 0)), "Content");
  EXPECT_EQ(Hit(S(150, 0)), "(none)") << "outside the mask";
  const DrawList& list = DrawList::Of(rt).Current();
  const DrawItem& content = list.Items().back();
  EXPECT_EQ(content.subtreeBounds.xMax, 100.f);
  EXPECT_GE(content.clip, 0);
}

// In a frame the input phase hits what the previous frame drew, even when an end-of-frame routine has
// moved it since; a handler that ran makes the next raycast read the tree afresh.
TEST_F(DrawListTest, TheInputPhaseHitsWhatWasDrawn) {
  events.Install();
  Node* box = Element(canvasNode, "Box", {0, 0});
  std::vector<std::string> seen;
  rt.inputPhase = [previous = rt.inputPhase, &seen, this] {
    if (previous) previous();
    seen.push_back(Hit(S(0, 0)) + "/" + Hit(S(300, 0)));
  };
  rt.Step(1.0 / 60.0);  // built in the input phase: nothing drawn before
  DrawList::Of(rt).Current();
  const std::size_t builds = DrawList::Of(rt).BuildCount();
  rt.renderPhase = [&] {
    DrawList::Of(rt).Current();  // the front end draws
    box->transform.position = {300.f, 0.f};  // then the box moves, after the frame's list was built
  };
  rt.Step(1.0 / 60.0);
  rt.renderPhase = nullptr;
  rt.Step(1.0 / 60.0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "Box/(none)");
  EXPECT_EQ(seen[2], "Box/(none)") << "the list drawn in frame 2 is what frame 3's taps land on";
  EXPECT_EQ(DrawList::Of(rt).BuildCount(), builds + 1) << "one build, the front end's, for frames 2 and 3";
  EXPECT_EQ(Hit(S(300, 0)), "Box") << "between frames the list is built afresh";
}

}  // namespace
