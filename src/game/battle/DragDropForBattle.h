// A die of the battle: its face value, its four marks (Fire, Blind, Freeze, Lock), and the drag
// the player does with it. A die released away from a card flies back to its slot after 7 s.
// Its slot is read back from its name ("Dicey_" + slot, the digit at position 6).
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Curve.h"
#include "game/battle/BattleEnvironment.h"
#include "game/battle/BattlePointer.h"

namespace engine {
class Node;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

class Dicey;

inline BattlePointer FromEvent(const engine::PointerEventData& data) {
  return {data.pointerId, data.position, data.delta, data.pointerDrag.Get()};
}

class DragDropForBattle : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  static constexpr float kReturnDelay = 7.f;
  static constexpr engine::Vec2 kDragMin{-540.f, -960.f};
  static constexpr engine::Vec2 kDragMax{540.f, 960.f};

  explicit DragDropForBattle(BattleEnv env) : env_(std::move(env)) {}

  int numberDicey = 1;
  bool isHero = true;  // the side the die was rolled for
  engine::Ref<engine::Node> _FolderDicey;
  engine::Vec2 startPos;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::AnimationCurve backDicey = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  engine::Ref<Dicey> _dicey;
  engine::Ref<engine::Node> Fire, Blind, Freeze, Lock;  // marks: active = on
  std::array<std::string, 8> soundsDice{};
  int soundsIndxNew = -1;
  int soundsIndxOld = -1;
  // Set once the die is on its way out of the pool (cleared); the pool no longer counts it.
  bool leaving = false;

  // Drag handling (switched off by Lock and while dice are hidden: SetEnabled(false)).
  void OnBeginDrag(const BattlePointer& data);
  void OnDrag(const BattlePointer& data);
  void OnEndDrag(const BattlePointer& data);
  // The same, delivered by the pointer event system.
  void OnBeginDrag(engine::PointerEventData& data) override { OnBeginDrag(FromEvent(data)); }
  void OnDrag(engine::PointerEventData& data) override { OnDrag(FromEvent(data)); }
  void OnEndDrag(engine::PointerEventData& data) override { OnEndDrag(FromEvent(data)); }

  // The slot from the name, or -1 when the name carries none.
  int Slot() const;
  static bool MarkOn(const engine::Ref<engine::Node>& mark);
  static void SetMark(const engine::Ref<engine::Node>& mark, bool on);
  // Shows the face for the current value and side.
  void ShowFace();
  void PlayDragSound();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  engine::Routine ReturnToSlot(engine::Vec2 releasePosition);
  BattleEnv env_;
};

}  // namespace game
