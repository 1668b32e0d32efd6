// Level-ups on the map counters and their events, and a video reward made on another thread
// reaching the game at the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "game/map/GlobalEvents.h"
#include "game/map/SetCounterMainMap.h"
#include "game/services/AdsManager.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/Rewarded.h"
#include "game/map/MapFixture.h"

namespace game {
namespace {

using testing::MapFixture;
using testing::MapText;

// Two platforms linked both ways, neighbours being indices in the order of the Add calls: the
// start at the origin and a teleport 300 above it. There is no enemy or food, so nothing on the
// map interferes with the counters.
std::string Small() {
  return MapText{}.Add("Platform_0", 0, 0, "1").Add("Teleport_1", 0, 300, "0", R"({"kind": "teleport"})").Json();
}

TEST(LevelUp, TwoLevelsTakeTwoRefreshesAndADieLevelOffersNoCards) {
  MapFixture map({{"Test_L", Small()}});
  DataHero& hero = map.Records().dataHero;
  SetCounterMainMap& counters = *map.Find<SetCounterMainMap>();
  GlobalEvents& events = *map.Find<GlobalEvents>(true);
  hero.ArrayExtraditionCards[1] = true;  // the second level's card flag: the die wins
  // Exactly enough for two level-ups. The first refresh must spend LevelExperience[0] and leave
  // LevelExperience[1], and the second must bring it down to 0.
  hero.Experience = hero.LevelExperience[0] + hero.LevelExperience[1];
  const int dice = hero.NumberDicey;
  // One refresh raises one level even though the experience covers two, so each level's event gets
  // its own turn.
  counters.UpdateCounters();
  EXPECT_EQ(hero.Level, 2);
  EXPECT_EQ(hero.Experience, hero.LevelExperience[1]);
  EXPECT_EQ(hero.maxHP, hero.LevelHealth[1]);
  EXPECT_EQ(hero.HP, hero.maxHP);
  EXPECT_TRUE(events.eventNewCard->ActiveSelf());  // leaving level 1 offers two cards
  EXPECT_EQ(counters.counterToTheNextLevel_Hero->text, "0");  // never a negative number
  // The card event has to be closed here. Otherwise its window would still be up after the second
  // refresh, and the check that level 2 offers no cards would prove nothing.
  events.EndEventNewCard();
  map.Step(0.5);
  counters.UpdateCounters();
  EXPECT_EQ(hero.Level, 3);
  EXPECT_EQ(hero.Experience, 0);
  EXPECT_EQ(hero.NumberDicey, dice + 1);
  EXPECT_TRUE(events.eventNewDice->ActiveSelf());
  EXPECT_FALSE(events.eventNewCard->ActiveSelf());
  // The die event switches the camera off while it shows. Ending it gives the camera back at once,
  // while Running() is only checked after two more seconds.
  EXPECT_FALSE(DynamicCamera::CameraActive());
  events.EndEventNewDice();
  EXPECT_TRUE(DynamicCamera::CameraActive());
  map.Step(2.0);
  EXPECT_FALSE(events.Running());
  // The card taken at the first level-up went to the first free table place.
  const AssetItem* taken = map.Records().dataInventory.Items_Parent[2];
  // Must stop the test on null, because the failure message of the next check reads the card's
  // name through this pointer.
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(taken == hero.Cards_option_1[0] || taken == hero.Cards_option_2[0]) << taken->Name_En();
}

TEST(LevelUp, LevelEightGoesNoFurther) {
  MapFixture map({{"Test_L", Small()}});
  DataHero& hero = map.Records().dataHero;
  hero.Level = 8;
  hero.Experience = 1000;
  map.Find<SetCounterMainMap>()->UpdateCounters();
  EXPECT_EQ(hero.Level, 8);
  // The 1000 points are not spent, and the field keeps the raw difference while the text stops at
  // zero. With a threshold of 900 the field would hold -100 and the text would still be "0".
  EXPECT_EQ(hero.ToTheNextLevel, hero.LevelExperience[7] - 1000);
  EXPECT_EQ(map.Find<SetCounterMainMap>()->counterToTheNextLevel_Hero->text, "0");
}

TEST(LevelUp, FiveSpellSlotEventsOpenTheFourSlotsInOrder) {
  MapFixture map({{"Test_L", Small()}}, "Enchantress");
  GlobalEvents& events = *map.Find<GlobalEvents>(true);
  auto& prefs = map.app->Preferences();
  // The fifth round has no slot left to open and must leave all four at 1.
  for (int round = 1; round <= 5; ++round) {
    events.Show();
    events.EventNewSpellSlot();
    events.EndEventNewSpellSlot();
    map.Step(2.0);
    // In round 2, slots 1 and 2 must read 1 and slots 3 and 4 must read 0. A key that was never
    // written also reads as 0 through the default.
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(prefs.GetInt("SpellBook_Slot_" + std::to_string(slot), 0), slot <= round ? 1 : 0) << round << " " << slot;
  }
}

// A network that has a video and pays for it from a thread of its own.
struct ThreadedProvider final : IRewardedProvider {
  void Initialize() override {}
  bool IsReady() const override { return true; }
  // Joining before returning means the callback has already finished on the other thread when Show
  // ends, so the checks after EnableAd cannot race with it.
  void Show(std::function<void()> rewarded) override { std::thread([rewarded] { rewarded(); }).join(); }
};

TEST(Rewarded, ARewardFromAnotherThreadIsAppliedAtTheNextFrame) {
  engine::Runtime runtime;
  runtime.RegisterScene("S", [](engine::Runtime& rt) {
    rt.CreateRoot("Ads")->AddComponent<AdsManager>(std::make_unique<ThreadedProvider>(), nullptr);
    // Holds the reward between the network's thread and the next frame, so the listeners run on
    // the thread that steps the runtime.
    rt.CreateRoot("Dispatcher")->AddComponent<MainThreadDispatcher>();
    rt.CreateRoot("Offer")->AddComponent<Rewarded>();
  });
  runtime.LoadSceneNow("S");
  runtime.Step(1.0 / 60.0);
  ASSERT_NE(AdsManager::Instance, nullptr);
  ASSERT_TRUE(AdsManager::Instance->IsVideoLoaded());
  Rewarded* offer = runtime.FindByName("Offer")->GetComponent<Rewarded>();
  int rewards = 0;
  offer->reward.AddListener([&] { ++rewards; });
  offer->EnableAd();
  EXPECT_EQ(rewards, 0);  // queued, not run on the network's thread
  EXPECT_EQ(MainThreadDispatcher::current->Pending(), 1u);
  runtime.Step(1.0 / 60.0);
  EXPECT_EQ(rewards, 1);
  runtime.Shutdown();
  // Instance is static and outlives the runtime, so shutdown has to clear it or the next test
  // would start with a stale pointer.
  EXPECT_EQ(AdsManager::Instance, nullptr);
}

TEST(Rewarded, WithTheShippedNetworksNoVideoIsEverReady) {
  engine::Runtime runtime;
  runtime.RegisterScene("S", [](engine::Runtime& rt) {
    rt.CreateRoot("Ads")->AddComponent<AdsManager>();
    rt.CreateRoot("Offer")->AddComponent<Rewarded>();
  });
  runtime.LoadSceneNow("S");
  runtime.Step(1.0 / 60.0);
  int rewards = 0;
  Rewarded* offer = runtime.FindByName("Offer")->GetComponent<Rewarded>();
  offer->reward.AddListener([&] { ++rewards; });
  offer->EnableAd();
  // The frame gives a queued reward the chance to arrive, as it does in the test above, so a count
  // of 0 means that none was made.
  runtime.Step(1.0 / 60.0);
  EXPECT_FALSE(AdsManager::Instance->IsVideoLoaded());
  EXPECT_EQ(rewards, 0);
  runtime.Shutdown();
}

}  // namespace
}  // namespace game
