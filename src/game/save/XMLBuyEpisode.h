// An episode unlocker used by the review and video routes of the episode selection: it ORs its
// episode flags into a hero's story file and greys its button out.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/save/XmlFileSupport.h"

namespace engine {
class IDataFolder;
class CanvasGroup;
class Graphic;
}  // namespace engine

namespace game {

class XMLBuyEpisode : public engine::Component {
 public:
  explicit XMLBuyEpisode(engine::IDataFolder& folder) : folder_(folder) {}

  std::string buyForHero;
  EpisodeFlags buyEpisodes{};
  engine::Ref<engine::Graphic> button;     // stops receiving touches once bought
  engine::Ref<engine::CanvasGroup> alpha;  // faded to half when bought
  EpisodeFlags ActivEpisode{};
  std::string path;

  void BuyEpisode();
  void DisableButtonBuy();
  // True when one of the episodes this unlocker opens is already open.
  bool CheckEpisodeHero();

 protected:
  void Start() override;

 private:
  engine::Routine FadeButton();
  void SearchFile();
  EpisodeFlags SearchEpisodes();
  engine::IDataFolder& folder_;
};

}  // namespace game
