/*
 * Puts the waiting spell card into one of the book's empty slots, then closes itself. nowCard has
 * to be set before OpenWin, which reads it for the title and rests the book's drop cell. A valid
 * pick hands the card to SpellBook, and half a second later DisableWin wakes the cell again.
 */
#include "game/specials/WinSetCardForSpellBookSlot.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/specials/SpellBook.h"
#include "game/specials/SpellBookCell.h"

namespace game {

bool WinSetCardForSpellBookSlot::IsOpen() const { return node()->ActiveSelf(); }

void WinSetCardForSpellBookSlot::OpenWin() {
  node()->SetActive(true);
  if (spellBookCell) spellBookCell->SetEnabled(false);
  if (title && nowCard && spellBook) title->text = spellBook->SpellName(*nowCard);
  for (int i = 0; i < kSpellSlots; ++i) {
    engine::CanvasGroup* button = allImageBtnSlots[static_cast<std::size_t>(i)].Get();
    if (!button) continue;
    const bool free = spellBook && spellBook->SlotEmpty(i);
    button->alpha = free ? 1.f : 0.5f;
    button->interactable = free;
    button->blocksRaycasts = free;
  }
}

void WinSetCardForSpellBookSlot::ActivationBtnSetSlot(int idxBtn) {
  if (idxBtn < 0 || idxBtn >= kSpellSlots || !nowCard || !spellBook || !spellBook->SlotEmpty(idxBtn)) return;
  for (auto& button : allImageBtnSlots)
    if (button) button->interactable = false;
  const AssetItem* card = nowCard;
  // An improved slot gets the card's NextCard; a card that has none goes in as it is.
  if (spellBook->improvedSpellSlot[static_cast<std::size_t>(idxBtn)] && card->NextCard()) card = card->NextCard();
  spellBook->RenderCard(*card, idxBtn);
  // With nowCard cleared, a further pick during the closing delay is refused.
  nowCard = nullptr;
  StartRoutine(CloseLater(), "SpellSlots.Close");
}

engine::Routine WinSetCardForSpellBookSlot::CloseLater() {
  co_await engine::Wait(0.5);
  DisableWin();
}

void WinSetCardForSpellBookSlot::DisableWin() {
  if (spellBookCell) spellBookCell->SetEnabled(true);
  node()->SetActive(false);
}

}  // namespace game
