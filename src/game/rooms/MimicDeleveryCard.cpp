#include "game/rooms/MimicDeleveryCard.h"

#include "engine/core/Node.h"
#include "game/rooms/Chest.h"

namespace game {

void MimicDeleveryCard::Start() { chest = rooms_->chest; }

void MimicDeleveryCard::OnDestroy() {
  if (!chest || !newCard) return;
  // Only the mimic's own removal (a won battle) delivers: not its map's, not the scene's.
  const engine::Node* platform = node()->Parent();
  if (!platform || platform->DestroyRequested() || chest->node()->DestroyRequested()) return;
  chest->Open(*newCard, Chest::Giver::Mimic);
}

}  // namespace game
