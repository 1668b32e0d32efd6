/*
 * Prepares the game records for a single fight and registers the builder that turns them into a
 * scene. The builder fills the records first, because the battle window reads the hero's name,
 * card patterns and default card from them while it is put together. It then creates the canvas
 * and the shared access object, builds the window around one battle environment, and links the
 * episode marker before switching the window on.
 */
#include "game/scenes/BattleScene.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/scenes/PracticeBoard.h"
#include "game/tutorial/TutorialSharperForDefaultCard.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleEnvironment.h"
#include "game/content/ContentLoader.h"
#include "game/data/CardLists.h"
#include "game/save/StoryOrder.h"
#include "game/save/XMLSaveEpisode.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleWindow.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"

namespace game {

// Both lookups finish before the first write, so an unknown name throws with the records
// unchanged. A null name is replaced by "" because a std::string cannot be joined with a null
// pointer.
void PrepareQuickBattle(GameRecords& records, const Content& content, const char* heroName, const char* enemyName) {
  const AssetHeroes* hero = content.FindHero(heroName ? heroName : "");
  if (!hero) throw std::runtime_error(std::string("no hero named \"") + (heroName ? heroName : "") + "\"");
  const AssetEnemy* enemy = content.FindEnemy(enemyName ? enemyName : "");
  if (!enemy) throw std::runtime_error(std::string("no enemy named \"") + (enemyName ? enemyName : "") + "\"");

  // The card table later builds its prefabs from the pattern lists filled here.
  content.FillDataCards(records.dataCards);
  records.plot.nowHero = hero;
  records.plot.nowStory = content.FindStoryOf(hero->Name_en());
  records.dataHero.LoadHero(*hero);
  records.dataHero.HP = records.dataHero.maxHP;
  records.dataHero.Level = 1;
  records.dataHero.Experience = 0;
  records.dataHero.Money = 0;

  // Start cards fill the table first, in order; a size-2 card stands at its upper place.
  auto& inventory = records.dataInventory;
  const AssetItem& nullItem = content.NullItem();
  ClearCards(inventory.Items_Parent, nullItem);
  ClearCards(inventory.Items_Children, nullItem);
  for (const AssetItem* card : hero->StartCard()) {
    if (!card) continue;
    bool placed = false;
    // Takes the first place that accepts the card: if 0 and 1 refuse and 2 accepts, placed ends
    // this loop and skips the bag loop. A card that fits in neither is left out.
    for (int i = 0; i < kTablePlaces && !placed; ++i) placed = PlaceCard(inventory.Items_Parent, i, *card, nullItem);
    for (int i = 0; i < kBagPlaces && !placed; ++i) placed = PlaceCard(inventory.Items_Children, i, *card, nullItem);
  }
  inventory.PosCards = layout::kPosCards;
  records.dataEnemy.PosCardsEnemy = layout::kPosCardsEnemy;
  records.dataEnemy.LoadData(*enemy);
}

void RegisterBattleScene(GameContext& ctx) {
  // The closure keeps the context's address, so the options and records are read when the scene is
  // built, not at registration.
  GameContext* context = &ctx;
  ctx.runtime.RegisterScene(scenes::kBattle, [context](engine::Runtime& runtime) {
    GameContext& c = *context;
    PrepareQuickBattle(c.records, c.content, c.options.battleHero.c_str(), c.options.battleEnemy.c_str());

    engine::Node* canvasNode = runtime.CreateRoot("Canvas");
    canvasNode->SetTag("MainCanvas");
    canvasNode->transform.size = engine::Canvas::kReferenceSize;
    auto* canvas = canvasNode->AddComponent<engine::Canvas>();
    engine::Node* main = canvasNode->CreateChild("WinMainMenu");
    main->SetTag(AccessObjects::kTag);
    main->transform.size = engine::Canvas::kReferenceSize;
    auto* access = main->AddComponent<AccessObjects>();

    // Shared ownership, since the prefab closures copy this handle and use it after the builder
    // returns.
    auto env = std::make_shared<BattleEnvironment>(BattleEnvironment{
        c.records, c.content, c.services.random, c.services.prefs, c.services.localization, c.services.audio,
        c.services.files});
    BuildEpisodeModifier(*main, env);
    BattleWindowParts parts = BuildBattleWindow(*main, env, access);

    // A beaten boss opens the next episode of the hero's story.
    engine::Node* marker = main->CreateChild("EpisodeMarker");
    // Capped at 6: episode 3 gives 4, while 6 stays 6 and the next story hero is set below
    // instead.
    parts.battle->episodeMarker =
        marker->AddComponent<XMLSaveEpisode>(c.services.files, std::min(c.records.plot.nowEpisode + 1, 6));
    if (c.records.plot.nowEpisode == 6 && c.records.plot.nowHero)
      parts.battle->episodeMarker->newHero = NextStoryHero(c.content, c.records.plot.nowHero->Name_en());
    parts.battle->returnSceneIndex = 0;
    // BuildBattleWindow leaves the window inactive, so the marker and return scene are in place
    // before it turns active.
    parts.window->SetActive(true);
    // The combination card's help control opens the practice board over the battle.
    access->Sharper_TutorialForDefaultCard = BuildPracticeBoard(*canvasNode, c, canvas)->node();
  });
}

}  // namespace game
