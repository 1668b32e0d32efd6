// On a mimic's map object: when its battle starts, the box draws one or two cards from its
// authored pool of enemy cards (the same card may come twice), makes them the mimic's cards for
// this battle, and shows them fading in over the battle window with a sound, until a tap or a
// few seconds close the reveal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/AssetItem.h"
#include "game/rooms/RoomsEnvironment.h"

namespace game {

class EnemyPlatform;

class MysteryBox : public engine::Component {
 public:
  static constexpr double kFadeDelaySeconds = 0.4;
  static constexpr double kSoundDelaySeconds = 0.3;
  static constexpr double kShowSeconds = 3.5;
  static constexpr float kCardScale = 0.7f;

  MysteryBox(RoomsEnv rooms, std::vector<const AssetItem*> pool) : randomNewCards(std::move(pool)), rooms_(std::move(rooms)) {}

  std::vector<const AssetItem*> randomNewCards;  // the pool
  std::string actuationCard = "mystery_box";     // the sound
  engine::Ref<engine::Node> folderCards;         // found when the component starts
  std::vector<const AssetItem*> drawn;           // the last draw

  // Draws one or two cards, shows them and gives them to the mimic. Returns the drawn cards.
  std::vector<const AssetItem*> CreateRandomCardOutMysteryBox();
  std::vector<engine::Ref<engine::Node>> RenderCards(const std::vector<const AssetItem*>& cards);
  // Two cards at (1100, 0) and (575, 0), one at (850, 0) in the folder.
  static void SetStandartPos(const std::vector<engine::Ref<engine::Node>>& cards);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine EnableAlpha(engine::Ref<engine::Node> card);
  engine::Routine PlaySoundLater();
  engine::Routine CloseLater();

  RoomsEnv rooms_;
  bool opened_ = false;
};

}  // namespace game
