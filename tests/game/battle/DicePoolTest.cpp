// The dice pool and the drag of a die: slots, spawn-time marks, fixed spawns, the slot rule,
// the burning die's cost, the drag bounds and the 7-second return, and drops that must change
// nothing.
#include "game/battle/BattleFixture.h"

namespace game::testing {
namespace {

using DicePool = BattleFixture;

// Checks how dice are spawned, marked, dragged and dropped by driving a battle built by the
// fixture. A test adds dice with Die or SpawnDiceyHero, lets time pass with Run, then moves a die
// through its drag handlers, DropOn or a simulated pointer. Effects meant to mark a die have to be
// in place before it spawns. Results are read back from the shared records, the effect counters
// and node positions, so health or position is saved just before the step under test.
TEST_F(DicePool, AFullPoolDropsFurtherDiceAndNamesCarryTheSlot) {
  Open("Knight", "Rat", {}, 0.5);
  for (int i = 0; i < 6; ++i) ASSERT_NE(Die(3), nullptr);
  EXPECT_EQ(Die(3), nullptr);
  EXPECT_EQ(parts.dicey->Dice().size(), 6u);
  for (auto* die : parts.dicey->Dice()) EXPECT_EQ(die->node()->Name(), "Dicey_" + std::to_string(die->Slot()));
  parts.dicey->ClearDicey();
  Run(0.1);
  EXPECT_TRUE(parts.dicey->Dice().empty());
  EXPECT_NE(Die(2), nullptr) << "slots are free again";
}

TEST_F(DicePool, FixedSpawnGivesEveryDieTheValueAtOnceWithoutAFreezeStep) {
  Open("Knight", "Rat", {}, 2.5);
  parts.dicey->ClearDicey();
  parts.effects->Event_FixedSpawnDice(4, true);
  // Two Freeze points are laid on purpose: a normal spawn could use them up, so finding both still
  // there after the run shows that the fixed spawn skipped that step.
  parts.effects->Effect_Freeze(2, true);
  parts.dicey->SpawnDiceyHero();
  auto dice = HeroDice();
  ASSERT_EQ(dice.size(), static_cast<std::size_t>(records.dataHero.NumberDicey));
  for (auto* die : dice) EXPECT_EQ(die->numberDicey, 4);
  EXPECT_FALSE(parts.effects->Has(EffectKind::FixedSpawnDice, true));
  // The wait gives any delayed change time to happen, so the value 4 is checked as lasting and not
  // just as the first one shown.
  Run(2.0);
  EXPECT_EQ(parts.effects->Count(EffectKind::Freeze, true), 2) << "no Freeze step after a fixed spawn";
  for (auto* die : HeroDice()) EXPECT_EQ(die->numberDicey, 4);
}

TEST_F(DicePool, BlindIsCountedDownToTheDiceCountThenOnePerDie) {
  Open("Knight", "Rat", {}, 2.5);
  parts.dicey->ClearDicey();
  records.dataHero.NumberDicey = 3;
  parts.effects->Effect_Blind(5, true);
  parts.dicey->SpawnDiceyHero();
  EXPECT_EQ(parts.effects->Count(EffectKind::Blind, true), 2) << "5 lowered to 3, then 1 for the first die";
  // The remaining dice appear during this run and take one Blind each: 2 left after the first die,
  // then 1, then 0, which is why the effect is gone at the end.
  Run(1.5);
  ASSERT_EQ(HeroDice().size(), 3u);
  for (auto* die : HeroDice()) EXPECT_TRUE(DragDropForBattle::MarkOn(die->Blind));
  EXPECT_FALSE(parts.effects->Has(EffectKind::Blind, true));
}

TEST_F(DicePool, LockedDiceCannotBeDragged) {
  Open("Knight", "Rat", {}, 0.5);
  // The lock is applied before the die exists because the mark is given at spawn.
  parts.effects->Effect_Lock(1, true);
  DragDropForBattle* die = Die(5);
  Run(1.5);
  // Read after the die has come to rest; otherwise its own spawn movement could be mistaken for a
  // drag.
  const engine::Vec2 at = die->node()->transform.position;
  die->OnBeginDrag({0, {}, {100.f, 100.f}, die->node()});
  die->OnDrag({0, {}, {100.f, 100.f}, die->node()});
  EXPECT_EQ(die->node()->transform.position, at);
  EXPECT_TRUE(DragDropForBattle::MarkOn(die->Lock));
}

TEST_F(DicePool, SlotRules) {
  struct Case { int value, max, min, type; bool accepted; };
  const Case cases[] = {
      {3, 6, 1, 1, false},  // odd on an even slot
      {3, 6, 4, 0, false},  // below the range
      {6, 6, 1, 0, true},   // any value in range
      {4, 6, 1, 1, true},  {5, 6, 1, 2, true}, {4, 6, 1, 2, false},
      {6, 5, 1, 0, false},  // above the range
      {3, 6, 1, 3, false},  // an unknown class takes nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellCards::CheckDice(c.value, c.max, c.min, c.type), c.accepted)
        << c.value << " in " << c.min << ".." << c.max << " class " << c.type;
}

TEST_F(DicePool, ABurningDieCostsTwoHealthEvenWhenDroppedNowhereAndADodgeAbsorbsIt) {
  Open("Knight", "Rat", {}, 0.5);
  DragDropForBattle* die = Die(2);
  Run(1.5);
  // The mark is set by hand, so the cost is tested without depending on how fire reaches a die.
  DragDropForBattle::SetMark(die->Fire, true);
  const int hp = records.dataHero.HP;
  BattlePointer pointer{0, {}, {10.f, 10.f}, die->node()};
  die->OnBeginDrag(pointer);
  die->OnEndDrag(pointer);
  EXPECT_EQ(records.dataHero.HP, hp - 2);
  EXPECT_FALSE(DragDropForBattle::MarkOn(die->Fire));

  DragDropForBattle::SetMark(die->Fire, true);
  parts.effects->Effect_Dodges(1, true);
  die->OnBeginDrag(pointer);
  die->OnEndDrag(pointer);
  // Still hp - 2, not hp - 4: the second burn is paid by the single dodge, which is used up.
  EXPECT_EQ(records.dataHero.HP, hp - 2);
  EXPECT_FALSE(parts.effects->Has(EffectKind::Dodges, true));
}

TEST_F(DicePool, DragStaysOnTheCanvasAndAReleasedDieFliesBackAfterSevenSeconds) {
  Open("Knight", "Rat", {}, 0.5);
  DragDropForBattle* die = Die(2);
  Run(1.5);
  const engine::Vec2 slot = parts.dicey->PositionDiceyHero[static_cast<std::size_t>(die->Slot())];
  ASSERT_EQ(die->node()->transform.position, slot);
  BattlePointer pointer{0, {}, {5000.f, 5000.f}, die->node()};
  die->OnBeginDrag(pointer);
  die->OnDrag(pointer);
  // Positions are measured from the centre of a 1080 by 1920 canvas, so a pointer at 5000, 5000 is
  // held at the corner 540, 960. While dragging, the die's centre may reach the edge; only the
  // release pulls it in by half its size.
  EXPECT_EQ(die->node()->transform.position, (engine::Vec2{540.f, 960.f}));
  die->OnEndDrag(pointer);  // let go in the corner: it comes back wholly into view
  const engine::Vec2 half = layout::kDieSize * 0.5f;
  EXPECT_EQ(die->node()->transform.position, (engine::Vec2{540.f - half.x, 960.f - half.y}));
  // No time runs between the two gestures, so the wait measured below counts from this second
  // release.
  die->OnBeginDrag(pointer);
  die->OnDrag({0, {}, {-300.f, -500.f}, die->node()});
  die->OnEndDrag(pointer);
  const engine::Vec2 released = die->node()->transform.position;
  Run(6.9);
  EXPECT_EQ(die->node()->transform.position, released);
  // 6.9 + 1.3 = 8.2 seconds in total, which covers the 7-second wait and the flight back.
  Run(1.3);
  EXPECT_NEAR(die->node()->transform.position.x, slot.x, 0.01f);
  EXPECT_NEAR(die->node()->transform.position.y, slot.y, 0.01f);
}

TEST_F(DicePool, ADragSoundThatRepeatsTheLastIsDrawnAgainOnce) {
  Open("Knight", "Rat", {}, 0.5);
  DragDropForBattle* die = Die(2);
  int repeats = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    const int before = die->soundsIndxOld;
    die->PlayDragSound();
    if (die->soundsIndxNew == before) ++repeats;
    ASSERT_GE(die->soundsIndxNew, 0);
    ASSERT_LT(die->soundsIndxNew, 8);
  }
  // A repeat needs both draws to hit the last sound: about one in 64, never one in 8.
  EXPECT_GT(repeats, draws / 64 / 3);
  // With 4000 draws the integer bounds are 20 and 186 around an expected 62. A single draw without
  // the retry would repeat about 500 times, and a rule that forbids repeats would give 0, so both
  // fall outside.
  EXPECT_LT(repeats, draws / 64 * 3);
}

TEST_F(DicePool, DropsThatMustChangeNothing) {
  Open("Knight", "Goblin", {"Sword", "Wooden Shield"});
  ActivationCards* sword = Activation("Card_0");
  ASSERT_NE(sword, nullptr);
  // Counted before two dice are added below: one is spent on the sword and the other is refused,
  // leaving dice + 1.
  const std::size_t dice = parts.dicey->Dice().size();

  // Something that is not a die.
  engine::Node* stranger = parts.window->CreateChild("Stranger");
  EXPECT_NO_THROW(sword->cell->OnDrop({0, {}, {}, stranger}));
  EXPECT_NO_THROW(sword->cell->OnDrop({0, {}, {}, nullptr}));
  EXPECT_FALSE(sword->cell->isDisey);

  // An occupied slot.
  sword->cell->isDisey = true;
  // The flag alone makes the slot count as occupied; no die has to lie in it.
  DragDropForBattle* first = HeroDice().at(0);
  EXPECT_FALSE(DropOn(*first, *sword));
  sword->cell->isDisey = false;

  // A drop while the card is in flight.
  DragDropForBattle* a = Die(1);
  DragDropForBattle* b = Die(2);
  Run(1.5);
  ASSERT_TRUE(DropOn(*a, *sword));
  // Long enough for the flight to be under way, but short enough that the card has not landed.
  Run(0.1);
  ASSERT_TRUE(sword->IsBusy());
  sword->cell->isDisey = false;  // even with the slot free, a flying card takes nothing
  EXPECT_FALSE(DropOn(*b, *sword));
  // A refused die must stay a child of the dice node; a changed parent would mean the card had
  // half taken it.
  EXPECT_EQ(b->node()->Parent(), parts.dicey->node());
  EXPECT_EQ(parts.dicey->Dice().size(), dice + 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(DicePool, APointerDragCarriesADieOntoACardSlot) {
  Open("Knight", "Orc Warlord", {"Sword", "Wooden Shield"}, 2.0);
  engine::EventSystem events(rt);
  parts.dicey->ClearDicey();
  DragDropForBattle* die = Die(5);
  Run(1.6);
  // World positions start at the canvas centre while the pointer counts from a corner, so half the
  // canvas is added to convert between them.
  const engine::Vec2 half{540.f, 960.f};
  ActivationCards* sword = Activation("Card_0");
  const engine::Vec2 from = die->node()->WorldPosition() + half;
  const engine::Vec2 to = sword->rectCell->WorldPosition() + half;
  const int hp = records.dataEnemy._hp;
  // Unlike DropOn, this goes through the event system, so the die and the slot must be found under
  // the pointer. Six is the number of steps in the movement.
  events.Drag(from, to, 6);
  EXPECT_TRUE(sword->IsBusy());
  Run(2.0);
  // The sword deals the value of the die, here 5, once its flight has ended.
  EXPECT_EQ(records.dataEnemy._hp, hp - 5);

  // Released over nothing: the die stays, then flies home.
  DragDropForBattle* other = Die(3);
  Run(1.6);
  const engine::Vec2 start = other->node()->transform.position;
  events.Drag(other->node()->WorldPosition() + half, half + engine::Vec2{0.f, 700.f}, 6);
  EXPECT_NE(other->node()->transform.position, start);
  // Covers the 7-second wait plus the flight home.
  Run(8.5);
  EXPECT_NEAR(other->node()->transform.position.y, start.y, 0.01f);
}

}  // namespace
}  // namespace game::testing
