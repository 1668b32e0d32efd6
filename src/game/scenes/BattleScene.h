// The "Battle" scene: a quick battle between the hero and enemy named on the command line
// (LaunchOptions.battleHero / battleEnemy), with the hero fresh from a run start. Every ending
// leads back to the first scene (build index 0).
#pragma once

namespace game {

struct GameContext;
struct GameRecords;
class Content;

// Registers the scene with ctx.runtime. The context must outlive the runtime's scenes.
void RegisterBattleScene(GameContext& ctx);

// The records of a quick battle: the hero copied in as a run start does (full health, level 1,
// no money, the start cards on the table), the enemy loaded, the authored positions set.
// Throws std::runtime_error when the hero or the enemy is unknown.
void PrepareQuickBattle(GameRecords& records, const Content& content, const char* heroName, const char* enemyName);

}  // namespace game
