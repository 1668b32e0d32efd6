/*
 * Carries a table card through one play, from the accepted die to its return or its end. The
 * slot's event enters through ActiveUP or ActiveDAWN, the curse check may stop the card there, and
 * otherwise Flight takes it off screen and invokes LimitationEvent, whose dispatch operations
 * invoke EventCard and EffectEvent. The actions share numberDice: each reads it and some rewrite
 * it, so an earlier action changes what a later one works with. After the actions, Flight repeats
 * the card, destroys it or starts ReturnRoutine. numberDice must be set before the activation.
 */
#include "game/battle/ActivationCards.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleMotion.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/UICounter.h"
#include "game/save/RunSave.h"
#include "game/battle/CardActions.h"
#include "game/battle/Cards.h"
#include "game/battle/CellCards.h"
#include "game/battle/TakeDataCards.h"
#include "game/data/AssetEffect.h"
#include "game/rules/Amounts.h"
#include "game/rules/EffectProcedures.h"
#include "game/core/GameContext.h"

namespace game {

// The limits and the use count are copied, so spending a use or narrowing the range changes this
// card only. pattern_ stays a reference and assetCounter a plain pointer, so the template and the
// counter asset must outlive the card.
ActivationCards::ActivationCards(BattleEnv env, const CardTemplate& pattern,
                                 std::shared_ptr<const BoundCardActions> actions)
    : CountLifeCard(pattern.CountLifeCard),
      maxDicey(pattern.maxDicey),
      minDicey(pattern.minDicey),
      MinWorthCard(pattern.MinWorthCard),
      typeCell(pattern.typeCell),
      isCardCounter(pattern.isCardCounter),
      assetCounter(pattern.assetCounter),
      env_(std::move(env)),
      pattern_(pattern),
      actions_(std::move(actions)) {
  if (!actions_) return;
  for (const auto& bound : actions_->LimitationEvent) LimitationEvent.AddListener([this, bound] { bound(*this); });
  for (const auto& bound : actions_->EventCard) EventCard.AddListener([this, bound] { bound(*this); });
  for (const auto& bound : actions_->EffectEvent) EffectEvent.AddListener([this, bound] { bound(*this); });
}

bool ActivationCards::IsDefaultCard() const { return node()->Name() == kDefaultCardName; }

// The card's own data decides the side. Without that data only the default card counts as the
// hero's, so any other card is then treated as an enemy's.
bool ActivationCards::IsHeroCard() const {
  if (takeDataCards && takeDataCards->NowCards()) return takeDataCards->NowCards()->isHeroCard();
  return IsDefaultCard();
}

// References that are already set are kept, while the battle is looked up again on each enable.
void ActivationCards::OnEnable() {
  if (!canvasGroup) canvasGroup = node()->GetComponent<engine::CanvasGroup>();
  if (!takeDataCards) takeDataCards = node()->GetComponent<TakeDataCards>();
  FindBattle();
  if (isCardCounter) LoadCounter();
  ShowUses();
}

// Everything the actions need from the scene comes through this look-up. When it finds no battle
// these references stay null, which is why the actions test them before use.
void ActivationCards::FindBattle() {
  engine::Node* window = runtime().FindWithTag(AccessObjects::kTag);
  auto* access = window ? window->GetComponent<AccessObjects>() : nullptr;
  if (!access || !access->battle) return;  // a card shown outside a battle works without one
  battle = access->battle;
  objBattle = battle->node();
  parametersEffect = battle->FolderEffect();
  dicey = battle->FolderDice();
  cards = battle->FolderCard();
  Btn_EndOfTurn = battle->BtnEndOfTurn();
  Btn_LookEnemyCard = battle->BtnLookEnemyCard();
}

// The first card to meet this enemy fills the counter to its maximum and leaves the marker; later
// cards find the marker and show the count as it stands. Only the presence of the key is tested.
// The count itself lives in the asset, so it outlasts the card.
void ActivationCards::LoadCounter() {
  if (!assetCounter) return;
  const AssetEnemy* enemy = env_->records.dataEnemy.NowEnemy;
  // The enemy's text form marks its counter as set up; the run's end erases it (RunSave.h).
  const std::string key = enemy ? runsave::EnemyCounterMarkerKey(*enemy) : std::string(" (AssetEnemy)");
  if (env_->prefs.HasKey(key)) {
    ShowCounter(assetCounter->countEffect());
  } else {
    env_->prefs.SetString(key, "");
    assetCounter->SetCountEffect(assetCounter->MaxValue());
    ShowCounter(assetCounter->MaxValue());
  }
}

void ActivationCards::ShowCounter(int value) {
  if (textCounter) textCounter->text = std::to_string(value);
}

void ActivationCards::ShowUses() {
  if (!textUses) return;
  // CountLifeCard holds the uses left after the next one: 0 shows x1 and 2 shows x3, while a
  // negative count is unlimited.
  textUses->text = CountLifeCard < 0 ? std::string("\u221e") : "x" + std::to_string(CountLifeCard + 1);
}

UICounter* ActivationCards::Counter() const { return battle ? battle->uiCounter.Get() : nullptr; }

void ActivationCards::SetButtons(bool accept) {
  // The hero's controls answer to the hero's cards only: an enemy card's flight neither closes
  // them nor hands the player a second end of turn (the enemy's turn closes and reopens them).
  if (!IsHeroCard()) return;
  // Odd steps belong to the hero. Without a counter there are no turns to respect, so the controls
  // follow accept alone.
  const bool heroTurn = !Counter() || Counter()->_step % 2 == 1;
  if (Btn_EndOfTurn) Btn_EndOfTurn->interactable = accept && heroTurn;
  if (Btn_LookEnemyCard) Btn_LookEnemyCard->interactable = accept && heroTurn;
}

// --- activation ---

void ActivationCards::ActiveUP() { Activate(true); }
void ActivationCards::ActiveDAWN() { Activate(false); }

// True lets the card go on. False means the fade has started and will destroy the card, so the
// caller must not start a flight. The rule's change to the side's effects is applied whatever the
// outcome.
bool ActivationCards::CurseCheck() {
  if (!parametersEffect || !takeDataCards || !takeDataCards->NowCards()) return true;
  const bool side = takeDataCards->NowCards()->isHeroCard();
  const rules::CurseCheck check = rules::CheckCurse(parametersEffect->State(side), IsDefaultCard(), env_->random);
  parametersEffect->Apply(check.change, side);
  if (check.outcome != rules::CurseOutcome::Fails) return true;
  busy_ = true;
  StartRoutine(CurseFade(), "Card.CurseFade");
  return false;
}

// Alpha falls by 2 a second, so the fade takes about half a second. Without a canvas group the
// loop is skipped and the card goes at once.
engine::Routine ActivationCards::CurseFade() {
  engine::Ref<engine::CanvasGroup> group = canvasGroup;
  float alpha = 1.f;
  while (alpha > 0.f && group) {
    alpha -= 2.f * runtime().time.deltaTime;
    group->alpha = std::max(0.f, alpha);
    co_await engine::NextFrame();
  }
  node()->Destroy();
}

void ActivationCards::Activate(bool up) {
  if (!IsActiveAndEnabled()) return;
  if (!CurseCheck()) return;
  busy_ = true;
  // The actions may rewrite numberDice, so the value as played is kept here for the ability
  // repeat.
  acceptedValue_ = numberDice;
  // Position and parent are taken before the move to the battle node, because ReturnRoutine puts
  // the card back in the old parent's coordinates. The outward flight needs the position read
  // again after the move.
  StartPosCard = node()->transform.position;
  OldFolder = node()->Parent();
  if (objBattle) node()->SetParent(objBattle.Get(), true);
  const engine::Vec2 p = node()->transform.position;
  // A card going up first dips by 10, leaves at y 2000 and comes back from -2000; a card going
  // down mirrors this. The return start uses the old x because the card is in its old folder again
  // by then.
  if (up)
    StartRoutine(Flight({p.x, p.y - 10.f}, {p.x, 2000.f}, {StartPosCard.x, -2000.f}, true), "Card.Flight");
  else
    StartRoutine(Flight({p.x, p.y + 10.f}, {p.x, -2000.f}, {StartPosCard.x, 2000.f}, false), "Card.Flight");
}

// Runs one play, with the hero's controls shut. The actions fire only when the card has left the
// screen, and the count of uses is looked at after them.
engine::Routine ActivationCards::Flight(engine::Vec2 indent, engine::Vec2 flyOut, engine::Vec2 returnStart,
                                        bool up) {
  SetButtons(false);
  // The card takes no pointer input until ReturnRoutine has it back in place.
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  co_await MoveByCurve(node(), indent, 4.f, SpeedActivationCards);
  co_await MoveByCurve(node(), flyOut, 1.7f, SpeedActivationCards);
  LimitationEvent.Invoke();
  ShowUses();

  auto& hero = env_->records.dataHero;
  // Only limited, non-default hero cards that fly up can repeat; an unlimited card would gain
  // nothing from keeping its use.
  if (up && CountLifeCard >= 0 && !IsDefaultCard() && hero.countAbility != 0 && IsHeroCard()) {
    // Ability repeat: the card comes back without spending a use and fires once more.
    const int before = hero.countAbility;
    // Each repeat is a full activation that comes back to this test. With countAbility 2 the card
    // plays, repeats at 2, repeats again at 1, and the third flight finds 0 and spends the use.
    hero.countAbility = before - 1;
    if (before <= 1) {
      hero.countAbility = 0;
      hero.activAbility = false;
    }
    if (cell) cell->isDisey = true;
    StartRoutine(ReturnRoutine(returnStart, true), "Card.Return");
    engine::Ref<engine::Node> copy;
    if (dicey && rectCell) {
      // The face picks the template by index, so a value outside 1 to 6 has to be clamped first.
      const int face = std::clamp(acceptedValue_, 1, 6);
      const auto& pattern = dicey->DiceyTemplates[static_cast<std::size_t>(face - 1)];
      if (pattern) {
        copy = pattern.Instantiate(rectCell.Get(), {0.f, 0.f});
        if (auto* die = copy->GetComponent<DragDropForBattle>()) {
          die->numberDicey = face;
          die->ShowFace();
          // This die is only for show in the slot; with its component disabled it does not act as
          // a playable one.
          die->SetEnabled(false);
        }
      }
    }
    // The wait runs beside the return, not after it. Then the played value is restored, since the
    // actions may have changed numberDice, and ActiveUP repeats the curse check as well.
    co_await engine::Wait(0.8);
    busy_ = false;
    numberDice = acceptedValue_;
    ActiveUP();
    if (cell) cell->isDisey = false;
    if (copy) copy->Destroy(0.5f);
    co_return;
  }
  // Zero means this was the last use. A card starting at 1 returns once with 0 left and is
  // destroyed after its second play.
  if (CountLifeCard == 0) {
    SetButtons(true);
    node()->Destroy();
    co_return;
  }
  StartRoutine(ReturnRoutine(returnStart, false), "Card.Return");
  co_await engine::Wait(0.8);
  SetButtons(true);
}

// For an ability repeat the use, the die and the slot are left alone; an ordinary return spends a
// use and empties the slot for the next die.
engine::Routine ActivationCards::ReturnRoutine(engine::Vec2 start, bool ability) {
  if (!ability) {
    if (CountLifeCard > 0) CountLifeCard -= 1;  // a negative count is unlimited: it stays
    DiceClear();
    ShowUses();
  }
  // The parent is changed first, because both start and StartPosCard are positions inside the old
  // folder.
  if (OldFolder) node()->SetParent(OldFolder.Get(), false);
  node()->transform.position = start;
  co_await MoveByCurve(node(), StartPosCard, 1.7f, SpeedActivationCards);
  node()->transform.position = StartPosCard;
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
  if (cards) cards->BringTableToFront(node()->Parent());
  busy_ = false;
}

// --- dispatch ---

void ActivationCards::Start_AllEvents() {
  // EffectEvent sees numberDice as the EventCard actions left it.
  EventCard.Invoke();
  EffectEvent.Invoke();
}

void ActivationCards::Start_OneEvent(bool isStandartEvent) {
  if (isStandartEvent)
    EventCard.Invoke();
  else
    EffectEvent.Invoke();
}

// Odd values run EffectEvent and even ones EventCard: a 5 takes the first, a 4 the second.
void ActivationCards::Start_Parity() {
  if (numberDice % 2 != 0)
    EffectEvent.Invoke();
  else
    EventCard.Invoke();
}

void ActivationCards::FixedStart_Events(int value) {
  // The value is compared as it was before EventCard. With value 6, a 6 that an action flips to 1
  // still triggers EffectEvent.
  const int before = numberDice;
  EventCard.Invoke();
  if (before == value) EffectEvent.Invoke();
}

void ActivationCards::Start_Counter() {
  if (!assetCounter) return;
  StartRoutine(CounterRoutine(numberDice), "Card.Counter");
}

// Counts down one by one on screen and fires both lists on reaching 0. From 10 with a die of 4 it
// shows 9, 8, 7, 6 and stops there. From 3 with a 5 it shows 2, 1, 0, fires, drops the other 2 and
// refills to the maximum.
engine::Routine ActivationCards::CounterRoutine(int n) {
  AssetEffect* counter = assetCounter;
  int v = counter->countEffect();
  // The result is stored before the first wait, so whoever reads the asset during the countdown
  // does not get the old count.
  counter->SetCountEffect(v - n);
  for (int step = 0; step < n; ++step) {
    if (v == 0) {
      Start_AllEvents();
      break;
    }
    --v;
    ShowCounter(v);
    if (v == 0) {
      Start_AllEvents();
      break;
    }
    co_await engine::Wait(0.2);
  }
  if (counter->countEffect() > 0) {
    counter->SetCountEffect(v);
    co_return;
  }
  co_await engine::Wait(0.7);
  counter->SetCountEffect(counter->MaxValue());
  ShowCounter(counter->MaxValue());
}

// --- actions ---

void ActivationCards::DiceFixed(int value) { numberDice = rules::ClampAmount(value); }
void ActivationCards::DiceyAdditional(int value) { numberDice = rules::AddAmounts(numberDice, value); }
// Turns the die to its opposite face, 2 to 5 for example. Other values stay, as 7 - 9 would give a
// negative amount.
void ActivationCards::DiceFlip() {
  if (numberDice >= 1 && numberDice <= 6) numberDice = 7 - numberDice;
}

void ActivationCards::LookThorn(bool side) {
  if (!parametersEffect) return;
  rules::EffectChange removed;
  numberDice = rules::AddAmounts(numberDice, rules::TakeThorn(parametersEffect->State(side), &removed));
  parametersEffect->Apply(removed, side);
}

// The value CardHit returns replaces numberDice, so actions that follow use the result of the hit.
// Without a counter only the thorn is added.
void ActivationCards::DiceyDemage(bool attackHero) {
  if (UICounter* counter = Counter())
    numberDice = counter->CardHit(numberDice, attackHero);
  else
    LookThorn(attackHero);
}

void ActivationCards::EffectRectoreHealth(bool side) {
  if (UICounter* counter = Counter()) counter->RectoreHealth(side, numberDice);
}

void ActivationCards::EffectReduceHealth() {
  const int hp = env_->records.dataHero.HP;
  // Half the hero's health, rounded down: 9 gives 4. The case of 1 keeps the hit from becoming 0.
  numberDice = hp == 1 ? 1 : hp / 2;
  DiceyDemage(false);
}

void ActivationCards::EffectDamageLowHp() {
  DiceyDemage(true);
  const auto& hero = env_->records.dataHero;
  // Health is read after the first hit. With maxHP 50 the limit is 15, so 14 or less brings a
  // second hit, using the numberDice the first one left.
  if (hero.HP < static_cast<int>(static_cast<float>(hero.maxHP) * 0.3f)) DiceyDemage(true);
}

void ActivationCards::EffectStealMoney() {
  auto& hero = env_->records.dataHero;
  // The subtraction is done in 64 bits so that it cannot overflow, and money stops at 0: 3 less 5
  // leaves 0.
  if (hero.Money != 0)
    hero.Money = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{hero.Money} - numberDice, 0, INT32_MAX));
}

// The effects below take the current numberDice as their amount and do nothing without the effects
// panel.
void ActivationCards::EffectDefense(bool side) { if (parametersEffect) parametersEffect->Effect_Defense(numberDice, side); }
void ActivationCards::EffectWeaken(bool side) { if (parametersEffect) parametersEffect->Effect_Weaken(numberDice, side); }
void ActivationCards::EffectFire(bool side) { if (parametersEffect) parametersEffect->Effect_Fire(numberDice, side); }
void ActivationCards::EffectPoison(bool side) { if (parametersEffect) parametersEffect->Effect_Poison(numberDice, side); }
void ActivationCards::EffectBlind(bool side) { if (parametersEffect) parametersEffect->Effect_Blind(numberDice, side); }
void ActivationCards::EffectFreeze(bool side) { if (parametersEffect) parametersEffect->Effect_Freeze(numberDice, side); }
void ActivationCards::EffectThorn(bool side) { if (parametersEffect) parametersEffect->Effect_Thorn(numberDice, side); }
void ActivationCards::EffectShock(bool side) { if (parametersEffect) parametersEffect->Effect_Shock(numberDice, side); }
void ActivationCards::EffectLock(bool side) { if (parametersEffect) parametersEffect->Effect_Lock(numberDice, side); }
void ActivationCards::EffectDodges(bool side) { if (parametersEffect) parametersEffect->Effect_Dodges(numberDice, side); }
void ActivationCards::EventFixedSpawnDice(bool side) {
  if (parametersEffect) parametersEffect->Event_FixedSpawnDice(numberDice, side);
}

// The side and the row of slots are separate choices: most callers always use the hero's slots,
// while DiceyFixedReturn lets side pick both.
void ActivationCards::GiveDie(int value, bool side, bool heroSlots) {
  if (!dicey) return;
  dicey->SpawnDicey(value, heroSlots ? dicey->PositionDiceyHero : dicey->PositionDiceyEnemy, side, isDiceBlind);
}

void ActivationCards::DiceyRandomReturn(int value) {
  if (dicey) dicey->ReturnDisey(value, isDiceBlind);
}
void ActivationCards::DiceyFixedReturn(bool side) { GiveDie(numberDice, side, side); }
void ActivationCards::DiceyLowerReturn(bool side) {
  if (numberDice != 1) GiveDie(numberDice, side, true);
}
void ActivationCards::DiceyDublicate(bool side) {
  GiveDie(numberDice, side, true);
  GiveDie(numberDice, side, true);
}
// A 3 comes back as a 4. A 6 has no higher face, so it comes back as a 6 and a 1; larger values
// give nothing.
void ActivationCards::DiceyPlusOneAndReturn(bool side) {
  if (numberDice < 6) {
    GiveDie(numberDice + 1, side, true);
  } else if (numberDice == 6) {
    GiveDie(6, side, true);
    GiveDie(1, side, true);
  }
}
void ActivationCards::DiceMinusOneAndReturn(bool side) {
  if (numberDice > 1) {
    GiveDie(numberDice - 1, side, true);
  } else if (numberDice == 1) {
    GiveDie(1, side, true);
    GiveDie(1, side, true);
  }
}

// Splits the die into two that add up to it, except that a 1 gives two 1s. A 5 becomes 1 and 4 or
// 2 and 3; values outside 1 to 6 give nothing.
void ActivationCards::DiceCut() {
  int a = 0, b = 0;
  switch (numberDice) {
    case 1:
    case 2: a = 1; b = 1; break;
    case 3: a = 1; b = 2; break;
    case 4:
      if (env_->random.Range(0, 2) == 0) { a = 1; b = 3; } else { a = 2; b = 2; }
      break;
    case 5:
      if (env_->random.Range(0, 2) == 0) { a = 1; b = 4; } else { a = 2; b = 3; }
      break;
    case 6: {
      // Picks 0, 1 and 2 give 1 and 5, 2 and 4, 3 and 3.
      const int pick = env_->random.Range(0, 3);
      a = pick + 1;
      b = 5 - pick;
      break;
    }
    default: return;
  }
  GiveDie(a, true, true);
  GiveDie(b, true, true);
}

// The default card holds its die directly, other cards in rectCell. Clearing isDisey lets the slot
// count as empty again.
void ActivationCards::DiceClear() {
  engine::Node* slot = IsDefaultCard() || !rectCell ? node() : rectCell.Get();
  for (const auto& child : slot->Children())
    if (child->GetComponent<DragDropForBattle>()) child->Destroy();
  if (cell) cell->isDisey = false;
}

void ActivationCards::DestroyCard(float delay) {
  // The card goes before its flight ends, so the flight cannot hand the controls back: without
  // this, End of turn stayed locked for good (the Mirror used with a 1).
  SetButtons(true);
  node()->Destroy(delay);
}

}  // namespace game
