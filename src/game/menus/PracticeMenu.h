// The practice battle's chooser: one of the open heroes (the Knight always is) and a foe, for the
// quick battle "Fight!" starts. The foe's name follows the language.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/Localization.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AssetHeroes;
struct GameContext;

class PracticeMenu : public engine::Component {
 public:
  explicit PracticeMenu(GameContext& ctx) : ctx_(ctx) {}

  std::vector<engine::Ref<engine::Image>> heroFrames;
  engine::Ref<engine::Text> enemyName;
  engine::Ref<engine::Text> enemyInfo;
  engine::Ref<engine::Image> enemyPicture;

  std::vector<const AssetHeroes*> Heroes() const;
  // A hero whose story is open (its story file exists); the Knight always is.
  bool Open(const AssetHeroes& hero) const;
  // Chooses the hero at the index if it is open; returns whether it did.
  bool SelectHero(std::size_t index);
  void NextEnemy(int step);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

 private:
  void ShowEnemy();

  GameContext& ctx_;
  std::size_t hero_ = 0;
  std::size_t enemy_ = 0;
  engine::ILocalization::ListenerId listener_ = 0;
};

}  // namespace game
