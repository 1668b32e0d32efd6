// A small scene to arrange the hero's cards: it starts a run for the chosen hero, adds a few
// cards found on the way, and opens the backpack.
#pragma once

namespace game {

struct GameContext;

inline constexpr const char* kInventorySceneName = "Inventory";

// Registers the scene "Inventory". The hero is ctx.options.battleHero ("Knight" when empty).
void RegisterInventoryScene(GameContext& ctx);

}  // namespace game
