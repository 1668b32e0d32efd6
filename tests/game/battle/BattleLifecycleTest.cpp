// The battle's frame: opening, the turn cycle, poison, the endings and their rewards, the quick
// "Battle" scene from opening to both endings, and a long battle played through drops.
#include <algorithm>

#include "game/battle/BattleFixture.h"
#include "game/save/XMLSaveEpisode.h"
#include "game/core/SceneNames.h"
#include "engine/audio/AudioBackend.h"
#include "engine/services/OpenUrl.h"
#include "game/shell/WebPortalBridge.h"

namespace game::testing {
namespace {

using BattleLifecycle = BattleFixture;

// The times add up over the Run calls: there are no dice at 0.9 s and two at 1.2 s. A tap at 1.2 s
// is refused, and by 3.6 s the button is open.
TEST_F(BattleLifecycle, OpeningLaysCardsRollsDiceAfterOneSecondAndHoldsTheButton) {
  Prepare("Knight", "Rat");
  // Prepare, Build and SetActive are called one by one in place of Open, so that the counter and
  // the cards can be checked before any time has passed.
  Build();
  parts.window->SetActive(true);
  EXPECT_EQ(parts.uiCounter->_step, 1);
  EXPECT_EQ(parts.uiCounter->counterMov->text, localization.Get("Menu/Move") + " 1");
  EXPECT_FALSE(parts.battle->panel_EndStep->ActiveSelf());
  EXPECT_TRUE(TableCard("Card_0") && TableCard("Card_1"));
  Run(0.9);
  EXPECT_TRUE(parts.dicey->Dice().empty());
  Run(0.3);
  EXPECT_EQ(parts.dicey->Dice().size(), 2u);
  EXPECT_FALSE(PressEndOfTurn()) << "the button ignores taps for 3.5 s";
  Run(2.4);
  EXPECT_TRUE(parts.battle->btnEndOfTurn->IsInteractable());
}

TEST_F(BattleLifecycle, EndingTheTurnAdvancesTheCounterOnceAndTheEnemyHandsItBack) {
  Open("Knight", "Goblin");
  // With 500 health the enemy's turn cannot end the battle. A hero who died here would leave the
  // wait for the button below to run out.
  records.dataHero.HP = records.dataHero.maxHP = 500;
  ASSERT_TRUE(PressEndOfTurn());
  EXPECT_FALSE(PressEndOfTurn()) << "a second tap during the enemy's turn is refused";
  // The counter counts the turns of both sides: 1 is the hero's opening turn, 2 the enemy's, and 3
  // the hero's again. A second accepted tap would show up here as 3.
  EXPECT_EQ(parts.uiCounter->_step, 2);
  EXPECT_TRUE(parts.battle->panel_EndStep->ActiveSelf());
  Run(1.9);
  EXPECT_EQ(parts.cards->EnemyCards.size(), 2u) << "the enemy's cards are in place before its first move";
  // The 40 s are only a limit, as the wait ends once the button opens. The length of the enemy's
  // turn is not part of what is checked.
  ASSERT_TRUE(rt.RunUntil([&] { return parts.battle->btnEndOfTurn->IsInteractable(); }, 40.0));
  EXPECT_EQ(parts.uiCounter->_step, 3);
  EXPECT_FALSE(parts.battle->panel_EndStep->ActiveSelf());
  EXPECT_EQ(HeroDice().size(), 2u);
}

TEST_F(BattleLifecycle, PoisonTicksAtTheStartOfTheSidesTurn) {
  Open("Knight", "Orc Warlord");
  const int hp = records.dataEnemy._hp;
  // The second argument names the side that carries the effect: false is the enemy, true the hero.
  parts.effects->Effect_Poison(3, false);
  ASSERT_TRUE(PressEndOfTurn());
  // The tick happens within the press itself, since no time is run in between. It takes the full
  // count first and then lowers it by one: 3 damage, 2 poison left.
  EXPECT_EQ(records.dataEnemy._hp, hp - 3);
  EXPECT_EQ(parts.effects->Count(EffectKind::Poison, false), 2);
  parts.battle->EffectPoison(true);  // no poison on the hero: nothing
  EXPECT_EQ(records.dataHero.HP, records.dataHero.maxHP);
}

TEST_F(BattleLifecycle, ExperienceBarAtBelowAndAboveTheThreshold) {
  // The fraction is the experience after the reward divided by 10, held at 1: 6 + 3 gives 0.9, 7 +
  // 3 gives exactly 1, 12 + 3 is capped at 1, and 0 + 3 gives 0.3.
  struct Case { int before; float fraction; };
  for (Case c : {Case{6, 0.9f}, Case{7, 1.f}, Case{12, 1.f}, Case{0, 0.3f}}) {
    SCOPED_TRACE(c.before);
    // Each case needs a new battle, since the one before it has already been won.
    rt.LoadSceneNow("Work");
    Open("Knight", "Rat", {}, 0.5);  // the rat gives 3; level 1 needs 10
    records.dataHero.Experience = c.before;
    parts.uiCounter->UpdateHP_Enemy(100, true);
    EXPECT_TRUE(parts.battle->Panel_EndBattle_HeroWin->ActiveSelf());
    EXPECT_EQ(parts.battle->Text_Counter_Ex->text, "+3");
    const float width = parts.battle->expirienceBlackBar->transform.size.x;
    // The target is an offset to the left, so a full bar gives 0 and a bar at 0.9 gives minus a
    // tenth of the width. It can be read at once, while the red bar needs time to grow.
    EXPECT_NEAR(parts.battle->ExperienceTarget(), -width * (1.f - c.fraction), 1e-3f);
    Run(2.0);
    EXPECT_NEAR(parts.battle->expirienceRedBar->transform.size.x, width * c.fraction, 1e-3f);
  }
}

TEST_F(BattleLifecycle, WinPaysOnceAndItsButtonClosesTheBattleOnlyOnce) {
  Open("Knight", "Goblin");
  records.dataHero.Money = 1;
  parts.uiCounter->UpdateHP_Enemy(100, true);
  parts.uiCounter->UpdateHP_Enemy(100, true);  // a second killing hit starts nothing
  // The Goblin pays 4 on top of the 1 set above. Paying for both hits would give 9. The panel's
  // text shows the reward alone, not the new total.
  EXPECT_EQ(records.dataHero.Money, 1 + 4);
  EXPECT_EQ(records.dataHero.Experience, 5);
  EXPECT_EQ(parts.battle->Text_Counter_Money->text, "4");
  ASSERT_TRUE(parts.battle->Btn_Take_Prize->Click());
  EXPECT_FALSE(parts.battle->Btn_Take_Prize->Click());
  Run(1.2);
  // An ordinary win refreshes the map's counters and leaves the run save alone. The boss win below
  // does the reverse.
  EXPECT_EQ(mapCounters.updates, 1);
  EXPECT_EQ(runSave.clears, 0);
  EXPECT_EQ(records.dataEnemy.NowEnemy, nullptr);
  EXPECT_FALSE(parts.window->ActiveSelf());
  EXPECT_EQ(records.dataEnemy.PosCardsEnemy[6], layout::kPosCardsEnemy[6]) << "places survive ClearData";
}

TEST_F(BattleLifecycle, BossWinClearsTheRunSaveRecordsTheEpisodeAndRefreshesNoCounters) {
  Open("Knight", "Red Dragon");
  // The marker is built with episode number 2, counted from one, while GetEpisodes is indexed from
  // zero, so its entry is [1]. It must be set before the prize button is clicked.
  auto* marker = parts.window->Parent()->CreateChild("Marker")->AddComponent<XMLSaveEpisode>(folder, 2);
  parts.battle->episodeMarker = marker;
  parts.uiCounter->UpdateHP_Enemy(1000, true);
  ASSERT_TRUE(parts.battle->Btn_Take_Prize->Click());
  Run(2.0);
  EXPECT_EQ(runSave.clears, 1);
  EXPECT_EQ(mapCounters.updates, 0);
  EXPECT_TRUE(parts.battle->Panel_EndBattle_NewEpisode->ActiveSelf());
  EXPECT_TRUE(marker->GetEpisodes("Knight")[1]) << "episode 2 is open in the Knight's story file";
  EXPECT_EQ(records.dataHero.Money, 40) << "the boss's rewards were paid";
}

TEST_F(BattleLifecycle, LossClearsTheRunSaveAndReturnsToTheFirstScene) {
  Open("Knight", "Rat");
  // The hit is far larger than the hero's health, which stops at 0 and does not go negative.
  parts.uiCounter->PhysicalDamage(true, 100);
  EXPECT_EQ(records.dataHero.HP, 0);
  EXPECT_TRUE(parts.battle->Panel_EndBattle_EnemyWin->ActiveSelf());
  // The ending is called directly instead of through its button. The run save is cleared within
  // the call, while the change of scene needs time to run.
  parts.battle->EndBattle_EnemyWin();
  EXPECT_EQ(runSave.clears, 1);
  Run(1.1);
  EXPECT_EQ(rt.ActiveSceneIndex(), 0);
}

// The quick "Battle" scene as the application starts it, through to each ending.
struct BattleSceneRun : BattleFixture {
  // The opener and the bridge are declared before ctx, which is built from them. Members are
  // destroyed in reverse order, so both outlive the context.
  engine::RecordingUrlOpener urls;
  NullWebPortalBridge bridge;
  std::unique_ptr<GameContext> ctx;
  void Start(const char* hero, const char* enemy) {
    ctx = std::make_unique<GameContext>(GameContext{
        rt, GameServices{folder, prefs, localization, random, urls, audio, bridge}, content, records,
        LaunchOptions{hero, enemy, 1, 1, {}}});
    // The scene has to be registered before it is loaded by name.
    RegisterBattleScene(*ctx);
    rt.LoadSceneNow(scenes::kBattle);
  }
  // Returns null when the scene has no such window, so callers assert on the result before using
  // it.
  Battle* FindBattle() {
    engine::Node* window = rt.FindByName("BattleWindow");
    return window ? window->GetComponent<Battle>() : nullptr;
  }
};

TEST_F(BattleSceneRun, FromOpeningToAWin) {
  Start("Sharper", "Rat");
  Battle* battle = FindBattle();
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(rt.FindWithTag("MainCanvas"));
  EXPECT_EQ(records.dataHero.HP, records.dataHero.maxHP);
  EXPECT_EQ(records.dataHero.Level, 1);
  EXPECT_EQ(records.dataEnemy._name, "Rat");
  // Four seconds take the battle past its opening, in which the end of turn button is still
  // closed.
  rt.RunFor(4.0);
  battle->uiCounter->UpdateHP_Enemy(100, true);
  ASSERT_TRUE(battle->Btn_Take_Prize->Click());
  rt.RunFor(1.2);
  // In this scene the win leads to the menu, whereas the window opened by the other tests just
  // closes.
  EXPECT_EQ(rt.ActiveScene(), "Menu");
}

TEST_F(BattleSceneRun, FromOpeningToALoss) {
  Start("Enchantress", "Goblin");
  rt.RunFor(4.0);
  Battle* battle = FindBattle();
  ASSERT_NE(battle, nullptr);
  battle->uiCounter->UpdateHP_Hero(1000, true);
  // The button is looked up under the panel and clicked, so its link to the ending is tested too.
  // The loss test above calls the ending itself.
  engine::Node* button = battle->Panel_EndBattle_EnemyWin->FindDeep("Btn_EndBattle");
  ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
  rt.RunFor(1.2);
  EXPECT_EQ(rt.ActiveScene(), "Menu");
}

TEST_F(BattleSceneRun, UnknownNamesStopTheSceneWithAClearMessage) {
  try {
    // The hero's name is valid, so only the enemy's can raise the error. If nothing is thrown,
    // FAIL records that and leaves the test.
    PrepareQuickBattle(records, content, "Knight", "Dragonfly");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Dragonfly"), std::string::npos);
  }
}

// Many turns played through real pointer drags: the tree does not grow from turn to turn.
TEST_F(BattleLifecycle, LongBattleKeepsTheNodeCountFlat) {
  Open("Knight", "Skeleton", {"Sword", "Wooden Shield", "Dagger", "Healing Potion"});
  // Both sides get enough health to last all 12 turns. The enemy's maximum is kept in the counter,
  // apart from its current health, and is raised with it.
  records.dataHero.HP = records.dataHero.maxHP = 5000;
  records.dataEnemy._hp = 5000;
  parts.uiCounter->maxHP_Enemy = 5000;
  engine::EventSystem events(rt);
  // Added to a world position to get the pointer position: a node at the world's origin is dragged
  // from (540, 960).
  const engine::Vec2 half{540.f, 960.f};
  std::vector<std::size_t> counts;
  int drops = 0;
  for (int turn = 0; turn < 12; ++turn) {
    // Sampled at the same point of each turn, before any drop, so that the counts can be compared.
    counts.push_back(rt.NodeCount());
    for (DragDropForBattle* die : HeroDice()) {
      for (const auto& card : parts.cards->HeroCards) {
        // Entries of HeroCards can be empty once a card has been used up, hence the null check.
        auto* activation = card ? card->GetComponent<ActivationCards>() : nullptr;
        if (activation && !activation->IsBusy() && activation->Pattern().Accepts(die->numberDicey)) {
          // The drop may destroy the die. The Ref turns false in that case, where a plain pointer
          // would dangle.
          engine::Ref<engine::Node> dieNode = die->node();
          events.Drag(dieNode->WorldPosition() + half, activation->rectCell->WorldPosition() + half, 5);
          if (dieNode && dieNode->Parent() != parts.dicey->node()) ++drops;
          Run(1.6);
          // One drop per die. Leaving the loop here also avoids reading the die, or going on
          // through the card list, after the drop may have changed both.
          break;
        }
      }
    }
    ASSERT_TRUE(PlayEnemyTurn()) << "turn " << turn;
    ASSERT_FALSE(parts.battle->Ended());
  }
  // Without this the test could pass with hardly any card played.
  EXPECT_GT(drops, 10);
  // The counter starts at 1 and each round adds 2, one for each side: 1 + 12 * 2 = 25.
  EXPECT_EQ(parts.uiCounter->_step, 25);
  // The smallest of the first three samples is the base, and later turns may exceed it by 30. From
  // a base of 400, a growth of 4 nodes a turn would reach 444 on turn 11 and fail.
  const std::size_t first = *std::min_element(counts.begin(), counts.begin() + 3);
  for (std::size_t i = 3; i < counts.size(); ++i) EXPECT_LE(counts[i], first + 30) << "turn " << i;
}

}  // namespace
}  // namespace game::testing
