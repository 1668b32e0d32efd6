// The shared button handlers: scene changes (most after a 1-second wait, run as a routine on
// this component), the pause button and inventory window switches, the companion game's store
// page, and quitting.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class IUrlOpener;
}  // namespace engine

namespace game {

struct Settings;
class XMLSettings;

class All_Button : public engine::Component {
 public:
  All_Button(Settings& settingsRecord, engine::IUrlOpener& urls) : settings(settingsRecord), urls_(urls) {}

  Settings& settings;
  engine::Ref<XMLSettings> xmlSettings;
  engine::Ref<engine::Node> Btn_Pause;
  engine::Ref<engine::Node> Win_Inventory;
  // Configuration value: the store page of the companion dice game.
  std::string companionStoreUrl = "https://example.com/pips-and-perils/companion-dice";

  void Load_Scene_CharacterSelection();
  void Load_Scene_MainMenu();
  void Load_Scene_Map();
  void Load_Scene_Battle();
  // The first press plays the tutorial instead, and stores that it happened (while the build has
  // no "Tutorial" scene, every press goes to the episode selection).
  void Load_Scene_LevelSelection();
  void Load_Scene_Tutorial();
  void Btn_OfflineDice();
  void Btn_Pause_Start();
  void Btn_Pause_Stop();
  void Btn_Inventory_Start();
  void Btn_Inventory_Stop();
  void ExitGame();

 private:
  engine::Routine LoadAfterSecond(std::string scene);
  engine::Routine HidePauseAfterSecond();
  engine::Routine QuitAfterSecond();
  engine::IUrlOpener& urls_;
};

}  // namespace game
