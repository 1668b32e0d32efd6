// Every hero's episode rules through the real content's hook lists in a real battle window: the
// enemy's health raises, the Knight's curse and start cards, the dice cycles, the Sharper's cards
// that wear out across battles and his hidden descriptions.
#include <map>

#include "engine/services/Preferences.h"
#include "game/content/SpecialsVocabulary.h"
#include "engine/ui/Graphics.h"
#include "game/battle/BattleFixture.h"
#include "game/inventory/CardView.h"
#include "game/specials/Modifier.h"
#include "game/specials/ModifierEnchantress.h"
#include "game/specials/ModifierKnight.h"
#include "game/specials/ModifierSharper.h"

namespace game::testing {
namespace {

// Opens battles at a chosen episode and checks what that episode's rules did to the records, the
// effects, the dice and the stored card uses. OpenEpisode writes the episode before it builds the
// battle, then runs the clock so the opening can settle. Tests with more than one battle load the
// Work scene again before each further one, and the preferences outlive that load, which the
// wear-out test depends on.
struct ModifierTest : BattleFixture {
  // The cast gives null when the environment holds no Modifier, so a test that dereferences the
  // result needs a built battle first.
  Modifier* modifier() const { return dynamic_cast<Modifier*>(env->modifier); }
  void OpenEpisode(const char* hero, int episode, const char* enemy, std::vector<std::string> table = {},
                   double settle = 2.5) {
    Prepare(hero, enemy, std::move(table));
    // Set between Prepare and Build, so the battle already opens with this episode in the records.
    records.plot.nowEpisode = episode;
    Build();
    parts.window->SetActive(true);
    Run(settle);
  }
  // Keeps the order of HeroDice, so comparing with a vector checks the sequence of the dice as
  // well as their values.
  std::vector<int> HeroDiceValues() const {
    std::vector<int> v;
    for (auto* d : HeroDice()) v.push_back(d->numberDicey);
    return v;
  }
};

TEST_F(ModifierTest, EveryOperationContentMayNameBindsToItsHero) {
  OpenEpisode("Knight", 1, "Rat", {}, 0.1);
  const std::map<std::string_view, int> index{{"Knight", 0}, {"Sharper", 1}, {"Enchantress", 2}};
  for (const ModifierOperation& op : ModifierOperations()) {
    // The map repeats the order of Modifiers. A hero missing from the map makes at() throw, so a
    // new hero in the vocabulary fails here until it gets an index.
    ModifierStructure* hero = modifier()->Modifiers[static_cast<std::size_t>(index.at(op.hero))].Get();
    EXPECT_TRUE(hero->Operation(std::string(op.name))) << op.hero << " " << op.name;
  }
  // A refused name shows that Operation does not simply accept everything, which would make the
  // loop above pass without proof.
  EXPECT_FALSE(modifier()->Modifiers[0]->Operation("SaveSystemCard"));
}

TEST_F(ModifierTest, EnemiesGainHealthBeforeTheBattleReadsIt) {
  // The figures fit a raise by a tenth with the fraction dropped: 25 becomes 27, 30 becomes 33 and
  // 9 stays 9. In episode 6 they fit a fifth: 25 becomes 30 and 7 becomes 8. The Knight's first
  // episode raises nothing.
  struct Case { const char* hero; int episode; int hp; int raised; };
  const Case cases[] = {
      {"Knight", 4, 25, 27}, {"Sharper", 4, 30, 33}, {"Enchantress", 5, 9, 9},
      {"Knight", 6, 25, 30}, {"Enchantress", 6, 7, 8},  {"Knight", 1, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " episode " + std::to_string(c.episode));
    rt.LoadSceneNow("Work");
    Prepare(c.hero, "Orc Warlord");
    // Overrides the health that the opened enemy would bring, and must come before Build so that
    // the rule starts from the case's number.
    records.dataEnemy._hp = c.hp;
    records.plot.nowEpisode = c.episode;
    Build();
    parts.window->SetActive(true);
    Run(0.1);
    EXPECT_EQ(records.dataEnemy._hp, c.raised);
    // The maximum must match too: had the counter read the health before the raise, the first case
    // would show 27 of 25.
    EXPECT_EQ(parts.uiCounter->maxHP_Enemy, c.raised);
  }
}

TEST_F(ModifierTest, TheKnightsCurseIsAsStrongAsHisTableIsFull) {
  OpenEpisode("Knight", 2, "Rat", {"Sword", "Wooden Shield", "Dagger", "Mirror"}, 0.5);
  // Four cards on the table give a curse of 4. The same table in episode 3 gives 0, so the curse
  // comes from the episode's rule and not from the cards.
  EXPECT_EQ(parts.effects->Count(EffectKind::Curse, true), 4);
  rt.LoadSceneNow("Work");
  OpenEpisode("Knight", 3, "Rat", {"Sword", "Wooden Shield", "Dagger", "Mirror"}, 0.5);
  EXPECT_EQ(parts.effects->Count(EffectKind::Curse, true), 0);
}

TEST_F(ModifierTest, RunStartRulesWriteTheRunsRecords) {
  OpenEpisode("Knight", 3, "Rat", {}, 0.1);
  modifier()->RaiseRunStart();
  const auto& table = records.dataInventory.Items_Parent;
  EXPECT_EQ(table[0], content.FindCard("Dagger"));
  EXPECT_EQ(table[1], content.FindCard("Smoke Bomb"));
  EXPECT_EQ(records.dataHero.LevelHealth.front(), 26);
  EXPECT_EQ(records.dataHero.Cards_option_1.front(), content.FindCard("Wooden Shield"));
  // The Enchantress's surprise: one of her six spells becomes one of the pool's.
  rt.LoadSceneNow("Work");
  OpenEpisode("Enchantress", 2, "Rat", {}, 0.1);
  auto& spells = records.dataInventory.Items_Children;
  // All the spells are emptied first, so that one left over from the start is not counted as a
  // change below.
  for (auto& spell : spells) spell = &content.NullItem();
  modifier()->RaiseRunStart();
  int changed = 0;
  for (int v = 0; v < kSpellValues; ++v) changed += spells[static_cast<std::size_t>(v)]->IsNullItem() ? 0 : 1;
  EXPECT_EQ(changed, 1);
}

TEST_F(ModifierTest, TheEnchantresssDiceArriveInACycle) {
  Prepare("Enchantress", "Rat");
  records.plot.nowEpisode = 3;
  // Three dice a turn make the cycle visible across the turn's end: 1, 2, 3 and then 4, 5, 1. It
  // wraps after 5, not after 6, and does not start again with the new turn.
  records.dataHero.NumberDicey = 3;
  Build();
  parts.window->SetActive(true);
  Run(2.5);
  EXPECT_EQ(HeroDiceValues(), (std::vector<int>{1, 2, 3}));
  // Brings the time since the opening to 4 seconds before the turn is ended.
  Run(1.5);
  ASSERT_TRUE(PlayEnemyTurn());
  EXPECT_EQ(HeroDiceValues(), (std::vector<int>{4, 5, 1}));
}

TEST_F(ModifierTest, TheSharpersDiceArriveOneAtATime) {
  OpenEpisode("Sharper", 3, "Rat");
  auto dice = HeroDice();
  ASSERT_EQ(dice.size(), 1u);
  // The next die comes once the tray is empty.
  parts.dicey->ClearDicey();
  Run(0.5);
  EXPECT_EQ(HeroDice().size(), 1u);
  parts.dicey->ClearDicey();
  Run(0.5);
  EXPECT_EQ(HeroDice().size(), 1u);
  parts.dicey->ClearDicey();
  Run(0.5);
  EXPECT_TRUE(HeroDice().empty());  // three dice, then no more this turn
}

TEST_F(ModifierTest, ASharperCardUsedSixTimesOverTwoBattlesWearsOut) {
  // An ASSERT inside the lambda leaves only the lambda, so after a failed use the test still goes
  // on to the expectations that follow the call.
  const auto useKnife = [this](int times) {
    for (int i = 0; i < times; ++i) {
      ActivationCards* knife = Activation("Card_0");
      ASSERT_NE(knife, nullptr) << "use " << i;
      // Empties the tray before Die(2) adds the die to be dropped.
      parts.dicey->ClearDicey();
      ASSERT_TRUE(DropOn(*Die(2), *knife)) << "use " << i;
      Run(2.0);
    }
  };
  // The second card matters: with Mirror in place of Dagger, as in the next test, the Knife would
  // not wear out.
  OpenEpisode("Sharper", 5, "Orc Warlord", {"Knife", "Dagger"}, 1.0);
  EXPECT_EQ(prefs.GetInt("Knife"), ModifierSharper::kCardUses);
  EXPECT_EQ(Activation("Card_0")->CountLifeCard, 6);
  useKnife(3);
  // Six uses less three leave 3 in the store. The second battle starts its card at that 3, and
  // three more uses bring it to nothing.
  EXPECT_EQ(prefs.GetInt("Knife"), 3);
  // The next battle goes on counting from the store.
  rt.LoadSceneNow("Work");
  OpenEpisode("Sharper", 5, "Orc Warlord", {"Knife", "Dagger"}, 1.0);
  EXPECT_EQ(Activation("Card_0")->CountLifeCard, 3);
  useKnife(3);
  // The worn-out card's place holds the null item instead of being removed, and its key leaves the
  // store, so no old count remains under that name.
  EXPECT_EQ(records.dataInventory.Items_Parent[0], &content.NullItem());
  EXPECT_FALSE(prefs.HasKey("Knife"));
}

TEST_F(ModifierTest, ASharpersLastDamageCardDoesNotWearOut) {
  OpenEpisode("Sharper", 5, "Orc Warlord", {"Knife", "Mirror"}, 1.0);
  // Two uses more than the limit, eight in all, so the loop passes the point where the card would
  // otherwise be gone.
  for (int i = 0; i < ModifierSharper::kCardUses + 2; ++i) {
    ActivationCards* knife = Activation("Card_0");
    ASSERT_NE(knife, nullptr) << "use " << i << ": a hero without a damage card could never end a battle";
    parts.dicey->ClearDicey();
    ASSERT_TRUE(DropOn(*Die(2), *knife)) << "use " << i;
    Run(2.0);
  }
  EXPECT_EQ(records.dataInventory.Items_Parent[0], content.FindCard("Knife"));
  EXPECT_GT(prefs.GetInt("Knife"), 0);
}

TEST_F(ModifierTest, DescriptionsAreHiddenOnlyInTheSharpersSecondEpisode) {
  struct Case { const char* hero; int episode; bool hidden; };
  for (const Case& c : {Case{"Sharper", 2, true}, Case{"Sharper", 3, false}, Case{"Knight", 2, false}}) {
    SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.episode));
    rt.LoadSceneNow("Work");
    OpenEpisode(c.hero, c.episode, "Rat", {}, 0.1);
    // The Sharper's modifier is taken from its place whoever the hero is, because the Knight's
    // case must show that it leaves the text alone in another hero's run.
    auto* sharper = dynamic_cast<ModifierSharper*>(modifier()->Modifiers[1].Get());
    ASSERT_NE(sharper, nullptr);
    engine::Node* view = BuildCardView(*rt.CreateRoot("Chest"), *content.FindCard("Sword"), nullptr, localization);
    sharper->RenderModSharper(*view);
    const std::string shown = view->Find("Description")->GetComponent<engine::Text>()->text;
    // Comparing the two truth values checks both directions at once: the text must be hidden in
    // the first case and must not be in the other two.
    EXPECT_EQ(shown == ModifierSharper::kHiddenText, c.hidden) << shown;
  }
}

}  // namespace
}  // namespace game::testing
