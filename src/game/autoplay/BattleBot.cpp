#include "game/autoplay/BattleBot.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Battle.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/UICounter.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/Cards.h"
#include "game/battle/CellCards.h"
#include "game/data/CardTemplate.h"
#include "game/rules/BattlePieces.h"
#include "game/rules/Health.h"
#include "game/core/GameContext.h"

namespace game {

namespace {

bool Has(const std::vector<CardAction>& actions, const char* name) {
  for (const auto& a : actions)
    if (a.name == name) return true;
  return false;
}

bool Settling(const engine::Node* node) {
  auto* group = node->GetComponent<engine::CanvasGroup>();
  return group && !group->blocksRaycasts;
}

}  // namespace

BattleBot::BattleBot(const BattleWindowParts& parts, GameRecords& records, engine::Runtime& runtime)
    : parts_(parts), records_(records), runtime_(runtime), specials_(parts, records) {}

bool BattleBot::HeroMayAct() const {
  if (!parts_.battle || parts_.battle->Ended() || !parts_.uiCounter) return false;
  if (!rules::IsHeroStep(parts_.uiCounter->_step)) return false;
  return parts_.battle->btnEndOfTurn && parts_.battle->btnEndOfTurn->IsInteractable();
}

bool BattleBot::Settled() const {
  for (const auto& card : parts_.cards->HeroCards)
    if (card && !card->DestroyRequested())
      if (auto* a = card->GetComponent<ActivationCards>(); a && (a->IsBusy() || Settling(card.Get()))) return false;
  if (engine::Node* def = parts_.cards->ObjDefaultCards())
    if (auto* a = def->GetComponent<ActivationCards>(); a && (a->IsBusy() || Settling(def))) return false;
  for (const auto* die : parts_.dicey->Dice())
    if (Settling(die->node())) return false;
  return true;
}

int BattleBot::Score(const ActivationCards& card, const DragDropForBattle& die) const {
  const CardTemplate& pattern = card.Pattern();
  const auto& hero = records_.dataHero;
  const bool heals = Has(pattern.EventCard, "EffectRectoreHealth") || Has(pattern.EffectEvent, "EffectRectoreHealth");
  if (heals && hero.HP >= hero.maxHP) return std::numeric_limits<int>::min();
  // Wide sums: worths, dice and health are small in content but never trusted to be.
  const std::int64_t worth = card.IsDefaultCard() ? 1 : std::int64_t{card.MinWorthCard} + 1;
  std::int64_t score = worth * 10 + die.numberDicey;
  // Dice changers are worth playing first: their dice come back for the other cards.
  if (Has(pattern.EventCard, "DiceyPlusOneAndReturn") || Has(pattern.EventCard, "DiceyDublicate") ||
      Has(pattern.EventCard, "DiceyRandomReturn") || Has(pattern.EventCard, "DiceCut"))
    score += 40 - 2 * std::int64_t{die.numberDicey};
  if (heals) score += (std::int64_t{hero.maxHP} - hero.HP) * 3;
  // A foe whose health has not gone down for some turns (it shields or heals as fast as it is hit)
  // is met with the cards that hurt it, more so each such turn.
  const bool hurts = Has(pattern.EventCard, "DiceyDemage") || Has(pattern.EventCard, "EffectDamageLowHp") ||
                     Has(pattern.EventCard, "EffectPoison") || Has(pattern.EventCard, "EffectFire") ||
                     Has(pattern.EffectEvent, "DiceyDemage");
  if (hurts) score += std::int64_t{kStallBonus} * stalledTurns_;
  // The lowest int means "never": a real score stays above it.
  return static_cast<int>(std::clamp<std::int64_t>(score, std::numeric_limits<int>::min() + 1,
                                                   std::numeric_limits<int>::max()));
}

bool BattleBot::PlayBestDrop() {
  std::vector<ActivationCards*> cards;
  for (const auto& card : parts_.cards->HeroCards)
    if (card && !card->DestroyRequested())
      if (auto* a = card->GetComponent<ActivationCards>()) cards.push_back(a);
  if (engine::Node* def = parts_.cards->ObjDefaultCards(); def && !def->DestroyRequested())
    if (auto* a = def->GetComponent<ActivationCards>()) cards.push_back(a);

  ActivationCards* bestCard = nullptr;
  DragDropForBattle* bestDie = nullptr;
  int best = std::numeric_limits<int>::min();
  for (ActivationCards* card : cards) {
    CellCards* cell = card->cell.Get();
    if (!card->IsActiveAndEnabled() || card->IsBusy() || !cell || cell->isDisey) continue;
    if (exhausted_.contains(card)) continue;
    for (DragDropForBattle* die : parts_.dicey->Dice()) {
      if (!die->Enabled()) continue;  // locked
      if (!CellCards::CheckDice(die->numberDicey, card->maxDicey, card->minDicey, static_cast<int>(card->typeCell)))
        continue;
      const int score = Score(*card, *die);
      if (score > best) {
        best = score;
        bestCard = card;
        bestDie = die;
      }
    }
  }
  if (!bestCard || best == std::numeric_limits<int>::min()) return false;
  // The player's gesture: pick the die up, carry it, let go over the card's slot.
  BattlePointer pointer{0, {}, {40.f, 60.f}, bestDie->node()};
  engine::Ref<engine::Node> before = bestDie->node()->Parent();
  bestDie->OnBeginDrag(pointer);
  bestDie->OnDrag(pointer);
  bestCard->cell->OnDrop(pointer);
  const bool accepted = bestDie->node()->Parent() != before.Get();
  bestDie->OnEndDrag(pointer);
  if (!accepted) ++refusedThisTurn_;
  ++drops_;
  ++dropsThisTurn_;
  lastGiver_ = accepted && rules::GivesDiceBack(bestCard->Pattern()) ? bestCard : nullptr;
  return accepted;
}

std::vector<int> BattleBot::DiceValues() const {
  std::vector<int> values;
  for (const auto* die : parts_.dicey->Dice()) values.push_back(die->numberDicey);
  std::sort(values.begin(), values.end());
  return values;
}

void BattleBot::Tick() {
  if (!HeroMayAct()) return;
  const double now = runtime_.time.time;
  if (parts_.uiCounter->_step != lastStep_) {
    lastStep_ = parts_.uiCounter->_step;
    const int foeHp = records_.dataEnemy._hp;
    stalledTurns_ = foeHp < lastFoeHp_ ? 0 : stalledTurns_ + 1;
    lastFoeHp_ = foeHp;
    refusedThisTurn_ = 0;
    dropsThisTurn_ = 0;
    diceSeen_.clear();
    exhausted_.clear();
    lastGiver_ = nullptr;
    nextAction_ = now + kThinkSeconds;
  }
  if (now < nextAction_ || !Settled() || !specials_.Settled()) return;
  nextAction_ = now + kThinkSeconds;
  if (parts_.uiCounter->activAbility) {
    parts_.uiCounter->StartAdility();
    return;
  }
  // Dice the bot already held this turn, right after a card that gives dice back: that card
  // only turns dice round in a circle (the Mirror flips a 5 to a 2 and back), so it rests.
  const bool seenBefore = !diceSeen_.insert(DiceValues()).second;
  if (seenBefore && lastGiver_) exhausted_.insert(lastGiver_);
  lastGiver_ = nullptr;
  // Every move counts towards the turn's cap, the specials' too: past it the turn ends.
  if (dropsThisTurn_ < kMaxDropsPerTurn) {
    if (specials_.PlayFirst()) return void(++dropsThisTurn_);
    if (refusedThisTurn_ < 3 && PlayBestDrop()) return;
    if (specials_.PlayLast()) return void(++dropsThisTurn_);
  }
  if (parts_.battle->btnEndOfTurn->Click()) ++turnsEnded_;
}

}  // namespace game
