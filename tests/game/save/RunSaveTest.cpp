// The run save: what the teleport writes, what continuing rebuilds, what the end of a
// run and declining erase, and saved runs that no longer match the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/services/Log.h"
#include "game/battle/Battle.h"
#include "game/content/ContentLoader.h"
#include "game/data/CardLists.h"
#include "game/map/DynamicCamera.h"
#include "game/map/SetCounterMainMap.h"
#include "game/map/SetPositionHero.h"
#include "game/rooms/Chest.h"
#include "game/rooms/ChestPlatform.h"
#include "game/rooms/Trade.h"
#include "game/save/RunSaveFixture.h"
#include "game/specials/HeroSpecialsSave.h"

namespace game {
namespace {

using testing::RunSaveFixture;

// Every key SaveGame writes for the state the records hold now, as the table gives them.
void ExpectSaveOf(RunSaveFixture& f, const engine::IPreferences& prefs, int nowMap) {
  const GameRecords& r = f.Records();
  EXPECT_EQ(prefs.GetString("Story"), "Story_Knight");
  EXPECT_EQ(prefs.GetInt("Episode"), 1);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(prefs.GetString("Level_" + std::to_string(n)), r.dataMap.NowListMaps[static_cast<std::size_t>(n - 1)]) << n;
  EXPECT_EQ(prefs.GetInt("NowMap", -1), nowMap);
  EXPECT_EQ(prefs.GetString("Hero_Name_Ru"), r.dataHero.Name_Ru);
  EXPECT_EQ(prefs.GetString("Hero_Name_En"), "Knight");
  EXPECT_EQ(prefs.GetInt("Hero_NowHp"), r.dataHero.HP);
  EXPECT_EQ(prefs.GetInt("Hero_MaxHp"), r.dataHero.maxHP);
  EXPECT_EQ(prefs.GetInt("Hero_Money"), r.dataHero.Money);
  EXPECT_EQ(prefs.GetInt("Hero_NumberDice"), r.dataHero.NumberDicey);
  EXPECT_EQ(prefs.GetInt("Hero_Level"), r.dataHero.Level);
  EXPECT_EQ(prefs.GetInt("Hero_Experience", -1), r.dataHero.Experience);
  for (int i = 0; i < 6; ++i) {
    const AssetItem* card = r.dataInventory.Items_Parent[static_cast<std::size_t>(i)];
    const std::string key = "P_Card_" + std::to_string(i);
    if (IsEmptyCard(card))
      EXPECT_FALSE(prefs.HasKey(key)) << key;
    else
      EXPECT_EQ(prefs.GetInt(key, -1), card->IdxPatternCard()) << key;
  }
  for (int i = 0; i < 24; ++i) {
    const AssetItem* card = r.dataInventory.Items_Children[static_cast<std::size_t>(i)];
    const std::string key = "C_Card_" + std::to_string(i);
    if (IsEmptyCard(card))
      EXPECT_FALSE(prefs.HasKey(key)) << key;
    else
      EXPECT_EQ(prefs.GetInt(key, -1), card->IdxPatternCard()) << key;
  }
  if (const AssetItem* offer = r.dataRooms.tradeOffer)
    EXPECT_EQ(prefs.GetInt("Rooms_TradeOffer", -1), offer->IdxPatternCard());
  else
    EXPECT_FALSE(prefs.HasKey("Rooms_TradeOffer"));
}

TEST(RunSave, EnteringLevel2WritesEveryKeyOfTheTableDurablyAtOnce) {
  RunSaveFixture f;
  f.StartKnightRun();
  EXPECT_FALSE(f.Prefs().HasKey("Story")) << "a fresh run writes nothing before its first teleport";
  f.Records().dataHero.Money = 17;
  f.Records().dataHero.Experience = 4;
  f.Teleport();
  ASSERT_EQ(f.Find<SetMaps>(false)->CurrentLevel(), 2);
  ExpectSaveOf(f, f.Prefs(), 1);
  // On the disk already: the teleport does not wait for the end of the frame or of the game.
  ExpectSaveOf(f, *f.OnDisk(), 1);
  EXPECT_EQ(f.Find<SaveGame>()->StoredIdxLevel(), 1);
}

TEST(RunSave, ContinuingAfterLevel2RemovesMapInstance0AndShowsInstance1) {
  RunSaveFixture f;
  f.StartKnightRun();
  f.Records().dataHero.Money = 23;
  f.Records().dataHero.Experience = 6;
  f.Records().dataHero.HP = f.Records().dataHero.maxHP - 5;
  f.Teleport();
  const std::vector<std::string> maps = f.Records().dataMap.NowListMaps;
  const std::uint64_t seed = f.Records().dataMap.RunSeed;
  ASSERT_GT(seed, 0u);
  const int hp = f.Records().dataHero.HP, maxHp = f.Records().dataHero.maxHP;
  std::vector<std::string> table;
  for (const AssetItem* card : f.Records().dataInventory.Items_Parent) table.push_back(card->Name_En());

  f.Reopen();  // the application closed and started again
  f.Continue();
  SetMaps* set = f.Find<SetMaps>(false);
  ASSERT_EQ(set->ListMaps().size(), 6u);
  EXPECT_FALSE(set->ListMaps()[0]) << "instance 0 is removed";
  ASSERT_TRUE(set->ListMaps()[1]);
  EXPECT_EQ(set->CurrentMap(), set->ListMaps()[1].Get());
  EXPECT_EQ(set->CurrentLevel(), 2);
  for (std::size_t i = 2; i < 6; ++i) EXPECT_TRUE(set->ListMaps()[i]) << i;
  EXPECT_EQ(f.Records().dataMap.NowMap, maps[1]);
  EXPECT_EQ(f.Records().dataMap.NowListMaps, maps);
  EXPECT_EQ(f.Records().dataMap.RunSeed, seed) << "the pause panel shows the run's seed again";
  EXPECT_EQ(f.Records().plot.nowStory->Name(), "Story_Knight");
  EXPECT_EQ(f.Records().plot.nowHero->name_en, "Knight");
  EXPECT_EQ(f.Records().plot.nowEpisode, 1);
  EXPECT_EQ(f.Records().dataHero.Money, 23);
  EXPECT_EQ(f.Records().dataHero.Experience, 6);
  EXPECT_EQ(f.Records().dataHero.HP, hp);
  EXPECT_EQ(f.Records().dataHero.maxHP, maxHp);
  std::vector<std::string> restored;
  for (const AssetItem* card : f.Records().dataInventory.Items_Parent) restored.push_back(card->Name_En());
  EXPECT_EQ(restored, table);
  EXPECT_TRUE(DynamicCamera::CameraActive()) << "the map takes taps again";
  // The hero stands on the second level's start platform.
  const auto* placing = set->ListMaps()[1]->GetComponent<SetPositionHero>();
  EXPECT_EQ(f.Records().dataHero.heroPosition, placing->_posHero);
}

// A stored run as SaveGame would write it for the Knight's episode 1, variant A of every level.
void StoreKnightRun(engine::IPreferences& prefs, int nowMap) {
  prefs.SetString("Story", "Story_Knight");
  prefs.SetInt("Episode", 1);
  for (int n = 1; n <= 5; ++n) prefs.SetString("Level_" + std::to_string(n), "Knight_E1_L" + std::to_string(n) + "_A");
  prefs.SetString("Level_6", "Knight_E1_L6_Boss");
  prefs.SetInt("NowMap", nowMap);
  prefs.SetString("Hero_Name_Ru", "Рыцарь");
  prefs.SetString("Hero_Name_En", "Knight");
  prefs.SetInt("Hero_NowHp", 20);
  prefs.SetInt("Hero_MaxHp", 34);
  prefs.SetInt("Hero_Money", 40);
  prefs.SetInt("Hero_NumberDice", 3);
  prefs.SetInt("Hero_Level", 2);
  prefs.SetInt("Hero_Experience", 5);
  prefs.SetInt("P_Card_0", 0);  // Sword
  prefs.SetInt("C_Card_4", 5);  // Iron Shield, two places tall
  prefs.SetInt("Rooms_TradeOffer", 0);  // the trade window keeps the Sword on offer
}

TEST(RunSave, NowMap0RemovesNothingAndShowsInstance0) {
  RunSaveFixture f;
  StoreKnightRun(f.Prefs(), 0);
  f.Continue();
  SetMaps* set = f.Find<SetMaps>(false);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(set->ListMaps()[i]) << i;
  EXPECT_EQ(set->CurrentMap(), set->ListMaps()[0].Get());
  EXPECT_EQ(f.Records().dataMap.NowMap, "Knight_E1_L1_A");
  const DataHero& hero = f.Records().dataHero;
  EXPECT_EQ(hero.HP, 20);
  EXPECT_EQ(hero.maxHP, 34);
  EXPECT_EQ(hero.Money, 40);
  EXPECT_EQ(hero.NumberDicey, 3);
  EXPECT_EQ(hero.Level, 2);
  EXPECT_EQ(hero.Experience, 5);
  const DataInventory& inv = f.Records().dataInventory;
  EXPECT_EQ(inv.Items_Parent[0], f.Card("Sword"));
  EXPECT_EQ(inv.Items_Children[4], f.Card("Iron Shield"));
  EXPECT_EQ(CountCards(inv.Items_Parent), 1) << "the start cards are replaced by the stored ones";
  EXPECT_EQ(CountCards(inv.Items_Children), 1);
  EXPECT_TRUE(inv.Items_Children[7]->IsNullItem()) << "the place under the tall card";
  EXPECT_EQ(f.Records().dataRooms.tradeOffer, f.Card("Sword"));
  // The counters on the map show the stored values.
  EXPECT_EQ(f.Find<SetCounterMainMap>()->counterMoney_Hero->text, "40");
  EXPECT_EQ(f.Find<SetCounterMainMap>()->counterHP_Hero->text, "20/34");
}

TEST(RunSave, ACardMovedBetweenTwoSavesIsRestoredOnceInItsNewPlace) {
  RunSaveFixture f;
  f.StartKnightRun();
  DataInventory& inv = f.Records().dataInventory;
  const AssetItem& empty = f.GameContent().NullItem();
  const AssetItem* whetstone = f.Card("Whetstone");
  ASSERT_NE(whetstone, nullptr);
  ClearCards(inv.Items_Parent, empty);
  ClearCards(inv.Items_Children, empty);
  inv.Items_Parent[0] = f.Card("Sword");
  inv.Items_Children[3] = whetstone;
  SaveGame* save = f.Find<SaveGame>();
  save->Save();
  EXPECT_EQ(f.Prefs().GetInt("C_Card_3", -1), whetstone->IdxPatternCard());
  // The player drags it from bag place 3 to table place 2.
  inv.Items_Children[3] = &empty;
  inv.Items_Parent[2] = whetstone;
  save->Save();
  EXPECT_FALSE(f.Prefs().HasKey("C_Card_3")) << "an emptied place loses its key";
  EXPECT_FALSE(f.OnDisk()->HasKey("C_Card_3"));

  f.Reopen();
  f.Continue();
  whetstone = f.Card("Whetstone");  // the content of the restarted application
  DataInventory& restored = f.Records().dataInventory;
  EXPECT_EQ(restored.Items_Parent[2], whetstone);
  EXPECT_TRUE(restored.Items_Children[3]->IsNullItem());
  int copies = 0;
  for (const AssetItem* card : restored.Items_Parent) copies += card == whetstone ? 1 : 0;
  for (const AssetItem* card : restored.Items_Children) copies += card == whetstone ? 1 : 0;
  EXPECT_EQ(copies, 1);
}

TEST(RunSave, TheSpecialsComeBackAsTheyWereOnEnteringTheLevel) {
  RunSaveFixture f;
  f.StartKnightRun();
  engine::IPreferences& prefs = f.Prefs();
  prefs.SetInt("SpellBook_Slot_1", 1);
  prefs.SetInt("Sword", 4);  // uses left of a worn card
  f.Teleport();
  EXPECT_EQ(prefs.GetInt("RunSave_Sword"), 4);
  // During the level: a use spent, a die remembered, a slot improved.
  prefs.SetInt("Sword", 2);
  prefs.SetInt("SaveDiceInDefauldCard", 3);
  prefs.SetInt("SpellBook_Slot_2", 1);
  ASSERT_TRUE(prefs.Save());  // as the front end does at the end of a frame

  f.Reopen();  // killed during the level
  f.Continue();
  engine::IPreferences& after = f.Prefs();
  EXPECT_EQ(after.GetInt("Sword"), 4);
  EXPECT_EQ(after.GetInt("SpellBook_Slot_1"), 1);
  EXPECT_FALSE(after.HasKey("SaveDiceInDefauldCard"));
  EXPECT_FALSE(after.HasKey("SpellBook_Slot_2"));
  EXPECT_EQ(f.OnDisk()->GetInt("Sword"), 4);
}

// The trade window's kept card outlives the level it was drawn on: it is saved at the next
// teleport, comes back on continue, is still the offer of the next level's trader, and once it is
// traded the next save keeps none.
TEST(RunSave, TheTradersKeptCardIsSavedAndComesBackOnContinue) {
  RunSaveFixture f;
  f.StartKnightRun();
  f.Teleport();  // level 2, with a trader of Fire Sword
  f.StandOn("Trade_13");
  Trade* trade = f.Find<Trade>();
  ASSERT_NE(trade, nullptr);
  ASSERT_TRUE(trade->node()->ActiveInHierarchy());
  ASSERT_TRUE(trade->HasOffer());
  const std::string kept = trade->inventoryCard()->Name_En();
  trade->Btn_Back();
  f.Step(0.5);
  f.Teleport();  // level 3: the card is still kept
  EXPECT_EQ(f.OnDisk()->GetInt("Rooms_TradeOffer", -1), f.Card(kept)->IdxPatternCard());

  f.Reopen();
  f.Continue();
  EXPECT_EQ(f.Find<SetMaps>(false)->CurrentLevel(), 3);
  EXPECT_EQ(f.Records().dataRooms.tradeOffer, f.Card(kept));
  f.Teleport();  // level 4, with a trader of Iron Shield
  f.StandOn("Trade_14");
  trade = f.Find<Trade>();
  ASSERT_TRUE(trade->HasOffer());
  EXPECT_EQ(trade->inventoryCard(), f.Card(kept)) << "the same card, not a new draw";
  trade->Btn_Trade();
  f.Step(4.0);
  EXPECT_EQ(f.Records().dataRooms.tradeOffer, nullptr);
  ASSERT_EQ(PlaceOf(f.Records().dataInventory, f.Card(kept)), -1) << "traded away";
  trade->Btn_Back();
  f.Step(0.5);
  f.Teleport();  // level 5
  EXPECT_FALSE(f.OnDisk()->HasKey("Rooms_TradeOffer"));

  f.Reopen();
  f.Continue();
  EXPECT_EQ(f.Records().dataRooms.tradeOffer, nullptr);
  EXPECT_GE(PlaceOf(f.Records().dataInventory, f.Card("Iron Shield")), 0) << "the trader's card is the hero's";
  EXPECT_EQ(PlaceOf(f.Records().dataInventory, f.Card(kept)), -1);
}

// Nothing else of the rooms outlives a level: a continued run starts the saved level as freshly
// entered, its rooms as authored and the kept card as it was then, whatever the killed run did
// on that level after the save.
TEST(RunSave, AContinueStartsTheLevelsRoomsAsAuthored) {
  RunSaveFixture f;
  f.StartKnightRun();
  f.Teleport();  // level 2: saved with no card kept
  ASSERT_FALSE(f.Prefs().HasKey("Rooms_TradeOffer"));
  f.StandOn("Chest_2");
  EXPECT_EQ(f.RoomOn<ChestPlatform>("Chest_2"), nullptr) << "an opened chest is gone";
  f.Step(1.5);
  f.Find<Chest>()->EndChest();
  f.Step(0.5);
  f.StandOn("Trade_13");
  ASSERT_NE(f.Records().dataRooms.tradeOffer, nullptr);
  ASSERT_TRUE(f.Prefs().Save());  // as the front end does at the end of a frame

  f.Reopen();  // killed during the level
  f.Continue();
  EXPECT_EQ(f.Find<SetMaps>(false)->CurrentLevel(), 2);
  ChestPlatform* chest = f.RoomOn<ChestPlatform>("Chest_2");
  ASSERT_NE(chest, nullptr) << "the chest is back";
  EXPECT_NE(chest->Card(), nullptr);
  EXPECT_EQ(f.Records().dataRooms.tradeOffer, nullptr);
  for (const auto& [key, room] : f.Records().dataRooms.rooms) EXPECT_FALSE(room.used) << key.platform;
}

// Keys of a run besides the run save: the specials', the enemies' counter markers.
void StoreRunExtras(engine::IPreferences& prefs) {
  prefs.SetString("SpellBook_Card_1", "Fireball");
  prefs.SetInt("SpellBook_Slot_2", 1);
  prefs.SetInt("SaveDiceInDefauldCard", 4);
  prefs.SetInt("Sword", 3);  // the Sharper's uses left of a worn card
  prefs.SetString("Goblin (AssetEnemy)", "");
}

TEST(RunSave, AfterTheHeroDiesOnlySaveHeroMenuRemains) {
  RunSaveFixture f;
  f.StartKnightRun();
  f.Teleport();
  StoreRunExtras(f.Prefs());
  f.Prefs().SetInt("SaveHeroMenu", 2);
  Battle* battle = f.Find<Battle>();
  ASSERT_NE(battle, nullptr);
  ASSERT_FALSE(battle->QuickBattle()) << "the map's battles end the run";
  battle->EndBattle_EnemyWin();
  // "PostProcess", written at the first start, is not the run's and stays too.
  const std::vector<std::string> left{"PostProcess", "SaveHeroMenu"};
  EXPECT_EQ(f.Keys(f.Prefs()), left);
  EXPECT_EQ(f.Prefs().GetInt("SaveHeroMenu"), 2);
  EXPECT_EQ(f.Keys(*f.OnDisk()), left) << "erased on the disk at once";
}

TEST(RunSave, TheEndOfARunErasesTheRunsKeysOnlyAndKeepsTheRest) {
  RunSaveFixture f;
  f.StartKnightRun();
  f.Teleport();
  StoreRunExtras(f.Prefs());
  f.Prefs().SetInt("PostProcess", 1);  // written once at first start; not the run's
  f.Prefs().SetString("SomeoneElses", "kept");
  f.Find<SaveGame>()->Clear();
  EXPECT_EQ(f.Keys(f.Prefs()), (std::vector<std::string>{"PostProcess", "SomeoneElses"}));
  EXPECT_FALSE(runsave::HasSavedRun(f.Prefs()));
}

TEST(RunSave, ABeatenBossErasesTheRunSave) {
  RunSaveFixture f;
  f.StartKnightRun();
  f.Teleport();
  f.Records().dataEnemy.NowEnemy = f.GameContent().FindEnemy("Lich King");
  ASSERT_TRUE(f.Records().dataEnemy.NowEnemy && f.Records().dataEnemy.NowEnemy->isBoss());
  f.Find<Battle>()->EndBattle_HeroWin();
  EXPECT_FALSE(runsave::HasSavedRun(f.Prefs()));
  EXPECT_FALSE(f.OnDisk()->HasKey("NowMap"));
}

TEST(RunSave, TheLevel6KeyIsIgnoredOnContinue) {
  RunSaveFixture f;
  StoreKnightRun(f.Prefs(), 2);
  f.Prefs().SetString("Level_6", "Knight_E1_L1_B");  // not the boss map, nor any level-6 map
  f.Continue();
  ASSERT_EQ(f.Records().dataMap.NowListMaps.size(), 6u);
  EXPECT_EQ(f.Records().dataMap.NowListMaps[5], "Knight_E1_L6_Boss");
  EXPECT_EQ(f.Find<SetMaps>(false)->CurrentLevel(), 3);
}

TEST(RunSave, AFreshRunStartedOverASavedOneIsNotOverwrittenByIt) {
  RunSaveFixture f;
  StoreKnightRun(f.Prefs(), 3);
  f.StartKnightRun();
  f.Step(0.5);
  EXPECT_EQ(f.Find<InstalSaveGame>(), nullptr);
  EXPECT_EQ(f.Find<SetMaps>(false)->CurrentLevel(), 1);
  EXPECT_EQ(f.Records().dataHero.Money, 0);
}

// The continue window on the first screen.
struct ContinueWindow : ::testing::Test {
  RunSaveFixture f;
  LoadSaveGame* Window() {
    f.runtime.LoadSceneNow(f.runtime.SceneNames().front());
    f.Step(0.1);
    return f.Find<LoadSaveGame>();
  }
};

TEST_F(ContinueWindow, IsHiddenWithoutASavedRun) {
  LoadSaveGame* load = Window();
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->winSave->ActiveSelf());
}

TEST_F(ContinueWindow, OffersTheSavedRunAndContinuesIt) {
  StoreKnightRun(f.Prefs(), 2);
  LoadSaveGame* load = Window();
  ASSERT_TRUE(load->winSave->ActiveSelf());
  EXPECT_NE(load->textSave->text.find("3"), std::string::npos) << load->textSave->text;
  EXPECT_TRUE(load->btnOpen->ActiveSelf());
  EXPECT_FALSE(load->btnOk->ActiveSelf());
  load->OnOpen();
  f.Step(1.5);
  ASSERT_EQ(f.runtime.ActiveScene(), scenes::kGameMap);
  EXPECT_EQ(f.Find<SetMaps>(false)->CurrentLevel(), 3);
  EXPECT_EQ(f.Records().dataHero.Money, 40);
}

// Declining forgets the run and the hero last shown; "PostProcess" (written at the first start)
// is not the run's and is all that stays.
TEST_F(ContinueWindow, DecliningErasesTheRunAndTheHeroShownAndNothingElse) {
  StoreKnightRun(f.Prefs(), 2);
  StoreRunExtras(f.Prefs());
  f.Prefs().SetInt("SaveHeroMenu", 1);
  f.Prefs().SetInt("PostProcess", 0);
  LoadSaveGame* load = Window();
  load->OnClose();
  f.Step(0.5);
  EXPECT_TRUE(load->winSave->ActiveSelf()) << "the window waits 0.9 s";
  f.Step(0.6);
  EXPECT_FALSE(load->winSave->ActiveSelf());
  EXPECT_EQ(f.Keys(f.Prefs()), std::vector<std::string>{"PostProcess"});
  EXPECT_EQ(f.Keys(*f.OnDisk()), std::vector<std::string>{"PostProcess"});
}

// Each stored value that matches nothing: the window says the run cannot be continued, the store
// keeps "SaveHeroMenu" (and keys not the run's), and the log names the key and the value.
TEST_F(ContinueWindow, ASavedValueThatMatchesNothingIsRefusedWholeAndErased) {
  struct Case {
    const char* key;
    std::function<void(engine::IPreferences&)> damage;
    const char* value;
  };
  const Case cases[] = {
      {"Story", [](auto& p) { p.SetString("Story", "Story_Paladin"); }, "Story_Paladin"},
      {"Story", [](auto& p) { p.SetInt("Story", 3); }, "3"},
      {"Episode", [](auto& p) { p.SetInt("Episode", 7); }, "7"},
      // Episode 2 has no maps yet: the first level's name is not among its maps.
      {"Level_1", [](auto& p) { p.SetInt("Episode", 2); }, "Knight_E1_L1_A"},
      {"Level_3", [](auto& p) { p.SetString("Level_3", "Knight_E1_L3_Z"); }, "Knight_E1_L3_Z"},
      {"Level_2", [](auto& p) { p.SetString("Level_2", "Knight_E1_L3_A"); }, "Knight_E1_L3_A"},  // another level's
      {"Level_5", [](auto& p) { p.DeleteKey("Level_5"); }, "(missing)"},
      {"NowMap", [](auto& p) { p.SetInt("NowMap", 6); }, "6"},
      {"Hero_Name_En", [](auto& p) { p.SetString("Hero_Name_En", "Sharper"); }, "Sharper"},
      {"Hero_NumberDice", [](auto& p) { p.SetInt("Hero_NumberDice", 0); }, "0"},
      {"Hero_NowHp", [](auto& p) { p.SetInt("Hero_NowHp", 99); }, "99"},
      {"Hero_MaxHp", [](auto& p) { p.SetString("Hero_MaxHp", "34"); }, "34"},
      {"P_Card_1", [](auto& p) { p.SetInt("P_Card_1", 999); }, "999"},
      {"C_Card_20", [](auto& p) { p.SetInt("C_Card_20", -4); }, "-4"},
      {"C_Card_7", [](auto& p) { p.SetInt("C_Card_7", 0); }, "0"},  // under the tall card of place 4
      {"P_Card_4", [](auto& p) { p.SetInt("P_Card_4", 5); }, "5"},  // a tall card on the lower row
      {"Rooms_TradeOffer", [](auto& p) { p.SetInt("Rooms_TradeOffer", 999); }, "999"},
      {"Rooms_TradeOffer", [](auto& p) { p.SetString("Rooms_TradeOffer", "Sword"); }, "Sword"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    f.Prefs().DeleteAll();
    StoreKnightRun(f.Prefs(), 2);
    StoreRunExtras(f.Prefs());
    f.Prefs().SetInt("SaveHeroMenu", 2);
    f.Prefs().SetInt("PostProcess", 1);
    c.damage(f.Prefs());
    engine::ScopedLogCapture log;
    LoadSaveGame* load = Window();
    EXPECT_TRUE(load->winSave->ActiveSelf());
    EXPECT_TRUE(load->ShowsBroken());
    EXPECT_NE(load->textSave->text.find("cannot be continued"), std::string::npos);
    EXPECT_FALSE(load->btnOpen->ActiveSelf());
    EXPECT_TRUE(load->btnOk->ActiveSelf());
    EXPECT_EQ(f.Keys(f.Prefs()), (std::vector<std::string>{"PostProcess", "SaveHeroMenu"}));
    EXPECT_EQ(f.Keys(*f.OnDisk()), (std::vector<std::string>{"PostProcess", "SaveHeroMenu"}));
    EXPECT_TRUE(log.Contains(std::string("\"") + c.key + "\" holds \"" + c.value + "\"")) << [&] {
      std::string all;
      for (const auto& line : log.sink().Lines()) all += line.message + "\n";
      return all;
    }();
    load->OnOk();
    EXPECT_FALSE(load->winSave->ActiveSelf());
    EXPECT_EQ(f.runtime.ActiveScene(), f.runtime.SceneNames().front());
  }
}

TEST(RunSave, ReadingGivesTheFirstFaultAndChecksEveryCard) {
  RunSaveFixture f;
  StoreKnightRun(f.Prefs(), 1);
  runsave::RunSaveRead ok = runsave::ReadRunSave(f.Prefs(), f.GameContent(), f.Records().plot, f.Records().dataCards);
  ASSERT_TRUE(ok.run.has_value());
  EXPECT_EQ(ok.run->maps[5], "Knight_E1_L6_Boss");
  EXPECT_EQ(ok.run->table[0], f.Card("Sword"));
  EXPECT_EQ(ok.run->table[1], nullptr);
  f.Prefs().DeleteKey("Story");
  runsave::RunSaveRead none = runsave::ReadRunSave(f.Prefs(), f.GameContent(), f.Records().plot, f.Records().dataCards);
  EXPECT_FALSE(none.run.has_value());
  EXPECT_EQ(none.fault->key, "Story");
  EXPECT_EQ(none.fault->problem, "there is no saved run");
}

TEST(RunSave, RunKeysAreTheTablesExceptSaveHeroMenuAndPostProcess) {
  RunSaveFixture f;
  const auto keys = runsave::RunKeys(f.GameContent());
  auto has = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); };
  for (const std::string& k : runsave::SaveKeys()) EXPECT_TRUE(has(k)) << k;
  EXPECT_EQ(runsave::SaveKeys().size(), 2u + 6u + 2u + 8u + 6u + 24u);  // NowMap and RunSeed
  for (const char* k : {"SpellBook_Card_1", "SpellBook_Card_4", "SpellBook_Slot_1", "SpellBook_Slot_4",
                        "SaveDiceInDefauldCard", "Sword", "RunSave_Sword", "Goblin (AssetEnemy)",
                        "Rooms_TradeOffer"})
    EXPECT_TRUE(has(k)) << k;
  engine::MemoryPreferences none;
  for (const std::string& k : HeroSpecialsSave(none, f.GameContent()).Keys()) EXPECT_TRUE(has(k)) << k;
  EXPECT_FALSE(has("SaveHeroMenu"));
  EXPECT_FALSE(has("PostProcess"));
}

}  // namespace
}  // namespace game
