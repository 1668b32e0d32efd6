#include "game/autoplay/BattleBot.h"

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
  const int worth = card.IsDefaultCard() ? 1 : card.MinWorthCard + 1;
  int score = worth * 10 + die.numberDicey;
  // Dice changers are worth playing first: their dice come back for the other cards.
  if (Has(pattern.EventCard, "DiceyPlusOneAndReturn") || Has(pattern.EventCard, "DiceyDublicate") ||
      Has(pattern.EventCard, "DiceyRandomReturn") || Has(pattern.EventCard, "DiceCut"))
    score += 40 - 2 * die.numberDicey;
  if (heals) score += (hero.maxHP - hero.HP) * 3;
  return score;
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
  return accepted;
}

void BattleBot::Tick() {
  if (!HeroMayAct()) return;
  const double now = runtime_.time.time;
  if (parts_.uiCounter->_step != lastStep_) {
    lastStep_ = parts_.uiCounter->_step;
    refusedThisTurn_ = 0;
    nextAction_ = now + kThinkSeconds;
  }
  if (now < nextAction_ || !Settled() || !specials_.Settled()) return;
  nextAction_ = now + kThinkSeconds;
  if (parts_.uiCounter->activAbility) {
    parts_.uiCounter->StartAdility();
    return;
  }
  if (specials_.PlayFirst()) return;
  if (refusedThisTurn_ < 3 && PlayBestDrop()) return;
  if (specials_.PlayLast()) return;
  if (parts_.battle->btnEndOfTurn->Click()) ++turnsEnded_;
}

}  // namespace game
