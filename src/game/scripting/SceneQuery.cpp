/*
 * Finds scene nodes by name or path and turns them into the screen points where pointer events are
 * fed. FindNode walks the trees from the runtime's roots and ranks matches by whether they are
 * active and on screen; TargetScreenPoint takes the match's centre, adds the script's offset and
 * converts it through the node's canvas or, failing that, a camera. No result is kept between
 * calls, so a lookup sees the tree as it stands at that moment.
 */
#include "game/scripting/SceneQuery.h"

#include <cmath>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/DragDropForBattle.h"

namespace game::scripting {

using engine::Node;
using engine::Vec2;

namespace {

// Depth first, pre-order: the order the tree is walked to draw it.
template <class Visit>
bool Walk(Node* node, const Visit& visit) {
  // True from the visitor ends the walk, and each level passes it straight up, so no later sibling
  // is visited.
  if (visit(node)) return true;
  for (auto& child : node->Children())
    if (Walk(child.get(), visit)) return true;
  return false;
}

template <class Visit>
void WalkAll(const engine::Runtime& runtime, const Visit& visit) {
  for (Node* root : runtime.Roots())
    if (Walk(root, visit)) return;
}

// Takes one path part per turn, going down from `from`: for "B/C" the first turn moves to child B
// with rest "C", the second to C with nothing left. An empty rest gives `from` back; a part
// without a matching child makes `from` null and ends the loop.
Node* FindChildPath(Node* from, std::string_view rest) {
  while (from && !rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    Node* next = nullptr;
    // Prefer an active child when siblings share a name.
    for (auto& child : from->Children()) {
      if (child->Name() != part || child->DestroyRequested()) continue;
      // An inactive match is held only until an active one turns up; with no active sibling the
      // first inactive one stays.
      if (!next || (!next->ActiveInHierarchy() && child->ActiveInHierarchy())) next = child.get();
      if (next->ActiveInHierarchy()) break;
    }
    from = next;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return from;
}

}  // namespace

// Whether a person could touch the node: its centre lies inside its canvas's screen. World
// nodes (no canvas) count as on screen.
bool OnScreen(const Node& node) {
  const auto* canvas = node.GetComponentInParent<engine::Canvas>();
  if (!canvas) return true;
  const Vec2 p = canvas->CanvasToScreen(NodeCentre(node));
  return p.x >= 0.f && p.y >= 0.f && p.x <= canvas->screenSize.x && p.y <= canvas->screenSize.y;
}

// The battle side a node belongs to: its own card's or die's side, else its nearest ancestor's.
std::optional<bool> SideOf(const Node& node) {
  // The node itself is tried first, then its ancestors, so a label below a card gets the card's
  // side.
  for (const Node* n = &node; n; n = n->Parent()) {
    if (auto* card = n->GetComponent<ActivationCards>()) return card->IsHeroCard();
    if (auto* die = n->GetComponent<DragDropForBattle>()) return die->isHero;
  }
  return std::nullopt;
}

// One walk sorts the matches into three ranks and keeps the first of each. Only an active match on
// screen ends the walk early, since a better one may still follow the others.
Node* FindNode(const engine::Runtime& runtime, std::string_view path, bool activeOnly) {
  if (path.empty()) return nullptr;
  // "Hero/..." and "Enemy/..." name a side of the battle table, not a node.
  std::optional<bool> side;
  for (const auto& [prefix, isHero] : {std::pair<std::string_view, bool>{"Hero/", true}, {"Enemy/", false}})
    if (path.starts_with(prefix)) {
      side = isHero;
      path.remove_prefix(prefix.size());
    }
  // With the prefix gone, "Hero/Card_0/Icon" leaves side = true, head "Card_0" and rest "Icon".
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  // Best first: on screen and active, active off screen, inactive.
  Node* offScreen = nullptr;
  Node* inactive = nullptr;
  Node* found = nullptr;
  WalkAll(runtime, [&](Node* n) {
    if (n->Name() != head || n->DestroyRequested()) return false;
    // A node on no side gives an empty optional, which equals neither true nor false, so it never
    // answers to a prefixed path.
    if (side && SideOf(*n) != side) return false;
    Node* match = FindChildPath(n, rest);
    if (!match) return false;
    if (!match->ActiveInHierarchy()) {
      if (!inactive) inactive = match;
      return false;
    }
    if (OnScreen(*match)) {
      found = match;
      return true;
    }
    if (!offScreen) offScreen = match;
    return false;
  });
  if (found) return found;
  if (offScreen) return offScreen;
  // Handing back an inactive match lets TargetScreenPoint tell "is not active" from "no node".
  return activeOnly ? nullptr : inactive;
}

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(value * scale) / scale;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

Vec2 NodePosition(const Node& node) { return node.WorldPosition(); }

Vec2 NodeCentre(const Node& node) { return node.WorldBounds().Center(); }

float NodeAlpha(const Node& node) { return engine::ComputeGroupState(node).alpha; }

std::optional<std::string> NodeText(const Node& node) {
  // A text component on the node itself wins even when its string is empty.
  if (auto* own = node.GetComponent<engine::Text>()) return own->text;
  if (auto* below = node.GetComponentInChildren<engine::Text>()) return below->text;
  return std::nullopt;
}

const engine::Canvas* MainCanvas(const engine::Runtime& runtime) {
  for (Node* root : runtime.Roots())
    if (auto* canvas = root->GetComponentInChildren<engine::Canvas>()) return canvas;
  return nullptr;
}

Vec2 CanvasToScreen(const engine::Runtime& runtime, Vec2 canvas) {
  if (const auto* c = MainCanvas(runtime)) return c->CanvasToScreen(canvas);
  return canvas + engine::Canvas::kReferenceSize * 0.5f;
}

Vec2 ScreenToCanvas(const engine::Runtime& runtime, Vec2 screen) {
  if (const auto* c = MainCanvas(runtime)) return c->ScreenToCanvas(screen);
  return screen - engine::Canvas::kReferenceSize * 0.5f;
}

std::optional<Vec2> TargetScreenPoint(const engine::Runtime& runtime, const Target& target, Vec2 screenSize,
                                      std::string& error) {
  if (target.isPoint) return CanvasToScreen(runtime, target.point);
  Node* node = FindNode(runtime, target.path);
  const std::string scene = runtime.ActiveScene().empty() ? std::string("(none)") : runtime.ActiveScene();
  if (!node) {
    error = "no node '" + target.path + "' in scene " + scene;
    return std::nullopt;
  }
  if (!node->ActiveInHierarchy()) {
    error = "node '" + target.path + "' is not active in scene " + scene;
    return std::nullopt;
  }
  // The offset is added before the conversion, so it counts in the node's own units and not in
  // screen pixels.
  const Vec2 world = NodeCentre(*node) + target.offset;
  if (auto* canvas = node->GetComponentInParent<engine::Canvas>()) return canvas->CanvasToScreen(world);
  for (Node* root : runtime.Roots())
    if (auto* camera = root->GetComponentInChildren<engine::Camera>()) return camera->WorldToScreen(world, screenSize);
  error = "node '" + target.path + "' is on neither a canvas nor under a camera in scene " + scene;
  return std::nullopt;
}

}  // namespace game::scripting
