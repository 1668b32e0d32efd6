/*
 * Rolls, tracks and moves the dice of the battle's dice area. Random rolls and given-back dice go
 * through DefinitionDicey, which spawns one die a frame; SpawnDicey takes the first free flag in
 * ActiveDiceyCell and starts the die's entry routine, which also lays the spawn marks. A flag
 * stays set until FreeSlot or ClearDicey clears it. Hiding and disclosing move the dice without
 * touching the flags.
 */
#include "game/battle/Dicey.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/BattleMotion.h"
#include "game/battle/DiceEffects.h"
#include "game/battle/DragDropForBattle.h"
#include "game/battle/ParametersEffects.h"
#include "game/battle/UICounter.h"
#include "game/rules/EffectProcedures.h"
#include "game/core/GameContext.h"

namespace game {

void Dicey::OnEnable() {
  const std::size_t slots = std::max(PositionDiceyHero.size(), PositionDiceyEnemy.size());
  // Grows only, so slots already taken stay taken when the component is enabled again.
  if (ActiveDiceyCell.size() < slots) ActiveDiceyCell.resize(slots, false);
  StartRoutine(Opening(), "Dicey.Opening");
}

engine::Routine Dicey::Opening() {
  engine::Ref<engine::Button> button = Btn_NextMov;
  if (button) button->interactable = false;
  co_await engine::Wait(kFirstRollDelay);
  SpawnDiceyHero();
  // Waits out the rest, so both waits add up to kButtonLockSeconds.
  co_await engine::Wait(kButtonLockSeconds - kFirstRollDelay);
  if (button) button->interactable = true;
}

// Lists the dice in child order. Dice on their way out can remain children for a while, so they
// are filtered out here.
std::vector<DragDropForBattle*> Dicey::Dice() const {
  std::vector<DragDropForBattle*> out;
  for (const auto& child : node()->Children())
    if (auto* die = child->GetComponent<DragDropForBattle>(); die && !die->leaving && !child->DestroyRequested())
      out.push_back(die);
  return out;
}

void Dicey::FreeSlot(int slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < ActiveDiceyCell.size())
    ActiveDiceyCell[static_cast<std::size_t>(slot)] = false;
}

DragDropForBattle* Dicey::SpawnDicey(int value, const std::vector<engine::Vec2>& positions, bool isHero,
                                     bool isDiceBlind) {
  // The value picks the template at value - 1, so values outside 1 to 6 give no die.
  if (positions.empty() || value < 1 || value > 6) return nullptr;
  if (ActiveDiceyCell.size() < positions.size()) ActiveDiceyCell.resize(positions.size(), false);
  int slot = -1;
  // The lowest free slot wins: with 0 and 1 taken the die gets 2, and once slot 0 is freed the
  // next die goes there. At most ten slots are used.
  for (std::size_t i = 0; i < positions.size() && i < 10; ++i)
    if (!ActiveDiceyCell[i]) { slot = static_cast<int>(i); break; }
  if (slot < 0) return nullptr;
  const engine::Prefab& pattern = DiceyTemplates[static_cast<std::size_t>(value - 1)];
  if (!pattern) return nullptr;
  const engine::Vec2 target = positions[static_cast<std::size_t>(slot)];
  engine::Node* node = pattern.Instantiate(this->node(), target + engine::Vec2{0.f, -160.f});
  auto* die = node->GetComponent<DragDropForBattle>();
  if (!die) {
    node->Destroy();
    return nullptr;
  }
  die->isHero = isHero;
  die->numberDicey = value;
  die->ShowFace();
  if (isDiceBlind) DragDropForBattle::SetMark(die->Blind, true);
  // Set after the last check that can fail, so a die that could not be made holds no slot.
  ActiveDiceyCell[static_cast<std::size_t>(slot)] = true;
  node->SetName("Dicey_" + std::to_string(slot));
  die->StartRoutine(EntryMovement(die, target, isHero), "Dice.Entry");
  return die;
}

// `die` is used only before the first wait; after that the routine works through Refs, since the
// die may be gone. The pointer stays blocked until the die has landed.
engine::Routine Dicey::EntryMovement(DragDropForBattle* die, engine::Vec2 target, bool isHero) {
  engine::Ref<engine::Node> node = die->node();
  engine::Ref<engine::CanvasGroup> group = die->canvasGroup;
  if (group) {
    group->blocksRaycasts = false;
    group->alpha = 0.f;
  }
  node->SetAsLastSibling();
  ApplySpawnEffects(isHero, *die);
  co_await engine::Wait(0.2);
  float timer = 0.f;
  while (timer < 0.7f && group) {
    timer += node->runtime().time.deltaTime;
    group->alpha = engine::math::Lerp(group->alpha, 1.f, SpeedColor.Evaluate(timer));
    co_await engine::NextFrame();
  }
  if (group) group->alpha = 1.f;
  // Ends at timer 0.8, about 0.53 s at 1.5 a second and short of a full move at 1, so the next
  // line sets the exact place.
  co_await MoveByCurve(node, target, 1.5f, SpeedMovStartPos, 0.8f);
  if (node) node->transform.position = target;
  if (group) group->blocksRaycasts = true;
}

void Dicey::ApplySpawnEffects(bool isHero, DragDropForBattle& die) {
  if (!parametersEffects) return;
  const int diceCount = isHero ? env_->records.dataHero.NumberDicey : env_->records.dataEnemy._numberDicey;
  rules::Die marks{die.numberDicey, {}, die.Slot()};
  const rules::SpawnMarking marking = rules::ApplySpawnMarks(parametersEffects->State(isHero), diceCount, marks);
  if (marking.blind) DragDropForBattle::SetMark(die.Blind, true);
  if (marking.locked) {
    DragDropForBattle::SetMark(die.Lock, true);
    die.SetEnabled(false);
  }
  for (const auto& change : marking.changes) parametersEffects->Apply(change, isHero);
}

// Replaces the dice with ones of the given face at the same spots and under the same names. Dice()
// returns a snapshot, so the fresh dice added in the loop are not visited.
void Dicey::RerollAll(int value) {
  if (value < 1 || value > 6) return;
  const engine::Prefab& pattern = DiceyTemplates[static_cast<std::size_t>(value - 1)];
  for (DragDropForBattle* old : Dice()) {
    old->SetEnabled(false);
    // Hides the old die from Dice() at once, while it is still fading.
    old->leaving = true;
    if (!pattern) continue;
    engine::Node* fresh = pattern.Instantiate(node(), old->node()->transform.position);
    fresh->SetAsFirstSibling();  // beneath the other dice
    fresh->SetName(old->node()->Name());
    if (auto* die = fresh->GetComponent<DragDropForBattle>()) {
      die->isHero = old->isHero;
      die->numberDicey = value;
      die->ShowFace();
      if (die->canvasGroup) die->canvasGroup->alpha = 1.f;
    }
    StartRoutine(FadeOut(old->node()), "Dicey.FadeOut");
    old->node()->Destroy(kRerollFadeSeconds);
  }
}

engine::Routine Dicey::FadeOut(engine::Ref<engine::Node> die) {
  while (die) {
    auto* group = die->GetComponent<engine::CanvasGroup>();
    if (!group || group->alpha <= 0.f) co_return;
    // Alpha falls by 1 a second whatever the frame rate; the clamp stops it at 0, which ends the
    // routine.
    group->alpha = std::max(0.f, group->alpha - runtime().time.deltaTime);
    co_await engine::NextFrame();
  }
}

// `kind` is 0 for the hero's roll, 1 for the enemy's and 2 for given-back dice. `positions` is
// taken by value because the routine outlives the call that started it.
engine::Routine Dicey::DefinitionDicey(int kind, int count, std::vector<engine::Vec2> positions, bool isHero,
                                       bool isDiceBlind) {
  std::vector<int> faces;
  // The swap empties nextEnemyRoll, so prepared faces serve one roll; with two faces and three
  // dice, the third is random.
  if (kind == 1) faces.swap(nextEnemyRoll);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    SpawnDicey(at < faces.size() ? faces[at] : env_->random.Range(1, 7), positions, isHero, isDiceBlind);
    co_await engine::NextFrame();
  }
  co_await engine::Wait(1.0);
  // Given-back dice get no Freeze or Fire.
  if (kind == 2 || !diceEffects) co_return;
  const bool side = kind == 0;
  diceEffects->Effect_Freeze(side);
  diceEffects->Effect_Fire(side);
}

// The effect's count is the face to spawn: a count of 4 asks for 4s, then -4 is passed back.
// Callers must have checked parametersEffects.
void Dicey::FixedSpawn(bool isHero, int count, const std::vector<engine::Vec2>& positions) {
  const int value = parametersEffects->Count(EffectKind::FixedSpawnDice, isHero);
  for (int i = 0; i < count; ++i) SpawnDicey(value, positions, isHero, false);
  parametersEffects->Event_FixedSpawnDice(-value, isHero);
}

// The fixed-face effect wins over the battle's modifier, and the modifier over the random roll.
void Dicey::SpawnDiceyHero() {
  if (parametersEffects && parametersEffects->Has(EffectKind::FixedSpawnDice, true)) {
    FixedSpawn(true, env_->records.dataHero.NumberDicey, PositionDiceyHero);
    return;
  }
  if (env_->modifier && env_->modifier->CheckOnStartSpawnDice()) {
    env_->modifier->OnStartSpawnDice();
    return;
  }
  StartRoutine(DefinitionDicey(0, env_->records.dataHero.NumberDicey, PositionDiceyHero, true, false),
               "Dicey.RollHero");
}

void Dicey::SpawnDiceyEnemy() {
  if (parametersEffects && parametersEffects->Has(EffectKind::FixedSpawnDice, false)) {
    FixedSpawn(false, env_->records.dataEnemy._numberDicey, PositionDiceyEnemy);
    return;
  }
  StartRoutine(DefinitionDicey(1, env_->records.dataEnemy._numberDicey, PositionDiceyEnemy, false, false),
               "Dicey.RollEnemy");
}

void Dicey::ReturnDisey(int count, bool isDiceBlind) {
  // Odd steps are the hero's; without a counter the hero is assumed.
  const bool heroTurn = !uiCounter || uiCounter->_step % 2 == 1;
  // Given-back dice belong to the side whose turn it is (their face, Blind and Lock follow it).
  StartRoutine(DefinitionDicey(2, count, heroTurn ? PositionDiceyHero : PositionDiceyEnemy, heroTurn, isDiceBlind),
               "Dicey.Return");
}

void Dicey::ClearDicey() {
  for (auto* die : Dice()) {
    die->leaving = true;
    die->node()->Destroy();
  }
  // All slots are released together, so the next roll starts at the first place.
  std::fill(ActiveDiceyCell.begin(), ActiveDiceyCell.end(), false);
}

void Dicey::HideDice() { StartRoutine(HideRoutine(), "Dicey.Hide"); }
void Dicey::DisclosureDice() { StartRoutine(DisclosureRoutine(), "Dicey.Disclosure"); }

engine::Routine Dicey::HideRoutine() {
  std::vector<engine::Ref<DragDropForBattle>> dice;
  for (auto* die : Dice()) dice.emplace_back(die);
  // Goes by position in the list, not by slot, so the dice close up on the first places before
  // they move off.
  for (std::size_t i = 0; i < dice.size() && i < PositionDiceyHero.size(); ++i) {
    if (!dice[i]) continue;
    dice[i]->SetEnabled(false);
    if (dice[i]->node()->transform.position != PositionDiceyHero[i]) {
      dice[i]->StartRoutine(MoveByCurve(dice[i]->node(), PositionDiceyHero[i], 1.f, SpeedMovStartPos));
      co_await engine::Wait(env_->random.Range(0.f, 0.3f));
    }
  }
  co_await engine::Wait(0.3);
  for (std::size_t i = 0; i < dice.size() && i < PositionDiceyHero.size(); ++i) {
    if (!dice[i]) continue;
    dice[i]->StartRoutine(MoveByCurve(dice[i]->node(), PositionDiceyHero[i] + engine::Vec2{0.f, -1200.f}, 1.f,
                                      SpeedMovStartPos));
    co_await engine::Wait(0.2);
  }
}

// Brings the dice back to the first places, 0.2 s apart, and enables each as it sets off rather
// than when it lands.
engine::Routine Dicey::DisclosureRoutine() {
  co_await engine::Wait(0.2);
  std::vector<engine::Ref<DragDropForBattle>> dice;
  for (auto* die : Dice()) dice.emplace_back(die);
  for (std::size_t i = 0; i < dice.size() && i < PositionDiceyHero.size(); ++i) {
    if (!dice[i]) continue;
    dice[i]->StartRoutine(MoveByCurve(dice[i]->node(), PositionDiceyHero[i], 1.f, SpeedMovStartPos));
    dice[i]->SetEnabled(true);
    co_await engine::Wait(0.2);
  }
}

}  // namespace game
