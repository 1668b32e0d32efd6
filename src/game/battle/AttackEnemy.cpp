#include "game/battle/AttackEnemy.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleButton.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/StateAnimator.h"
#include "game/battle/UICounter.h"
#include "game/cards/ActivationCards.h"
#include "game/cards/Cards.h"
#include "game/cards/CellCards.h"
#include "game/cards/ScrollCards.h"

namespace game {

void AttackEnemy::EnemyAttack() {
  if (attacking_) return;
  if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = false;
  if (battle) battle->EffectPoison(false);
  StartRoutine(Attack(), "Enemy.Attack");
}

engine::Routine AttackEnemy::Attack() {
  attacking_ = true;
  co_await engine::Wait(kFirstMoveDelay);
  while (battle && !battle->Ended() && dicey && scrollCards) {
    engine::Ref<ActivationCards> played;
    for (DragDropForBattle* die : dicey->Dice()) {
      if (!die->Enabled()) continue;  // a locked die stays where it is
      for (const auto& cardNode : scrollCards->NowCardsEnemy) {
        if (!cardNode) continue;
        auto* activation = cardNode->GetComponent<ActivationCards>();
        CellCards* cell = activation ? activation->cell.Get() : nullptr;
        if (!cell || cell->isDisey || activation->IsBusy()) continue;
        if (cell->AcceptDie(*die)) {
          played = activation;
          break;
        }
      }
      if (played) break;
    }
    if (!played) break;
    co_await engine::WaitUntil([played] { return !played || !played->IsBusy(); });
    co_await engine::Wait(0.3);
  }
  attacking_ = false;
  if (battle && !battle->Ended()) co_await EndOfEnemyTurn();
}

engine::Routine AttackEnemy::EndOfEnemyTurn() {
  co_await engine::Wait(1.0);
  if (scrollCards) scrollCards->ClearCards(false);
  co_await engine::Wait(1.0);
  if (btnLookTable) btnLookTable->Play("Btn_LookEnemy_Start");
  co_await engine::Wait(0.8);
  if (!battle || battle->Ended()) co_return;
  if (dicey) dicey->ClearDicey();
  if (cards) cards->LoadCardsHero();
  if (uiCounter) uiCounter->UpdateStep();
  battle->EffectPoison(true);
  co_await engine::Wait(1.0);
  if (!battle || battle->Ended()) co_return;
  if (dicey) dicey->SpawnDiceyHero();
  co_await engine::Wait(1.0);
  if (battle && battle->panel_EndStep) battle->panel_EndStep->SetActive(false);
  if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = true;
}

}  // namespace game
