// The practice battle (scene "Practice"), reached from the hero selection: choose one of the open
// heroes and a foe, and fight a quick battle ("Battle"), the fastest way to learn a hero. The
// backpack scene and the way back to the heroes are here too.
#pragma once

namespace game {

struct GameContext;

void BuildPracticeScene(GameContext& ctx);

}  // namespace game
