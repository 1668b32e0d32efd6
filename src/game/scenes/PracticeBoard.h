// The Sharper's combination practice board, built once per map scene (hidden): the combination
// card's help control and the tutorial's practice button open it over everything.
#pragma once

namespace engine {
class Canvas;
class Node;
}  // namespace engine

namespace game {

struct GameContext;
class TutorialSharperForDefaultCard;

TutorialSharperForDefaultCard* BuildPracticeBoard(engine::Node& parent, GameContext& ctx, engine::Canvas* canvas);

}  // namespace game
