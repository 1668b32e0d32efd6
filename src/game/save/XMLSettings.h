// The settings file "/Settings.xml": music and sound switches and whether the first visit to the
// episode selection has happened, the animation speed and the high-contrast switch. Read when its scene object is created; written by Update_Settings.
#pragma once

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/core/Component.h"

namespace engine {
class IDataFolder;
}

namespace game {

struct Settings;

class XMLSettings : public engine::Component {
 public:
  XMLSettings(Settings& settingsRecord, engine::IDataFolder& folder) : settings(settingsRecord), folder_(folder) {}

  Settings& settings;
  std::string path = "/Settings.xml";

  // The animation speeds a player can pick.
  static constexpr float kSpeeds[] = {0.5f, 1.f, 1.5f, 2.f, 3.f};
  // The speed itself when it is one of kSpeeds, otherwise 1.
  static float AllowedSpeed(float speed);
  // Reads the speed and the high-contrast switch from the file (no file, no change): the game
  // needs them before any scene that carries this component is built.
  static void ReadDisplay(engine::IDataFolder& folder, const std::string& path, Settings& settings);

  // Creates the default file while there is none (or it is damaged), then reads it.
  void Load_Settings();
  // Writes the default document and sets Music and Sound on, TutorFinished off.
  void Creation_Settings();
  // Reads the file into the Settings record (the name is historical: it loads).
  void Save_Settings();
  // Writes the file from the current Settings values.
  void Update_Settings();

  // Each parses the whole file again.
  bool Music() const;
  bool Sound() const;
  bool TutorFinished() const;

 protected:
  void Awake() override { Load_Settings(); }

 private:
  void WriteDocument(bool music, bool sound, bool tutorFinished);
  std::optional<pugi::xml_document> ReadValid() const;
  engine::IDataFolder& folder_;
};

}  // namespace game
