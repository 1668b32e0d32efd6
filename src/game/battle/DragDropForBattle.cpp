/*
 * Carries one die through a drag: it leaves any card cell it sat in, follows the pointer within
 * the drag bounds, and on release either stays with its new parent or starts a delayed flight
 * home. The parent decides which: a die still under _FolderDicey counts as loose. The flight's
 * target comes from the digit in the node's name, used as an index into the pool's
 * PositionDiceyHero.
 */
#include "game/battle/DragDropForBattle.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphics.h"
#include "game/battle/BattleMotion.h"
#include "game/battle/Dicey.h"
#include "game/battle/UICounter.h"
#include "game/battle/CellCards.h"

namespace game {

void DragDropForBattle::Awake() {
  for (std::size_t i = 0; i < soundsDice.size(); ++i)
    if (soundsDice[i].empty()) soundsDice[i] = "dice_drag_" + std::to_string(i);
  if (!canvasGroup) canvasGroup = node()->GetComponent<engine::CanvasGroup>();
}

void DragDropForBattle::OnEnable() {
  engine::Node* parent = node()->Parent();
  // Only the first parent is kept, so a die enabled again under another node still knows the
  // folder that OnBeginDrag returns it to.
  if (!_FolderDicey && parent) _FolderDicey = parent;
  if (parent && parent->Name() == "Dicey") {
    env_->PlaySound("dice_roll");
    _dicey = parent->GetComponent<Dicey>();
  }
  if (engine::Node* main = runtime().FindWithTag("MainCanvas")) canvas = main->GetComponent<engine::Canvas>();
}

void DragDropForBattle::Start() {
  if (engine::Node* parent = node()->Parent(); parent && !_FolderDicey) _FolderDicey = parent;
}

int DragDropForBattle::Slot() const {
  const std::string& name = node()->Name();
  // One digit is read: "Dicey_3" has seven characters and gives 3, while "Dicey_" is too short and
  // gives -1.
  if (name.size() < 7 || name[6] < '0' || name[6] > '9') return -1;
  return name[6] - '0';
}

bool DragDropForBattle::MarkOn(const engine::Ref<engine::Node>& mark) { return mark && mark->ActiveSelf(); }
void DragDropForBattle::SetMark(const engine::Ref<engine::Node>& mark, bool on) {
  if (mark) mark->SetActive(on);
}

void DragDropForBattle::ShowFace() {
  if (auto* image = node()->GetComponent<engine::Image>())
    image->sprite = std::string(isHero ? "dice_" : "dice_enemy_") + std::to_string(std::clamp(numberDicey, 1, 6));
}

void DragDropForBattle::PlayDragSound() {
  // One draw, and one more when it repeats the last sound: a repeat stays possible, only rarer.
  int pick = env_->random.Range(0, 8);
  if (pick == soundsIndxOld) pick = env_->random.Range(0, 8);
  soundsIndxNew = pick;
  env_->PlaySound(soundsDice[static_cast<std::size_t>(pick)]);
  soundsIndxOld = pick;
}

void DragDropForBattle::OnBeginDrag(const BattlePointer&) {
  if (!IsActiveAndEnabled()) return;
  PlayDragSound();
  engine::Node* parent = node()->Parent();
  if (parent) {
    if (auto* cell = parent->GetComponent<CellCards>()) cell->isDisey = false;
  }
  if (engine::Node* folder = _FolderDicey.Get(); folder && parent != folder) node()->SetParent(folder, true);
  startPos = node()->transform.position;
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  // Fire is spent by the first drag: the mark goes off here, so picking the die up again does not
  // repeat the UpdateHP_Hero call.
  if (MarkOn(Fire)) {
    SetMark(Fire, false);
    if (_dicey && _dicey->uiCounter) _dicey->uiCounter->UpdateHP_Hero(2, false);
  }
}

void DragDropForBattle::OnDrag(const BattlePointer& data) {
  if (!IsActiveAndEnabled()) return;
  // Pointer movement is divided by the canvas scale: at a factor of 2, a delta of 30 moves the die
  // 15. A missing canvas or a factor of zero counts as 1.
  const float scale = canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
  engine::Vec2 p = node()->transform.position + data.delta / scale;
  p.x = std::clamp(p.x, kDragMin.x, kDragMax.x);
  p.y = std::clamp(p.y, kDragMin.y, kDragMax.y);
  node()->transform.position = p;
}

void DragDropForBattle::OnEndDrag(const BattlePointer&) {
  if (!IsActiveAndEnabled()) return;
  PlayDragSound();
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
  if (_dicey && node()->Parent() == _FolderDicey.Get()) {
    // Let go at the edge (or outside the window), the die comes back wholly into view.
    const engine::Vec2 half = node()->transform.size * 0.5f;
    engine::Vec2& p = node()->transform.position;
    p.x = std::clamp(p.x, kDragMin.x + half.x, kDragMax.x - half.x);
    p.y = std::clamp(p.y, kDragMin.y + half.y, kDragMax.y - half.y);
    // Passed after the clamp, because ReturnToSlot compares the die's later position with this one
    // to tell whether it was moved.
    StartRoutine(ReturnToSlot(p), "Dice.ReturnToSlot");
  }
}

engine::Routine DragDropForBattle::ReturnToSlot(engine::Vec2 releasePosition) {
  co_await engine::Wait(kReturnDelay);
  const engine::Vec2 d = node()->transform.position - releasePosition;
  // A die moved during the wait, or now under another parent, is no longer this routine's to send
  // home.
  if (d.x * d.x + d.y * d.y >= 1e-10f || node()->Parent() != _FolderDicey.Get()) co_return;
  const int slot = Slot();
  if (!_dicey || slot < 0 || static_cast<std::size_t>(slot) >= _dicey->PositionDiceyHero.size()) co_return;
  // Raycasts stay off during the flight, so the pointer cannot catch the die halfway.
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  co_await MoveByCurve(node(), _dicey->PositionDiceyHero[static_cast<std::size_t>(slot)], 1.f, backDicey);
  if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

}  // namespace game
