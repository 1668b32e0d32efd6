// The slot window of the spell book: after a die is cast into the book, the player picks one of
// the four slots for the spell. Only empty slots take it; the book's drop cell rests meanwhile.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/AssetItem.h"
#include "game/data/AssetSpecials.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class SpellBook;
class SpellBookCell;

class WinSetCardForSpellBookSlot : public engine::Component {
 public:
  engine::Ref<SpellBook> spellBook;
  engine::Ref<SpellBookCell> spellBookCell;
  std::array<engine::Ref<engine::CanvasGroup>, kSpellSlots> allImageBtnSlots;  // the four slot buttons
  std::array<engine::Ref<engine::Text>, kSpellSlots> allTextBtnSlots;
  engine::Ref<engine::Text> title;  // the spell's name
  const AssetItem* nowCard = nullptr;

  void NowCard(const AssetItem* card) { nowCard = card; }
  // Shows the window for nowCard: empty slots take taps, taken ones rest at half opacity.
  void OpenWin();
  // Bound to the four slot buttons.
  void ActivationBtnSetSlot(int idxBtn);
  void DisableWin();
  bool IsOpen() const;

 private:
  engine::Routine CloseLater();
};

}  // namespace game
