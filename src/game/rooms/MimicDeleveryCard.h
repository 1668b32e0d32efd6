// On a mimic's map object: when a won battle removes the mimic from the map, the chest window
// opens with the card it carried. Removed with its whole level map (the teleport) or with the
// scene, it delivers nothing: the hero has left it behind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/AssetItem.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class Chest;

class MimicDeleveryCard : public engine::Component {
 public:
  MimicDeleveryCard(RoomsEnv rooms, const AssetItem& card) : newCard(&card), rooms_(std::move(rooms)) {}

  const AssetItem* newCard;
  engine::Ref<Chest> chest;  // found when the component starts

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  RoomsEnv rooms_;
};

}  // namespace game
