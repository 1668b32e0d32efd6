#include "game/battle/OpenBattleCardDescription.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/battle/AccessObjects.h"
#include "game/battle/ActivationCards.h"
#include "game/battle/BattleCardDescription.h"

namespace game {

void OpenBattleCardDescription::OnPointerClick(engine::PointerEventData&) { OpenCard(); }

void OpenBattleCardDescription::OpenCard() {
  if (!descriptions) {
    // Cards are made from templates before they know the window: find it through the directory.
    if (engine::Node* window = runtime().FindWithTag(AccessObjects::kTag))
      if (auto* access = window->GetComponent<AccessObjects>()) descriptions = access->cardDescriptions;
  }
  if (card && descriptions) descriptions->Show(*card);
}

}  // namespace game
