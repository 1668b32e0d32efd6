/*
 * Plays the enemy's turn as a chain of timed routines. EnemyAttack locks End of turn and starts
 * Attack, which picks a move, scrolls the card into view, glides the die into it and raises the
 * slot's event, over and over until EndAttack hands the table back to the hero. Cards and dice are
 * copied into plain rule data for the choice, and the answer comes back as indexes into the same
 * lists. The battle can end or a node can vanish during a wait, so both are tested again before
 * play goes on.
 */
#include "game/battle/AttackEnemy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Battle.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "engine/ui/Animator.h"
#include "game/battle/UICounter.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/Cards.h"
#include "game/battle/CellCards.h"
#include "game/battle/ScrollCards.h"
#include "game/battle/TakeDataCards.h"
#include "game/data/AssetEffect.h"
#include "game/rules/EffectProcedures.h"
#include "game/rules/EnemySearch.h"
#include "game/core/GameContext.h"

namespace game {

namespace turn = rules::enemy_turn;

namespace {

constexpr float kHalfTableWidth = 540.f;

rules::TableCard AsTableCard(const ActivationCards& card) {
  rules::TableCard t;
  t.minDicey = card.minDicey;
  t.maxDicey = card.maxDicey;
  t.typeCell = card.typeCell;
  t.CountLifeCard = card.CountLifeCard;
  t.MinWorthCard = card.MinWorthCard;
  // A card flagged as a counter but without a counter asset is passed on as an ordinary card,
  // since its counter values would not be filled in.
  t.isCardCounter = card.isCardCounter && card.assetCounter;
  if (card.assetCounter) t.counter = {card.assetCounter->countEffect(), card.assetCounter->MaxValue()};
  t.isDefault = card.IsDefaultCard();
  t.x = card.node()->transform.position.x;
  return t;
}

rules::Die AsRuleDie(const DragDropForBattle& die) {
  rules::Die d;
  d.value = die.numberDicey;
  d.slot = die.Slot();
  d.marks.fire = DragDropForBattle::MarkOn(die.Fire);
  return d;
}

}  // namespace

// A second call during a running turn is ignored. Poison is applied before the routine starts, so
// the first TurnStops sees its result before any card is played.
void AttackEnemy::EnemyAttack() {
  if (attacking_) return;
  attacking_ = true;
  stats_ = {};
  if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = false;
  if (battle) battle->EffectPoison(false);
  StartRoutine(Attack(), "Enemy.Attack");
}

// Having no battle counts as stopped.
bool AttackEnemy::TurnStops() const {
  if (!battle || battle->Ended()) return true;
  return rules::EnemyTurnStops(env_->records.dataEnemy._hp, env_->records.dataHero.HP);
}

// Gives the enemy cards that can still be played, leaving out those being destroyed, inactive
// nodes, the scroll panel and hero cards. The order matters, because move.card is an index into
// this list.
std::vector<ActivationCards*> AttackEnemy::CardsInArea() const {
  std::vector<ActivationCards*> out;
  engine::Node* area = cards ? cards->_container.Get() : nullptr;
  if (!area) return out;
  for (const auto& child : area->Children()) {
    if (child->DestroyRequested() || !child->ActiveSelf() || child->Name() == "PanelForScrollView(Clone)") continue;
    auto* card = child->GetComponent<ActivationCards>();
    if (card && !card->IsHeroCard()) out.push_back(card);
  }
  return out;
}

bool AttackEnemy::CheckPosCard(const ActivationCards& card) const {
  const engine::Node* node = card.node();
  const float x = node->transform.position.x;
  if (rules::CheckPosCard(x)) return true;
  // The table shows every enemy column at once: a card wholly on screen is in view.
  const float areaX = node->Parent() ? node->Parent()->transform.position.x : 0.f;
  // The whole width must fit: with the area at 0, a card 300 wide is in view up to x 390, as 390 +
  // 150 = 540.
  return std::fabs(areaX + x) + node->transform.size.x * 0.5f <= kHalfTableWidth;
}

// All cards shift by the same distance, so their spacing stays. A card left of the pivot brings
// the row to the right, any other to the left.
void AttackEnemy::DynamicCards(const ActivationCards& card, const std::vector<ActivationCards*>& allCards) {
  const float delta = card.node()->transform.position.x < turn::kScrollPivotX ? turn::kScrollDistance
                                                                              : -turn::kScrollDistance;
  for (ActivationCards* each : allCards)
    StartRoutine(MovCard(each->node(), each->node()->transform.position.x + delta), "Enemy.MovCard");
  ++stats_.scrolls;
}

// Each frame covers a share k of the distance still left, so the loop may stop short; the last
// line puts the card exactly on its target.
engine::Routine AttackEnemy::MovCard(engine::Ref<engine::Node> card, float targetX) {
  float t = 0.f;
  while (card && t < turn::kCardGlideSeconds) {
    t += runtime().time.deltaTime;
    const float k = std::clamp(speedCard.Evaluate(t / turn::kCardGlideSeconds), 0.f, 1.f);
    card->transform.position.x += (targetX - card->transform.position.x) * k;
    co_await engine::NextFrame();
  }
  if (card) card->transform.position.x = targetX;
}

engine::Routine AttackEnemy::Attack() {
  // However the turn ends (handed back, stopped, or the window closed), it is over.
  struct TurnOver {
    bool& attacking;
    ~TurnOver() { attacking = false; }
  } over{attacking_};
  float delay = turn::kFirstStepDelay;
  std::set<std::vector<int>> diceSeen;  // the dice held this turn, as sorted values
  const auto diceValues = [this] {
    std::vector<int> values;
    if (dicey)
      for (const DragDropForBattle* die : dicey->Dice()) values.push_back(die->numberDicey);
    // Sorting makes 2, 5 and 5, 2 the same hand, so a mere change of slots is not taken for
    // progress.
    std::sort(values.begin(), values.end());
    return values;
  };
  bool lastGaveDice = false;  // the last card played gives dice back
  for (;;) {
    co_await engine::Wait(delay);
    delay = turn::kNextStepDelay;
    if (TurnStops()) break;
    // Dice the enemy already held this turn, right after a card that gives dice back: that card
    // only turns dice round in a circle, so the turn ends (as it does after kMaxPlaysPerTurn).
    const bool circle = !diceSeen.insert(diceValues()).second && lastGaveDice;
    if (circle || stats_.plays >= turn::kMaxPlaysPerTurn) {
      co_await EndAttack();
      co_return;
    }
    ++stats_.steps;
    // Both lists and their rule copies are built without a wait between them, which keeps the
    // indexes in the move valid.
    const std::vector<ActivationCards*> area = CardsInArea();
    const std::vector<DragDropForBattle*> dice = dicey ? dicey->Dice() : std::vector<DragDropForBattle*>{};
    std::vector<rules::TableCard> table;
    for (const ActivationCards* card : area) table.push_back(AsTableCard(*card));
    std::vector<rules::Die> ruleDice;
    for (const DragDropForBattle* die : dice) ruleDice.push_back(AsRuleDie(*die));
    const rules::EnemyMove move = rules::ChooseEnemyMove(table, ruleDice, env_->random);
    if (move.choice != rules::EnemyChoice::Play) {
      co_await EndAttack();
      co_return;
    }
    // References are held from here on because the card or the die may be destroyed during the
    // waits below, and a plain pointer would not show it.
    engine::Ref<ActivationCards> card = area[move.card];
    engine::Ref<DragDropForBattle> die = dice[move.die];
    // A quick move frees the die's slot before any scrolling; for other moves this waits for
    // MovDice.
    if (move.quick && dicey) dicey->FreeSlot(die->Slot());
    if (move.quick) ++stats_.quickPlays;

    // Bring the card into view: at most two scrolls, only with three cards or more.
    for (int scroll = 0; scroll < turn::kMaxScrolls && static_cast<int>(area.size()) >= turn::kMinCardsToScroll;
         ++scroll) {
      if (!card || CheckPosCard(*card)) break;
      DynamicCards(*card, area);
      co_await engine::Wait(turn::kScrollWait);
    }
    if (!card || !die) break;
    if (!MovDice(*card, *die)) break;
    co_await engine::Wait(turn::kDieMoveWait);
    if (TurnStops() || !card) break;
    // A quick move plays the value the rules chose. Otherwise the die's value is read now, after
    // the glide, with the chosen one as a fallback if the die is gone.
    ActivationCardsWith(*card, die.Get(), move.quick || !die ? move.value : die->numberDicey);
    co_await engine::Wait(turn::kActivationWait);

    // Counted after the activation wait, so dice given back and cards used up by then are
    // included. A destroyed card counts as having no life left.
    const int diceLeft = dicey ? static_cast<int>(dicey->Dice().size()) : 0;
    const int cardsLeft = static_cast<int>(CardsInArea().size());
    const int life = card ? card->CountLifeCard : 0;
    lastGaveDice = card && rules::GivesDiceBack(card->Pattern());
    if (rules::ContinueOrEnd(diceLeft, cardsLeft, life) == rules::AfterPlay::EndTurn) {
      co_await EndAttack();
      co_return;
    }
  }
}

// BurnOnUse works on a copy of the die, so the mark on the real one has to be switched off here.
// True means the die burned.
bool AttackEnemy::EffectFire(DragDropForBattle& die) {
  rules::Die d = AsRuleDie(die);
  if (!rules::BurnOnUse(d)) return false;
  DragDropForBattle::SetMark(die.Fire, false);
  return true;
}

// False means the burn ended the battle; the die then stays where it is and the card must not be
// activated.
bool AttackEnemy::MovDice(ActivationCards& card, DragDropForBattle& die) {
  if (EffectFire(die)) {
    ++stats_.burns;
    if (uiCounter) uiCounter->UpdateHP_Enemy(rules::kBurnDamage, false);
    if (TurnStops()) return false;
  }
  if (dicey) dicey->FreeSlot(die.Slot());
  card.node()->SetAsLastSibling();
  engine::Node* slot = card.IsDefaultCard() || !card.rectCell ? card.node() : card.rectCell.Get();
  // The die's own routines are stopped first, or they could go on moving it against the glide.
  die.StopAllRoutines();
  die.leaving = true;  // no longer one of the pool's dice
  if (die.canvasGroup) {
    die.canvasGroup->alpha = 1.f;
    die.canvasGroup->blocksRaycasts = false;
  }
  // The die keeps its place on screen while its position becomes relative to the slot, which lets
  // GlideDie simply head for zero.
  die.node()->SetParent(slot, true);
  StartRoutine(GlideDie(die.node()), "Enemy.MovDice");
  return true;
}

engine::Routine AttackEnemy::GlideDie(engine::Ref<engine::Node> die) {
  if (!die) co_return;
  const engine::Vec2 start = die->transform.position;
  float t = 0.f;
  while (die && t < 1.f) {
    t = std::min(1.f, t + turn::kDieGlideRate * runtime().time.deltaTime);
    // Scales the start offset down to the slot's centre: from (200, -100) a curve value of 0.25
    // gives (150, -75).
    die->transform.position = start * (1.f - std::clamp(speedDice.Evaluate(t), 0.f, 1.f));
    co_await engine::NextFrame();
  }
}

// The value and the blind mark are set before the event, because the activation it raises copies
// numberDice at once. The die stays for another second, so it is still seen in the slot as the
// card leaves.
void AttackEnemy::ActivationCardsWith(ActivationCards& card, DragDropForBattle* die, int numberDice) {
  ++stats_.plays;
  card.numberDice = numberDice;
  card.isDiceBlind = die && DragDropForBattle::MarkOn(die->Blind);
  if (die) die->node()->Destroy(1.f);
  if (CellCards* cell = card.cell.Get()) {
    cell->isDisey = true;
    cell->Event.Invoke();
  }
}

void AttackEnemy::ClearTable() {
  for (ActivationCards* card : CardsInArea()) {
    StartRoutine(GlideUp(card->node()), "Enemy.ClearTable");
    card->node()->Destroy(turn::kClearRemoveAfter);
  }
  // The nodes are removed only after their glide, but the lists are emptied now so that they do
  // not keep cards on their way out.
  if (cards) cards->EnemyCards.clear();
  if (scrollCards) scrollCards->NowCardsEnemy.clear();
}

// Works like MovCard on the vertical axis, without the final placing, as ClearTable has already
// scheduled the card's removal.
engine::Routine AttackEnemy::GlideUp(engine::Ref<engine::Node> card) {
  if (!card) co_return;
  const float targetY = card->transform.position.y + turn::kClearGlideUp;
  float t = 0.f;
  while (card && t < turn::kCardGlideSeconds) {
    t += runtime().time.deltaTime;
    const float k = std::clamp(speedCard.Evaluate(t / turn::kCardGlideSeconds), 0.f, 1.f);
    card->transform.position.y += (targetY - card->transform.position.y) * k;
    co_await engine::NextFrame();
  }
}

// Hands the turn over in a fixed order: enemy cards off, old dice cleared, hero cards dealt, step
// advanced, poison on the hero, then the hero's dice. If the battle stops at one of the checks,
// the remaining steps are skipped.
engine::Routine AttackEnemy::EndAttack() {
  co_await engine::Wait(turn::kEndStartWait);
  if (TurnStops()) co_return;
  ClearTable();
  co_await engine::Wait(turn::kAfterClearWait);
  if (btnLookTable) btnLookTable->Play("Btn_LookEnemy_Start");
  co_await engine::Wait(turn::kLookEnemyStartWait);
  if (TurnStops()) co_return;
  if (dicey) dicey->ClearDicey();
  if (cards) cards->LoadCardsHero();
  if (uiCounter) uiCounter->UpdateStep();
  if (battle) battle->EffectPoison(true);
  co_await engine::Wait(turn::kAfterHeroDealWait);
  // The hero's poison has been applied by now and may have ended the battle, in which case no dice
  // are dealt.
  if (TurnStops()) co_return;
  if (dicey) dicey->SpawnDiceyHero();
  co_await engine::Wait(turn::kAfterHeroSpawnWait);
  engine::Node* panel = Panel_EndStep ? Panel_EndStep.Get() : (battle ? battle->panel_EndStep.Get() : nullptr);
  if (panel) panel->SetActive(false);
  // The controls open last, once cards and dice are on the table, so the hero cannot end the turn
  // during the deal.
  if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = true;
  if (battle && battle->BtnLookEnemyCard()) battle->BtnLookEnemyCard()->interactable = true;
}

}  // namespace game
