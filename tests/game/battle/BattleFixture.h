// A battle window over the real content, headless: services in memory, a runtime with a first
// scene to return to, helpers to open a battle, roll and drop dice and step time.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Localization.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Battle.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/UICounter.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/Cards.h"
#include "game/battle/CellCards.h"
#include "game/battle/LookTableCards.h"
#include "game/battle/ScrollCards.h"
#include "game/content/ContentLoader.h"
#include "game/data/CardLists.h"
#include "game/scenes/BattleLayout.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/BattleWindow.h"
#include "game/scenes/HeroSpecialsTemplates.h"
#include "game/core/GameContext.h"

namespace game::testing {

struct CountingRunSave : IRunSave {
  int clears = 0;
  void Clear() override { ++clears; }
};
struct CountingMapCounters : IMapCounters {
  int updates = 0;
  void UpdateCounters() override { ++updates; }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BattleFixture : ::testing::Test {
  engine::testing::TempFolder temp;
  engine::DiskDataFolder folder{temp.path()};
  engine::MemoryPreferences prefs;
  engine::LocalizationTable localization{"en"};
  engine::Random random{7};
  engine::NullAudioBackend backend;
  engine::AudioMixer mixer;
  engine::AudioSystem audio{backend, mixer};
  Content content = LoadContent(PIPS_CONTENT_DIR);
  GameRecords records;
  engine::Runtime rt;
  CountingRunSave runSave;
  CountingMapCounters mapCounters;
  std::shared_ptr<BattleEnvironment> env;
  BattleWindowParts parts;

  void SetUp() override {
    localization.AddFromJson(ReadFile(std::string(PIPS_CONTENT_DIR) + "/localization.json"));
    rt.RegisterScene("Menu", [](engine::Runtime&) {});
    rt.RegisterScene("Work", [](engine::Runtime&) {});
    rt.LoadSceneNow("Work");
  }

  // Prepares a quick battle; `tableCards` (English names) replaces the hero's start cards.
  void Prepare(const char* hero, const char* enemy, std::vector<std::string> tableCards = {}) {
    PrepareQuickBattle(records, content, hero, enemy);
    if (!tableCards.empty()) {
      ClearCards(records.dataInventory.Items_Parent, content.NullItem());
      for (std::size_t i = 0; i < tableCards.size() && i < 6; ++i)
        if (!tableCards[i].empty()) records.dataInventory.Items_Parent[i] = content.FindCard(tableCards[i]);
    }
  }

  void Build() {
    engine::Node* canvas = rt.CreateRoot("Canvas");
    canvas->SetTag("MainCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* main = canvas->CreateChild("WinMainMenu");
    main->SetTag(AccessObjects::kTag);
    auto* access = main->AddComponent<AccessObjects>();
    env = std::make_shared<BattleEnvironment>(
        BattleEnvironment{records, content, random, prefs, localization, audio, folder});
    env->runSave = &runSave;
    env->mapCounters = &mapCounters;
    BuildEpisodeModifier(*main, env);
    parts = BuildBattleWindow(*main, env, access);
  }

  // Prepare, build and open; then let the opening finish (dice rolled, button responsive).
  void Open(const char* hero = "Knight", const char* enemy = "Rat", std::vector<std::string> tableCards = {},
            double settle = 4.0) {
    Prepare(hero, enemy, std::move(tableCards));
    Build();
    parts.window->SetActive(true);
    rt.RunFor(settle);
  }

  void Run(double seconds) { rt.RunFor(seconds); }

  // A hero card on the table by name (enemy cards carry the same kind of names).
  engine::Node* TableCard(const std::string& name) const {
    for (const auto& card : parts.cards->HeroCards)
      if (card && card->Name() == name) return card.Get();
    return nullptr;
  }
  ActivationCards* Activation(const std::string& name) const {
    engine::Node* card = TableCard(name);
    return card ? card->GetComponent<ActivationCards>() : nullptr;
  }
  DragDropForBattle* Die(int value, bool isHero = true) {
    return parts.dicey->SpawnDicey(value, isHero ? parts.dicey->PositionDiceyHero : parts.dicey->PositionDiceyEnemy,
                                   isHero, false);
  }
  std::vector<DragDropForBattle*> HeroDice() const {
    std::vector<DragDropForBattle*> out;
    for (auto* d : parts.dicey->Dice())
      if (d->isHero) out.push_back(d);
    return out;
  }
  // The player's gesture: pick the die up, carry it, let go over the card's slot.
  bool DropOn(DragDropForBattle& die, ActivationCards& card) {
    BattlePointer pointer{0, {}, {40.f, 60.f}, die.node()};
    die.OnBeginDrag(pointer);
    die.OnDrag(pointer);
    engine::Ref<engine::Node> before = die.node()->Parent();
    card.cell->OnDrop(pointer);
    const bool accepted = die.node()->Parent() != before.Get();
    die.OnEndDrag(pointer);
    return accepted;
  }
  bool PressEndOfTurn() { return parts.battle->btnEndOfTurn->Click(); }
  // Ends the hero's turn and waits for the enemy to hand it back (or for the battle to end).
  bool PlayEnemyTurn(double maxSeconds = 40.0) {
    if (!PressEndOfTurn()) return false;
    return rt.RunUntil([this] { return parts.battle->Ended() || parts.battle->btnEndOfTurn->IsInteractable(); },
                       maxSeconds);
  }
};

}  // namespace game::testing
