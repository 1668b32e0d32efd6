/*
 * Collects dice on the four cells of a combination card and turns their pattern into a spell.
 * ActivationCombination places a die; once the first two values are known, SetFixedValue derives
 * the pattern, fixes what the last two cells take, and lets SetSpell choose the offer by the
 * number of filled cells. With two or three dice the player may cast through BtnActivation, while
 * a fourth casts at once. Cast locks the card, hands the spell to activationCards and starts
 * EndAnimation, which finally calls ActiveUP.
 */
#include "game/specials/CombinationCard.h"

#include <algorithm>
#include <map>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/Battle.h"
#include "game/battle/Dicey.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ActivationCards.h"
#include "game/core/GameContext.h"
#include "game/specials/CombinationCell.h"

namespace game {

namespace {

using SpellAction = void (CombinationCard::*)();

// Maps the action names in the authored data to member functions. The table is built on the first
// call, and std::less<> lets HasSpellAction search with a string_view without building a string.
const std::map<std::string, SpellAction, std::less<>>& SpellActions() {
  static const std::map<std::string, SpellAction, std::less<>> actions = {
      {"Combination_1_Spell_1", &CombinationCard::Combination_1_Spell_1},
      {"Combination_1_Spell_2", &CombinationCard::Combination_1_Spell_2},
      {"Combination_1_Spell_3", &CombinationCard::Combination_1_Spell_3},
      {"Combination_1_Spell_4", &CombinationCard::Combination_1_Spell_4},
      {"Combination_2_Spell_1", &CombinationCard::Combination_2_Spell_1},
      {"Combination_2_Spell_2", &CombinationCard::Combination_2_Spell_2},
      {"Combination_2_Spell_3", &CombinationCard::Combination_2_Spell_3},
      {"Combination_3_Spell_1", &CombinationCard::Combination_3_Spell_1},
      {"Combination_3_Spell_2", &CombinationCard::Combination_3_Spell_2},
      {"Combination_3_Spell_3", &CombinationCard::Combination_3_Spell_3},
  };
  return actions;
}

bool IsOdd(int value) { return value % 2 != 0; }

void SetAlpha(engine::Image* image, float alpha) {
  if (image) image->color = image->color.WithAlpha(alpha);
}

void Show(const engine::Ref<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

}  // namespace

bool CombinationCard::HasSpellAction(std::string_view name) { return SpellActions().find(name) != SpellActions().end(); }

CombinationCard::CombinationCard(BattleEnv env, const AssetCombinationCard& authored)
    : env_(std::move(env)), authored_(authored) {
  for (int v = 1; v <= 6; ++v) dice[static_cast<std::size_t>(v - 1)] = "dice_" + std::to_string(v);
  const auto bind = [this](engine::Event<>& list, const std::string& name) {
    const auto it = SpellActions().find(name);
    // An unknown name leaves its list without a listener: the card still works, but casting that
    // entry runs no action.
    if (it == SpellActions().end()) {
      engine::Log::Warning("combination card: unknown spell action \"" + name + "\"");
      return;
    }
    const SpellAction action = it->second;
    list.AddListener([this, action] { (this->*action)(); });
  };
  for (std::size_t i = 0; i < spells_1.size(); ++i) bind(spells_1[i], authored_.spells_1[i]);
  for (std::size_t i = 0; i < spells_2.size(); ++i) bind(spells_2[i], authored_.spells_2[i]);
  for (std::size_t i = 0; i < spells_3.size(); ++i) bind(spells_3[i], authored_.spells_3[i]);
}

void CombinationCard::OnEnable() {
  // OnEnable can run again when the card is re-enabled; without this guard a second pass could add
  // another placeholder to cell 0.
  if (started_) return;
  started_ = true;
  if (engine::Node* window = runtime().FindWithTag(AccessObjects::kTag))
    if (auto* access = window->GetComponent<AccessObjects>(); access && access->battle)
      folderDice = access->battle->FolderDice();
  Show(objStandartDescription, true);
  if (!btnActivation || !env_->prefs.HasKey(kSaveKey)) return;
  const int remembered = env_->prefs.GetInt(kSaveKey);
  if (remembered < 1 || remembered > 6) return;
  if (imageFixedCells[0]) {
    imageFixedCells[0]->sprite = dice[static_cast<std::size_t>(remembered - 1)];
    imageFixedCells[0]->color = engine::Color::White();
  }
  // The remembered value counts as a placed die: it feeds the pattern, and the empty child makes
  // CellFilled true. With a saved 5, the next die goes to the second cell and completes the pair.
  fixedValues[0] = remembered;
  if (transCells[0]) transCells[0]->CreateChild(kNullObjName, {}, {0.f, 0.f});
}

bool CombinationCard::CellFilled(int cell) const {
  const engine::Node* holder = transCells[static_cast<std::size_t>(cell)].Get();
  // A missing holder counts as filled, so no die is parented to it; CountActivCell counts it too.
  if (!holder) return true;
  for (const auto& child : holder->Children())
    if (!child->DestroyRequested()) return true;
  return false;
}

int CombinationCard::DieOnCell(int cell) const {
  const engine::Node* holder = transCells[static_cast<std::size_t>(cell)].Get();
  if (!holder) return 0;
  for (const auto& child : holder->Children())
    if (auto* die = child->GetComponent<DragDropForBattle>(); die && !child->DestroyRequested()) return die->numberDicey;
  return 0;
}

bool CombinationCard::IsRememberedHint(int cell) const {
  const engine::Image* hint = imageFixedCells[static_cast<std::size_t>(cell)].Get();
  return hint && hint->color == engine::Color::White();
}

int CombinationCard::CountActivCell() const {
  int count = 0;
  for (int i = 0; i < kCombinationCells; ++i) count += CellFilled(i) ? 1 : 0;
  return count;
}

bool CombinationCard::CellTakes(int cell, int value) const {
  if (casting_ || CellFilled(cell) || IsRememberedHint(cell)) return false;
  const int fixed = fixedValues[static_cast<std::size_t>(cell)];
  return fixed == 0 || fixed == value;
}

// The die goes to the first free cell, in order, whose fixed value is 0 or equal to it. If cells
// three and four want 6 and 1, a 1 skips the third and lands on the fourth. Returns false, with
// the die left where it was, when no cell takes it.
bool CombinationCard::ActivationCombination(DragDropForBattle& die) {
  if (casting_ || !IsActiveAndEnabled()) return false;
  const int value = die.numberDicey;
  for (int i = 0; i < kCombinationCells; ++i) {
    if (CellFilled(i) || IsRememberedHint(i)) continue;
    if (i == 0) env_->prefs.SetInt(kSaveKey, value);
    const int fixed = fixedValues[static_cast<std::size_t>(i)];
    if (fixed != 0 && fixed != value) continue;
    fixedValues[static_cast<std::size_t>(i)] = value;
    const int slot = die.Slot();
    die.StopAllRoutines();
    die.SetEnabled(false);
    die.node()->SetParent(transCells[static_cast<std::size_t>(i)].Get(), false);
    die.node()->transform.position = {};
    die.node()->transform.scale = {1.f, 1.f};
    if (die._dicey)
      die._dicey->FreeSlot(slot);
    else if (folderDice)
      folderDice->FreeSlot(slot);
    SetAlpha(imageFixedCells[static_cast<std::size_t>(i)].Get(), 0.f);
    env_->PlaySound(activationCell);
    if (fixedValues[0] != 0 && fixedValues[1] != 0) SetFixedValue();
    return true;
  }
  return false;
}

void CombinationCard::SetFixedValue() {
  const int a = fixedValues[0];
  const int b = fixedValues[1];
  int idx = 0;
  int firstOffer = 0;  // entry of spells_1 and of description_En_1
  int description = 0;
  int need2 = 0, need3 = 0;
  // The needs are set once, when the pair is complete. Later calls see the same a and b and find
  // the same pattern, but draw nothing and keep the values already hinted.
  const bool assign = fixedValues[2] == 0;
  const auto draw = [this, assign](const std::array<int, 3>& set) {
    return assign ? set[static_cast<std::size_t>(env_->random.Range(0, 3))] : 0;
  };
  if (a == b) {
    idx = 2;
    firstOffer = description = 2;
    need2 = need3 = a;
  } else if (IsOdd(a) && !IsOdd(b)) {
    idx = 0;
    firstOffer = description = 0;
    need2 = draw(authored_.oddValues);
    need3 = draw(authored_.evenValues);
  } else if (!IsOdd(a) && IsOdd(b)) {
    idx = 1;
    firstOffer = description = 1;
    // The needs continue upwards from the second die and wrap after 6: 1 gives 2 and 3, 3 gives 4
    // and 5, 5 gives 6 and 1.
    need2 = b == 5 ? 6 : b + 1;
    need3 = b == 5 ? 1 : b + 2;
  } else if (IsOdd(a)) {
    // Two different odd values, such as 1 and 3, want two from evenValues. idx stays 0, so beyond
    // the first tier they share the spells of odd then even.
    firstOffer = description = 3;
    need2 = draw(authored_.evenValues);
    need3 = draw(authored_.evenValues);
  } else {
    // Two different even values use the same spells_1 entry as two odd ones but have their own
    // description, hence the separate index.
    firstOffer = 3;
    description = 4;
    need2 = draw(authored_.oddValues);
    need3 = draw(authored_.oddValues);
  }
  patternIdx_ = idx;
  firstOffer_ = firstOffer;
  // The first-tier offer is set here rather than in SetSpell, because spells_1 has four entries
  // and idx separates just three patterns.
  if (CountActivCell() == 2) {
    offer_ = &spells_1[static_cast<std::size_t>(firstOffer)];
    offerIndex_ = firstOffer;
    ShowDescription(description_En_1[static_cast<std::size_t>(description)].Get());
  }
  if (assign) {
    fixedValues[2] = need2;
    fixedValues[3] = need3;
    for (int cell : {2, 3}) {
      engine::Image* hint = imageFixedCells[static_cast<std::size_t>(cell)].Get();
      if (!hint) continue;
      hint->sprite = dice[static_cast<std::size_t>(fixedValues[static_cast<std::size_t>(cell)] - 1)];
      SetAlpha(hint, 0.f);
      StartRoutine(FadeHint(hint), "Combination.Hint");
    }
  }
  SetSpell(idx);
}

void CombinationCard::SetSpell(int idx) {
  const std::size_t i = static_cast<std::size_t>(std::clamp(idx, 0, 2));
  // The count of filled cells picks the tier, not which cells they are: dice on cells one, two and
  // four make the second tier.
  switch (CountActivCell()) {
    case 2:
      offerTier_ = 1;
      if (btnActivation) {
        btnActivation->interactable = true;
        btnActivation->blocksRaycasts = true;
        StopRoutine(buttonFade_);
        buttonFade_ = StartRoutine(FadeButton(1.f, 1.5f), "Combination.Button");
      }
      Show(objStandartDescription, false);
      break;
    case 3:
      offerTier_ = 2;
      offer_ = &spells_2[i];
      offerIndex_ = static_cast<int>(i);
      ShowDescription(description_En_2[i].Get());
      break;
    case 4:
      offerTier_ = 3;
      offerIndex_ = static_cast<int>(i);
      ShowDescription(description_En_3[i].Get());
      Cast(&spells_3[i]);
      break;
    default:
      break;
  }
}

void CombinationCard::ShowDescription(engine::Node* description) {
  Show(nowObjSpell, false);
  Show(objStandartDescription, false);
  nowObjSpell = description;
  Show(nowObjSpell, true);
}

void CombinationCard::BtnActivation() {
  if (casting_ || !offer_ || (btnActivation && !btnActivation->interactable)) return;
  Cast(offer_);
}

void CombinationCard::Cast(engine::Event<>* spell) {
  // Set first, since it makes CellTakes, ActivationCombination and BtnActivation refuse from here
  // on; a second cast can't start during the animation.
  casting_ = true;
  offer_ = spell;
  env_->prefs.DeleteKey(kSaveKey);
  env_->PlaySound(activationCard);
  if (combinationCell) combinationCell->SetEnabled(false);
  if (btnActivation) {
    btnActivation->interactable = false;
    // The fade-in must stop: left running, it would raise the alpha to 1 again after the fade-out
    // had reached 0. A full fade takes about 0.67 s up at 1.5 per second and 0.33 s down at 3.
    StopRoutine(buttonFade_);
    buttonFade_ = StartRoutine(FadeButton(0.f, -3.f), "Combination.Button");
  }
  SetEventCard(spell);
  StartRoutine(EndAnimation(), "Combination.End");
}

void CombinationCard::SetEventCard(engine::Event<>* spell) {
  if (!activationCards || !spell) return;
  // Old listeners go first, so EventCard runs this spell alone. The listener keeps a pointer into
  // this card, so the card has to live until EventCard is invoked.
  activationCards->EventCard.RemoveAllListeners();
  activationCards->EventCard.AddListener([spell] { spell->Invoke(); });
}

const std::string& CombinationCard::OfferedSpell() const {
  static const std::string kNone;
  const std::size_t i = static_cast<std::size_t>(offerIndex_);
  switch (offerTier_) {
    case 1: return authored_.spells_1[std::min<std::size_t>(i, 3)];
    case 2: return authored_.spells_2[std::min<std::size_t>(i, 2)];
    case 3: return authored_.spells_3[std::min<std::size_t>(i, 2)];
    default: return kNone;
  }
}

int CombinationCard::RememberedDie() const {
  return env_->prefs.HasKey(kSaveKey) ? env_->prefs.GetInt(kSaveKey) : 0;
}

// Names the spell the current pattern gives at a tier, even when too few dice are placed for it.
// For 1 and 3 that is spells_1[3], spells_2[0] and spells_3[0]. While patternIdx_ is negative
// there is no pattern, and kNone is returned.
const std::string& CombinationCard::PatternSpell(int tier) const {
  static const std::string kNone;
  if (patternIdx_ < 0) return kNone;
  const std::size_t i = static_cast<std::size_t>(patternIdx_);
  switch (tier) {
    case 1: return authored_.spells_1[static_cast<std::size_t>(firstOffer_)];
    case 2: return authored_.spells_2[i];
    case 3: return authored_.spells_3[i];
    default: return kNone;
  }
}

void CombinationCard::BtnTutorial() {
  // The card is made during the battle: the scene's practice board is found through the directory.
  if (!Sharper_TutorialForDefaultCard)
    if (engine::Node* main = runtime().FindWithTag(AccessObjects::kTag))
      if (auto* access = main->GetComponent<AccessObjects>()) Sharper_TutorialForDefaultCard = access->Sharper_TutorialForDefaultCard;
  if (Sharper_TutorialForDefaultCard) Sharper_TutorialForDefaultCard->SetActive(true);
}

engine::Routine CombinationCard::FadeHint(engine::Ref<engine::Image> hint) {
  float alpha = 0.f;
  while (hint && alpha < kHintAlpha) {
    co_await engine::NextFrame();
    // The image can be destroyed while the routine is suspended, so it is tested again after the
    // frame.
    if (!hint) co_return;
    alpha = std::min(kHintAlpha, alpha + 1.5f * runtime().time.deltaTime);
    SetAlpha(hint.Get(), alpha);
  }
}

// Fades the cast button towards `target` by `rate` per second (negative: down).
engine::Routine CombinationCard::FadeButton(float target, float rate) {
  engine::Ref<engine::CanvasGroup> group = btnActivation;
  while (group && group->alpha != target) {
    co_await engine::NextFrame();
    if (!group) co_return;
    const float next = group->alpha + rate * runtime().time.deltaTime;
    // Clamping lands exactly on target, which the loop's != test needs to end.
    group->alpha = rate > 0.f ? std::min(target, next) : std::max(target, next);
  }
}

engine::Routine CombinationCard::Glide(engine::Ref<engine::Node> cell, engine::Vec2 target) {
  float t = 0.f;
  while (cell && t < 1.f) {
    co_await engine::NextFrame();
    if (!cell) co_return;
    t += runtime().time.deltaTime;
    // A frame covers the fraction k of the distance still left: with 100 to go and k = 0.25 it
    // moves 25, leaving 75. The curve is read at the elapsed time, and the glide stops after a
    // second.
    const float k = std::clamp(speedCurve.Evaluate(t), 0.f, 1.f);
    cell->transform.position = cell->transform.position + (target - cell->transform.position) * k;
  }
}

void CombinationCard::GlideAll(const std::array<engine::Vec2, 4>& targets) {
  for (std::size_t i = 0; i < rectCells.size(); ++i) {
    // A glide lasts 1 s but EndAnimation starts the next after 0.8 s, so the old one must stop or
    // it would keep pulling towards its former target.
    StopRoutine(glides_[i]);
    if (rectCells[i])
      glides_[i] = StartRoutine(Glide(rectCells[i], targets[i] * endAnimationScale), "Combination.Glide");
  }
}

// ActiveUP comes about 2.5 s after the cast (three waits of 0.8 s and one of 0.1 s), with the last
// gathering still under way.
engine::Routine CombinationCard::EndAnimation() {
  // The spell is on its way: no end of turn until the card has flown.
  if (activationCards && activationCards->Btn_EndOfTurn) activationCards->Btn_EndOfTurn->interactable = false;
  for (auto& anim : animCells)
    if (anim) anim->Play(kStopState);
  GlideAll(kSpreadTargets);
  co_await engine::Wait(0.8);
  GlideAll(kGatherTargets);
  co_await engine::Wait(0.8);
  GlideAll(kWideTargets);
  co_await engine::Wait(0.8);
  GlideAll(kGatherTargets);
  co_await engine::Wait(0.1);
  if (activationCards) activationCards->ActiveUP();
}

// --- spell actions ---

void CombinationCard::SetN(int value) {
  // The effect calls below work with numberDice, so a spell sets it before calling one.
  if (activationCards) activationCards->numberDice = value;
}

void CombinationCard::Combination_1_Spell_1() {
  SetN(3);
  if (activationCards) activationCards->EffectFire(false);
}

void CombinationCard::Combination_1_Spell_2() {
  SetN(4);
  if (activationCards) activationCards->EffectPoison(false);
}

void CombinationCard::Combination_1_Spell_3() {
  SetN(3);
  if (activationCards) activationCards->EffectFreeze(false);
}

void CombinationCard::Combination_1_Spell_4() {
  // The pair's parity decides the returned dice: 1 and 3 draw from evenValues, 2 and 6 from
  // oddValues. The two are drawn separately, so they can be equal.
  const bool oddFirst = IsOdd(fixedValues[0]) || IsOdd(fixedValues[1]);
  const auto& set = oddFirst ? authored_.evenValues : authored_.oddValues;
  for (int k = 0; k < 2; ++k) {
    SetN(set[static_cast<std::size_t>(env_->random.Range(0, 3))]);
    if (activationCards) activationCards->DiceyFixedReturn(true);
  }
}

void CombinationCard::Combination_2_Spell_1() {
  SetN(10);
  if (activationCards) activationCards->EffectRectoreHealth(true);
}

void CombinationCard::Combination_2_Spell_2() {
  SetN(12);
  if (activationCards) activationCards->EffectDefense(true);
}

void CombinationCard::Combination_2_Spell_3() {
  SetN(6);
  if (activationCards) activationCards->EffectRectoreHealth(true);
  SetN(1);
  if (activationCards) activationCards->EffectDodges(true);
}

void CombinationCard::Combination_3_Spell_1() {
  const auto& enemy = env_->records.dataEnemy;
  // The amount is 22 while the enemy's _hp equals NowEnemy->Hp() and 11 otherwise, also when there
  // is no NowEnemy.
  SetN(enemy.NowEnemy && enemy._hp == enemy.NowEnemy->Hp() ? 22 : 11);
  if (activationCards) activationCards->DiceyDemage(true);
}

void CombinationCard::Combination_3_Spell_2() {
  SetN(env_->random.Range(1, 7));
  if (activationCards) activationCards->EventFixedSpawnDice(true);
}

void CombinationCard::Combination_3_Spell_3() {
  SetN(20);
  if (activationCards) {
    activationCards->DiceyDemage(true);
    activationCards->DiceyRandomReturn(2);
  }
}

}  // namespace game
