#include "game/battle/OpenBattleCardDescription.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/BattleCardDescription.h"
#include "game/battle/PlacementChoice.h"

namespace game {

void OpenBattleCardDescription::OnPointerClick(engine::PointerEventData&) {
  // With a die chosen, a tap on one of the hero's cards places it; any other tap drops the choice.
  if (PlacementChoice* choice = PlacementChoice::Of(runtime()); choice && choice->Chosen()) {
    if (card && card->IsHeroCard() && choice->PlaceOn(*card)) return;
    choice->DropChoice();
  }
  OpenCard();
}

void OpenBattleCardDescription::OpenCard() {
  if (!descriptions) {
    // Cards are made from templates before they know the window: find it through the directory.
    if (engine::Node* window = runtime().FindWithTag(AccessObjects::kTag))
      if (auto* access = window->GetComponent<AccessObjects>()) descriptions = access->cardDescriptions;
  }
  if (card && descriptions) descriptions->Show(*card);
}

}  // namespace game
