/*
 * Passes the tapped spell from the bag to the description panel, and passes a close request to the
 * window's opener.
 */
#include "game/specials/OpenDiscriptionSpell.h"

#include "engine/core/Node.h"
#include "game/data/CardLists.h"
#include "game/inventory/DiscriptionsCard.h"
#include "game/inventory/InventoryOpener.h"

namespace game {

void OpenDiscriptionSpell::OpenSpell(int idxSpell) {
  if (idxSpell < 0 || idxSpell >= static_cast<int>(dataInventory.Items_Children.size())) return;
  const AssetItem* spell = dataInventory.Items_Children[static_cast<std::size_t>(idxSpell)];
  // An empty place is turned away before the panel is switched on, so such a tap leaves the panel
  // as it was.
  if (IsEmptyCard(spell) || !discriptionsCard || !folderCard) return;
  folderCard->SetActive(true);
  discriptionsCard->Panel(folderCard.Get());
  discriptionsCard->Item(spell);
  discriptionsCard->StartDiscriptions();
}

void OpenDiscriptionSpell::CloseInventory() {
  if (auto* opener = node()->GetComponentInParent<InventoryOpener>()) opener->DestroyWindow();
}

}  // namespace game
