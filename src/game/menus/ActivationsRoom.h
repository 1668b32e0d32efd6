// One episode door of the episode selection: its unlocked state (an unlocked door loses its closed
// panel, a locked door's button is off), the check of its episode's maps when the screen starts,
// and the press that starts the episode: the episode number goes to the records and, a second
// later, the run starts (its maps are drawn then) and opens on the map.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/AssetEpisode.h"

namespace engine {
class Button;
class IRandom;
class Node;
}  // namespace engine

namespace game {

class DataMap;
class Plot;

class ActivationsRoom : public engine::Component {
 public:
  static constexpr float kStartDelaySeconds = 1.f;

  ActivationsRoom(Plot& plotRecord, DataMap& dataMapRecord) : plot(plotRecord), dataMap(dataMapRecord) {}

  Plot& plot;
  DataMap& dataMap;
  engine::Ref<engine::Node> PanelClose;
  engine::Ref<engine::Button> button;  // the door's own button
  int idxRoom = 1;                     // episode 1..6
  // Per level the first map a run may get there; "" from a level whose list is short.
  std::vector<MapTemplateId> listMaps = std::vector<MapTemplateId>(6);
  // Starts the run and opens the map; set by the screen's builder.
  std::function<void()> openMap;
  // The advertising facade's mid-roll request (nothing waits for it); empty: none.
  std::function<void()> midRoll;

  bool IsActivRoom() const { return isActivRoom_; }
  void IsActivRoom(bool value);
  void FillingEpisode();
  void LoadEpisode();
  bool Starting() const { return starting_; }

 protected:
  void Start() override { FillingEpisode(); }

 private:
  engine::Routine OpenAfterDelay();
  bool isActivRoom_ = false;
  bool starting_ = false;
};

}  // namespace game
