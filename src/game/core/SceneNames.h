// The scene names the game changes between.
#pragma once

namespace game::scenes {
inline constexpr const char* kCharactersSelection = "CharactersSelection";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kGameMap = "GameMap";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kBattle = "Battle";
}  // namespace game::scenes
