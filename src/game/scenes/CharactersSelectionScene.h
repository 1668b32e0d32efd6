// The hero and story selection, scene "CharactersSelection", the build's first scene
// and the main menu: one hero at a time with its figure, name and description, the hero buttons
// with their gliding cursor, the main button into the hero's story (the episode doors), the hero
// information windows, the practice battle, the settings, quitting, and the catalog button once
// the catalog is ready. The application object is created here.
#pragma once

namespace game {

struct GameContext;

inline constexpr const char* kPracticeSceneName = "Practice";

void BuildCharactersSelection(GameContext& ctx);

}  // namespace game
