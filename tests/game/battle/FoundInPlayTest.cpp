// Faults found by playing the battle as a new player would: each case is what a player did and
// what the table must do.
#include "game/battle/BattleFixture.h"
#include "game/specials/CombinationCard.h"
#include "game/scripting/SceneQuery.h"
#include "game/battle/FolderEffects.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/CellCards.h"
#include "game/battle/BattleCardDescription.h"
#include "game/scenes/BattleTemplates.h"
#include "game/scenes/UiKit.h"

namespace game::testing {
namespace {

using FoundInPlay = BattleFixture;

TEST_F(FoundInPlay, AHeroDieDroppedOnAnEnemyCardDoesNothing) {
  Open("Knight", "Goblin");
  // The enemy's cards lie above the screen during the hero's turn; the player flips to read them.
  parts.battle->btnLookEnemyCard->Click();
  Run(3.0);
  ASSERT_TRUE(parts.lookTable->ShowingEnemy());
  std::vector<ActivationCards*> enemyCards;
  for (const auto& child : parts.cards->node()->Children())
    if (auto* card = child->GetComponent<ActivationCards>(); card && !card->IsHeroCard()) enemyCards.push_back(card);
  ASSERT_FALSE(enemyCards.empty());
  const int heroHp = records.dataHero.HP;
  auto dice = HeroDice();
  ASSERT_FALSE(dice.empty());
  for (auto* die : dice)
    for (auto* card : enemyCards) EXPECT_FALSE(card->cell->AcceptDie(*die));
  Run(2.0);
  EXPECT_EQ(records.dataHero.HP, heroHp);
  EXPECT_EQ(HeroDice().size(), dice.size());
}

TEST_F(FoundInPlay, TheFlipAnswersAfterEveryEnemyTurn) {
  Open("Knight", "Goblin");
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(PlayEnemyTurn()) << "turn " << turn;
    Run(1.0);
    ASSERT_TRUE(parts.battle->btnLookEnemyCard->Click()) << "turn " << turn;
    Run(3.0);
    EXPECT_TRUE(parts.lookTable->ShowingEnemy()) << "turn " << turn;
    ASSERT_TRUE(parts.battle->btnLookEnemyCard->Click()) << "turn " << turn;
    Run(3.0);
    EXPECT_FALSE(parts.lookTable->ShowingEnemy()) << "turn " << turn;
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The player swipes the row left until the hero's default card is in view and plays a die on it.
TEST_F(FoundInPlay, TheRowSwipesToTheDefaultCardAndADieIsPlayedOnIt) {
  struct Case {
    const char* hero;
    std::vector<std::string> cards;  // empty: the hero's start table
  };
  const Case cases[] = {
      {"Knight", {}},
      {"Sharper", {}},
      {"Enchantress", {}},
      {"Knight", {"Sword", "Wooden Shield", "Dagger", "Sword", "Wooden Shield"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " with " + std::to_string(c.cards.size()) + " cards");
    rt.LoadSceneNow("Work");
    Open(c.hero, "Orc Warlord", c.cards, 4.0);
    engine::EventSystem events(rt);
    const engine::Vec2 half{540.f, 960.f};
    if (engine::Node* book = parts.cards->node()->Find("SpesialTable")) {
      // The Enchantress's spell book lies on the row's last page, where the default card stands.
      for (int swipe = 0; swipe < 3 && book->WorldPosition().x > 1.f; ++swipe) {
        events.Drag(half + engine::Vec2{400.f, 0.f}, half + engine::Vec2{-400.f, 0.f}, 12);
        Run(2.5);
      }
      EXPECT_NEAR(book->WorldPosition().x, 0.f, 1.f);
      continue;
    }
    engine::Node* defaultCard = parts.cards->node()->Find("_DefaultCard(Clone)");
    ASSERT_NE(defaultCard, nullptr);
    auto onScreen = [&](engine::Node* card) {
      const float x = card->WorldPosition().x;
      return x - layout::kHeroCardSize.x * 0.5f >= -540.f && x + layout::kHeroCardSize.x * 0.5f <= 540.f;
    };
    for (int swipe = 0; swipe < 3 && !onScreen(defaultCard); ++swipe) {
      events.Drag(half + engine::Vec2{400.f, 0.f}, half + engine::Vec2{-400.f, 0.f}, 12);
      Run(2.5);
    }
    ASSERT_TRUE(onScreen(defaultCard)) << "row at " << parts.cards->node()->transform.position.x;
    auto* activation = defaultCard->GetComponent<ActivationCards>();
    if (auto* combination = defaultCard->GetComponent<CombinationCard>()) {
      // The Sharper's combination card takes the die into its first cell.
      auto dice = HeroDice();
      ASSERT_FALSE(dice.empty());
      events.Drag(dice[0]->node()->WorldPosition() + half, defaultCard->WorldPosition() + half, 6);
      EXPECT_EQ(combination->CountActivCell(), 1);
      continue;
    }
    auto dice = HeroDice();
    ASSERT_FALSE(dice.empty());
    DragDropForBattle* die = nullptr;
    for (auto* d : dice)
      if (CellCards::CheckDice(d->numberDicey, activation->maxDicey, activation->minDicey,
                               static_cast<int>(activation->typeCell)))
        die = d;
    if (!die) {  // the roll did not fit: give the player a die that does
      parts.dicey->ClearDicey();
      die = Die(activation->minDicey);
      Run(1.6);
    }
    events.Drag(die->node()->WorldPosition() + half, activation->rectCell->WorldPosition() + half, 6);
    EXPECT_TRUE(activation->IsBusy());
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Frame by frame, through the opening, a flip, a played card and an enemy turn, the End-of-turn
// control looks ready exactly when a tap on it is taken.
TEST_F(FoundInPlay, EndOfTurnLooksReadyExactlyWhileItTakesTaps) {
  Prepare("Knight", "Goblin");
  Build();
  parts.window->SetActive(true);
  engine::Button* endTurn = parts.battle->btnEndOfTurn.Get();
  auto* group = endTurn->node()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  auto looksReady = [group] { return group->alpha > 0.5f; };  // refused controls rest half faded
  int mismatches = 0, readyFrames = 0;
  auto watch = [&](double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      rt.RunFor(1.0 / 60.0);
      if (looksReady() != endTurn->IsInteractable()) ++mismatches;
      if (looksReady()) ++readyFrames;
    }
  };
  watch(5.0);
  parts.battle->btnLookEnemyCard->Click();
  watch(4.0);
  parts.battle->btnLookEnemyCard->Click();
  watch(4.0);
  ASSERT_TRUE(PressEndOfTurn());
  watch(30.0);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(readyFrames, 60);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A script's "Card_0" is the card a person could touch there: the hero's on screen, not the
// enemy's of the same name resting above the screen, whatever their order in the tree; a side
// prefix picks either.
TEST_F(FoundInPlay, ScriptTargetsResolveToWhatIsOnScreenAndSidePathsPickTheSide) {
  Open("Knight", "Goblin");
  engine::Node* heroCard = TableCard("Card_0");
  ASSERT_NE(heroCard, nullptr);
  engine::Node* enemyCard = nullptr;
  for (const auto& card : parts.cards->EnemyCards)
    if (card && card->Name() == "Card_0") enemyCard = card.Get();
  ASSERT_NE(enemyCard, nullptr);
  heroCard->SetAsLastSibling();  // as after a played card comes back to the row
  EXPECT_EQ(scripting::FindNode(rt, "Card_0"), heroCard);
  EXPECT_EQ(scripting::FindNode(rt, "Card_0/Cell"), heroCard->Find("Cell"));
  EXPECT_EQ(scripting::FindNode(rt, "Hero/Card_0"), heroCard);
  EXPECT_EQ(scripting::FindNode(rt, "Enemy/Card_0"), enemyCard);
  EXPECT_EQ(scripting::FindNode(rt, "Enemy/Card_0/Cell"), enemyCard->Find("Cell"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(FoundInPlay, TheReadyMarkerFadesOutWhenTheAbilityFires) {
  Open("Knight", "Rat", {}, 0.5);
  for (int point = 0; point < 11; ++point) parts.uiCounter->BarAdility(1);
  engine::Ref<engine::Node> marker = parts.uiCounter->pacticle;
  ASSERT_TRUE(marker && marker->ActiveSelf());
  parts.uiCounter->StartAdility();
  Run(0.2);
  ASSERT_TRUE(marker->ActiveSelf()) << "it fades rather than vanishing";
  const float alpha = engine::ComputeGroupState(*marker).alpha;
  EXPECT_LT(alpha, 1.f);
  EXPECT_GT(alpha, 0.f);
  Run(0.6);
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_FLOAT_EQ(marker->GetComponent<engine::CanvasGroup>()->alpha, 1.f) << "ready for the next charge";
}

TEST_F(FoundInPlay, AnEffectRecordNamesItsIconWhileItLasts) {
  Open("Knight", "Rat", {}, 0.5);
  parts.effects->Effect_Defense(5, true);
  Run(2.0);
  FolderEffects* heroFolder = parts.effects->Folder(true);
  AssetEffect* record = heroFolder->Get(EffectKind::Defense);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->objEffect().IsSet());
  EXPECT_EQ(heroFolder->IconOf(record->objEffect()), heroFolder->Icon(EffectKind::Defense));
  parts.uiCounter->UpdateHP_Hero(9, true);  // the defence is used up
  EXPECT_FALSE(record->objEffect().IsSet());
}

TEST_F(FoundInPlay, APlayedCardComingBackBringsTheWholeTableToTheFrontInItsOrder) {
  Open("Knight", "Orc Warlord", {"Sword", "Sword", "Wooden Shield"});
  ActivationCards* card = Activation("Card_0");
  ASSERT_NE(card, nullptr);
  card->CountLifeCard = 1;  // it comes back after its flight
  ASSERT_TRUE(DropOn(*HeroDice()[0], *card));
  Run(5.0);
  ASSERT_FALSE(card->IsBusy());
  std::vector<engine::Node*> expected;
  for (const auto& c : parts.cards->HeroCards)
    if (c) expected.push_back(c.Get());
  if (parts.cards->ObjDefaultCards()) expected.push_back(parts.cards->ObjDefaultCards());
  for (const auto& c : parts.cards->EnemyCards)
    if (c) expected.push_back(c.Get());
  std::vector<engine::Node*> order;
  for (const auto& child : parts.cards->node()->Children())
    if (std::find(expected.begin(), expected.end(), child.get()) != expected.end()) order.push_back(child.get());
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(FoundInPlay, ALostQuickBattleEndsNoRunButALostBattleOfARunDoes) {
  auto lossText = [](const BattleWindowParts& window) {
    return window.window->Find("Panel_EndBattle_EnemyWin")->Find("Box")->Find("Text")->GetComponent<engine::Text>()->text;
  };
  Prepare("Knight", "Rat");
  Build();  // a run under way: the battle has a run save to clear
  EXPECT_NE(lossText(parts).find("run is over"), std::string::npos);

  auto quickEnv = std::make_shared<BattleEnvironment>(
      BattleEnvironment{records, content, random, prefs, localization, audio, folder});
  const BattleWindowParts quick = BuildBattleWindow(*rt.CreateRoot("QuickBattle"), quickEnv);
  EXPECT_EQ(lossText(quick).find("run is over"), std::string::npos);
  EXPECT_FALSE(lossText(quick).empty());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Every blow answers on screen: what it took, what a defence or a dodge saved, what healed.
TEST_F(FoundInPlay, BlowsFloatTheirNumbersAndABeatenEnemyFallsAndFades) {
  Open("Knight", "Orc Warlord", {}, 2.0);
  BattleFeedback* feedback = parts.uiCounter->feedback.Get();
  ASSERT_NE(feedback, nullptr);
  auto floating = [&] { return feedback->Floating(); };
  auto has = [&](const std::string& text) {
    const auto now = floating();
    return std::find(now.begin(), now.end(), text) != now.end();
  };
  parts.uiCounter->UpdateHP_Enemy(4, true);
  EXPECT_TRUE(has("-4"));
  parts.effects->Effect_Defense(3, true);
  Run(1.5);
  parts.uiCounter->UpdateHP_Hero(5, true);
  EXPECT_TRUE(has("blocked 3"));
  EXPECT_TRUE(has("-2"));
  parts.uiCounter->RectoreHealth(true, 1);
  EXPECT_TRUE(has("+1"));
  Run(static_cast<double>(BattleFeedback::kRiseSeconds) + 0.2);
  EXPECT_TRUE(floating().empty()) << "the numbers float away";

  engine::Ref<engine::Image> figure = parts.battle->enemyPicture;
  const engine::Vec2 home = figure->node()->transform.position;
  parts.uiCounter->UpdateHP_Enemy(records.dataEnemy._hp, true);
  Run(1.5);
  EXPECT_LT(figure->color.a, 0.05f);
  EXPECT_LT(figure->node()->transform.position.y, home.y);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A die the slot's rule turns away: the slot says so at once, and the die flies home later.
TEST_F(FoundInPlay, ARefusedDieMakesTheSlotFlashShakeAndNameItsRule) {
  // Fireball takes 1-5 odd (the Knight's table: the Enchantress's first card lives in her spell book).
  Open("Knight", "Orc Warlord", {"Fireball"}, 2.0);
  ActivationCards* fireball = Activation("Card_0");
  ASSERT_NE(fireball, nullptr);
  parts.dicey->ClearDicey();
  DragDropForBattle* die = Die(2);
  Run(1.6);
  CellCards* cell = fireball->cell.Get();
  const engine::Vec2 home = cell->node()->transform.position;
  EXPECT_FALSE(DropOn(*die, *fireball));
  EXPECT_TRUE(cell->Refusing());
  ASSERT_TRUE(cell->refusalLabel);
  EXPECT_TRUE(cell->refusalLabel->node()->ActiveInHierarchy());
  EXPECT_EQ(cell->refusalLabel->text, "needs 1-5 odd");
  Run(0.1);
  EXPECT_NE(cell->node()->transform.position, home) << "it shakes";
  Run(static_cast<double>(CellCards::kRefusalSeconds));
  EXPECT_FALSE(cell->Refusing());
  EXPECT_EQ(cell->node()->transform.position, home);
  EXPECT_FALSE(cell->refusalLabel->node()->ActiveInHierarchy());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Cards say what they do: a short rules line on the hero's cards, and a tap on any card of the
// table (the enemy's too) opens its description; a tap anywhere closes it.
TEST_F(FoundInPlay, CardsSayWhatTheyDoAndATapOpensTheirDescription) {
  Open("Knight", "Goblin", {"Fireball", "Arcane Shield", "Frost Bolt"});
  engine::EventSystem events(rt);
  const engine::Vec2 half{540.f, 960.f};
  ActivationCards* fireball = Activation("Card_0");
  ASSERT_NE(fireball, nullptr);
  auto* rules = fireball->node()->Find("Rules");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->GetComponent<engine::Text>()->text, "Deal damage equal to the die +1.")
      << "the plaque already says which dice it takes";

  auto* access = rt.FindWithTag(AccessObjects::kTag)->GetComponent<AccessObjects>();
  BattleCardDescription* description = access->cardDescriptions.Get();
  ASSERT_NE(description, nullptr);
  EXPECT_FALSE(description->Showing());
  const engine::Vec2 name = fireball->node()->Find("Name")->WorldPosition() + half;
  events.Process(engine::PointerInput::Down(0, name));
  events.Process(engine::PointerInput::Up(0, name));
  ASSERT_TRUE(description->Showing());
  EXPECT_EQ(description->ShownCard(), "Fireball");
  EXPECT_EQ(description->rule->text, "Takes: 1 3 5");
  EXPECT_EQ(description->description->text, "Odd dice. Deal damage equal to the die +1.");
  events.Process(engine::PointerInput::Down(0, half));
  events.Process(engine::PointerInput::Up(0, half));
  EXPECT_FALSE(description->Showing());

  // The enemy's cards, shown by the flip, open theirs.
  parts.battle->btnLookEnemyCard->Click();
  Run(3.0);
  engine::Node* enemyCard = parts.cards->EnemyCards.front().Get();
  const engine::Vec2 at = enemyCard->Find("Name")->WorldPosition() + half;
  events.Process(engine::PointerInput::Down(0, at));
  events.Process(engine::PointerInput::Up(0, at));
  ASSERT_TRUE(description->Showing());
  EXPECT_EQ(description->ShownCard(), enemyCard->GetComponent<ActivationCards>()->Pattern().name);
}

TEST(CardWords, TitlesShrinkSoNoWordBreaksAndRulesLinesStayShort) {
  EXPECT_FLOAT_EQ(ui::FontForWords("Sword", 188.f, 31.f, 24.f), 31.f);
  const float font = ui::FontForWords("Combination", 210.f, 31.f, 24.f);
  EXPECT_LT(font, 31.f);
  EXPECT_LE(11.f * 0.72f * font, 210.f + 0.01f);
  EXPECT_FLOAT_EQ(ui::FontForWords("Extraordinarily", 100.f, 31.f, 24.f), 24.f) << "never below the minimum";
  engine::LocalizationTable words{"en"};
  words.AddFromJson(R"({"Card/Descr_Long": {"en": "Dice 1-3. Deal damage equal to the die and set every enemy die on fire at once."}})");
  const std::string line = RulesLine(words, "Long");
  EXPECT_EQ(line.rfind("Deal damage", 0), 0u);
  EXPECT_LE(line.size(), 40u);
  EXPECT_TRUE(line.ends_with("..."));
  EXPECT_EQ(RulesLine(words, "Unknown"), "");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(FoundInPlay, TheAbilitySaysWhatItDidAndALockedDieExplainsItself) {
  Open("Sharper", "Rat", {}, 4.0);
  for (int point = 0; point < 12; ++point) parts.uiCounter->BarAdility(1);
  ASSERT_TRUE(parts.uiCounter->activAbility);
  parts.uiCounter->StartAdility();
  const auto words = parts.uiCounter->feedback->Floating();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].rfind("Every die shows ", 0), 0u) << words[0];

  engine::EventSystem events(rt);
  Run(2.0);  // the rerolled dice settle and take the pointer
  DragDropForBattle* die = HeroDice().front();
  DragDropForBattle::SetMark(die->Lock, true);
  die->SetEnabled(false);  // a locked die takes no drag
  const engine::Vec2 at = die->node()->WorldPosition() + engine::Vec2{540.f, 960.f};
  events.Process(engine::PointerInput::Down(0, at));
  events.Process(engine::PointerInput::Up(0, at));
  ASSERT_TRUE(parts.effects->descriptions_Effect_obj->ActiveSelf());
  EXPECT_EQ(parts.effects->descriptions_Effect_text->text, localization.Get("Effect/Lock"));
}

}  // namespace
}  // namespace game::testing
