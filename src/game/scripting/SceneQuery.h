// How scripts see the scene tree: nodes found by name or path the way a tester names them, their
// positions in canvas coordinates, and the screen points pointer events must be fed at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/scripting/Script.h"

namespace engine {
class Canvas;
class Node;
class Runtime;
}  // namespace engine

namespace game::scripting {

// The first node in draw order (depth first, persistent roots first) with the name, or for
// "A/B/C" the first A whose child path B/C exists. A match a person could touch (active, its
// centre on screen) wins over an active one off screen, which wins over an inactive one; with
// activeOnly, inactive ones are never returned. "Hero/Card_0" and "Enemy/Card_0" pick the card
// (or die) of that side of the battle table.
engine::Node* FindNode(const engine::Runtime& runtime, std::string_view path, bool activeOnly = false);

// The node's position (its pivot) and the centre of its rectangle, in world units: canvas
// coordinates for UI nodes, map units for world nodes.
engine::Vec2 NodePosition(const engine::Node& node);
engine::Vec2 NodeCentre(const engine::Node& node);
// Opacity after every group above it.
float NodeAlpha(const engine::Node& node);
// The node's own text, else the first active text below it; empty optional when there is none.
std::optional<std::string> NodeText(const engine::Node& node);

// The first active canvas in draw order; pointer points in canvas coordinates go through it.
const engine::Canvas* MainCanvas(const engine::Runtime& runtime);

// Converts between screen pixels and canvas coordinates through the main canvas (the
// reference layout, 1080 x 1920 with the origin at the centre, when there is none).
engine::Vec2 CanvasToScreen(const engine::Runtime& runtime, engine::Vec2 canvas);
engine::Vec2 ScreenToCanvas(const engine::Runtime& runtime, engine::Vec2 screen);

// Where to feed a pointer for a target: through the node's own canvas, or for world nodes
// through the first active camera on a screen of `screenSize`. On failure, `error` says why
// ("no node 'Card_9' in scene Battle").
std::optional<engine::Vec2> TargetScreenPoint(const engine::Runtime& runtime, const Target& target,
                                              engine::Vec2 screenSize, std::string& error);

// Rounds to `decimals` places, without negative zero; dumps and conditions agree through it.
double RoundTo(double value, int decimals);

}  // namespace game::scripting
