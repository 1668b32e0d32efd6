/*
 * Limits what the player can touch in a tutorial battle by setting CanvasGroup flags on the cards'
 * "Cell" children and on the dice. Cards are looked up by name at each call, so nothing is cached,
 * and a name that is not found is passed over silently.
 */
#include "game/tutorial/BattleTutorial.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"
#include "game/battle/Cards.h"

namespace game {

void BattleTutorial::SwitchCell(engine::Node* card, bool isActiv) {
  engine::Node* cell = card ? card->Find("Cell") : nullptr;
  if (!cell) return;
  auto* group = cell->GetComponent<engine::CanvasGroup>();
  if (!group) group = cell->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = isActiv;
  group->interactable = isActiv;
}

void BattleTutorial::ActivCards(const std::string& nameCard, bool isActiv) {
  if (cards) {
    bool found = false;
    for (const auto& card : cards->AllHeroCards())
      if (card && card->Name() == nameCard) {
        SwitchCell(card.Get(), isActiv);
        found = true;
        break;
      }
    // Tried only when no hero card had the name. The folder lookup below runs either way, so one
    // call can switch two cells.
    if (engine::Node* card = cards->ObjDefaultCards(); !found && card && card->Name() == nameCard) SwitchCell(card, isActiv);
  }
  if (folderCards)
    if (engine::Node* child = folderCards->Find(nameCard)) SwitchCell(child, isActiv);
}

void BattleTutorial::ActivDice(int idxDice, bool isActiv) {
  if (!folderDice || idxDice < 0) return;
  engine::Node* die = folderDice->GetChild(static_cast<std::size_t>(idxDice));
  if (!die) return;
  auto* group = die->GetComponent<engine::CanvasGroup>();
  if (!group) group = die->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = isActiv;
}

engine::Node* BattleTutorial::GetCard(const std::string& nameCard) const {
  if (cards) {
    for (const auto& card : cards->AllHeroCards())
      if (card && card->Name() == nameCard) return card.Get();
    // The default card stands beside the table's list.
    if (engine::Node* card = cards->ObjDefaultCards(); card && card->Name() == nameCard && !card->DestroyRequested())
      return card;
  }
  return folderCards ? folderCards->Find(nameCard) : nullptr;
}

bool BattleTutorial::CellActive(const std::string& nameCard) const {
  engine::Node* card = GetCard(nameCard);
  engine::Node* cell = card ? card->Find("Cell") : nullptr;
  if (!cell) return false;
  auto* group = cell->GetComponent<engine::CanvasGroup>();
  // SwitchCell adds the group on first use, so a cell still without one has not been restricted
  // and counts as active.
  return !group || group->blocksRaycasts;
}

}  // namespace game
