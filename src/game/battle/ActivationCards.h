// What a card on the table does when a die lands on it: the curse check, the flight out and back,
// the dispatch of its two action lists with the die's value, the return (or its end when its uses
// are spent), the ability repeat of a charged hero, and the countdown of counter cards. The card's
// actions are bound by name from its template (see CardActions.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Curve.h"
#include "game/battle/BattleEnvironment.h"
#include "game/data/CardTemplate.h"

namespace engine {
class Button;
class Node;
class Text;
class CanvasGroup;
}  // namespace engine

namespace game {

class AssetEffect;
class ApplyEffectForCards;
class Battle;
class Cards;
class CellCards;
class Dicey;
class ParametersEffects;
class TakeDataCards;
class UICounter;
struct BoundCardActions;

class ActivationCards : public engine::Component {
 public:
  static constexpr const char* kDefaultCardName = "_DefaultCard(Clone)";

  ActivationCards(BattleEnv env, const CardTemplate& pattern, std::shared_ptr<const BoundCardActions> actions);

  // From the card's template.
  engine::Ref<engine::Node> rectCell;
  int CountLifeCard = 0;
  int maxDicey = 6, minDicey = 1;
  int MinWorthCard = 0;
  TypeCell typeCell = TypeCell::All;
  bool isCardCounter = false;
  AssetEffect* assetCounter = nullptr;
  engine::Ref<engine::Text> textCounter;
  engine::Ref<engine::Text> textUses;  // uses left, shown on the card
  engine::Ref<ApplyEffectForCards> applyEffect;
  engine::Event<> LimitationEvent, EventCard, EffectEvent;
  engine::AnimationCurve SpeedActivationCards = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);

  // Live.
  int numberDice = 0;
  bool isDiceBlind = false;
  engine::Ref<Battle> battle;
  engine::Ref<engine::Node> objBattle, OldFolder;
  engine::Vec2 StartPosCard;
  engine::Ref<ParametersEffects> parametersEffect;
  engine::Ref<Dicey> dicey;
  engine::Ref<Cards> cards;
  engine::Ref<engine::Button> Btn_EndOfTurn, Btn_LookEnemyCard;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<TakeDataCards> takeDataCards;
  engine::Ref<CellCards> cell;

  bool DiceBlind() const { return isDiceBlind; }
  const CardTemplate& Pattern() const { return pattern_; }
  bool IsDefaultCard() const;
  bool IsHeroCard() const;
  // Flying, returning or fading out: a die dropped now is refused.
  bool IsBusy() const { return busy_; }

  // Entry points raised by the slot's event: a hero card flies up, an enemy card down.
  void ActiveUP();
  void ActiveDAWN();

  // Dispatch operations (listeners of LimitationEvent).
  void Start_AllEvents();
  void Start_OneEvent(bool isStandartEvent);
  void Start_Parity();
  void FixedStart_Events(int value);
  void Start_Counter();

  // Actions (listeners of EventCard and EffectEvent); n is numberDice.
  void DiceFixed(int value);
  void DiceyAdditional(int value);
  void DiceFlip();
  void DiceyDemage(bool attackHero);
  void EffectRectoreHealth(bool side);
  void EffectReduceHealth();
  void EffectDamageLowHp();
  void EffectStealMoney();
  void EffectDefense(bool side);
  void EffectWeaken(bool side);
  void EffectFire(bool side);
  void EffectPoison(bool side);
  void EffectBlind(bool side);
  void EffectFreeze(bool side);
  void EffectThorn(bool side);
  void EffectShock(bool side);
  void EffectLock(bool side);
  void EffectDodges(bool side);
  void EventFixedSpawnDice(bool side);
  void DiceyRandomReturn(int value);
  void DiceyFixedReturn(bool side);
  void DiceyLowerReturn(bool side);
  void DiceyDublicate(bool side);
  void DiceyPlusOneAndReturn(bool side);
  void DiceMinusOneAndReturn(bool side);
  void DiceCut();
  void DiceClear();
  void DestroyCard(float delay);
  void LookThorn(bool side);

 protected:
  void OnEnable() override;

 private:
  void Activate(bool up);
  bool CurseCheck();
  void FindBattle();
  void LoadCounter();
  void ShowCounter(int value);
  void ShowUses();
  void SetButtons(bool accept);
  UICounter* Counter() const;
  void GiveDie(int value, bool side, bool heroSlots);
  engine::Routine Flight(engine::Vec2 indent, engine::Vec2 flyOut, engine::Vec2 returnStart, bool up);
  engine::Routine ReturnRoutine(engine::Vec2 start, bool ability);
  engine::Routine CounterRoutine(int n);
  engine::Routine CurseFade();

  BattleEnv env_;
  const CardTemplate& pattern_;
  std::shared_ptr<const BoundCardActions> actions_;
  bool busy_ = false;
  int acceptedValue_ = 0;
};

}  // namespace game
