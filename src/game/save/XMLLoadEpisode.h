// Reads the chosen hero's story file when the episode selection starts and opens the episode
// doors it unlocks. A missing or foreign file is replaced by the default (episode 1 only).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Component.h"

namespace engine {
class IDataFolder;
}

namespace game {

struct Plot;

class XMLLoadEpisode : public engine::Component {
 public:
  XMLLoadEpisode(Plot& plotRecord, engine::IDataFolder& folder) : plot(plotRecord), folder_(folder) {}

  Plot& plot;
  // The six episode doors; each receives whether its episode is unlocked. An empty entry is skipped.
  std::vector<std::function<void(bool)>> allRoom;
  std::vector<bool> isActivRoom = std::vector<bool>(6, false);
  std::string path;

  // Writes the default story document (episode 1 unlocked) under "/<nameFile>.xml".
  void Create_XML(const std::string& nameFile);
  // Reads "/<nameFile>.xml", replacing it by the default when missing, damaged or foreign.
  void Load_XML(const std::string& nameFile);
  void LoadFile(const std::string& nameFile) { Load_XML(nameFile); }
  // Copies the flags of the episode children into isActivRoom and opens the doors.
  void AllStories(const pugi::xml_node& root);
  void ActivationsRoom();

 protected:
  void Start() override;

 private:
  engine::IDataFolder& folder_;
};

}  // namespace game
