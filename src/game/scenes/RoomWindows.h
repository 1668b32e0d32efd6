// The windows the map's rooms open, built in code over the map: the chest, the shop, the anvil,
// the trader, and the mimic's reveal over the battle. Building them registers the rooms' builders
// with the map and starts the run's room records afresh.
#pragma once

#include "game/map/MapEnvironment.h"
#include "game/rooms/RoomsEnvironment.h"

#include <string>

#include "engine/core/Math.h"

namespace engine {
class ILocalization;
class Node;
class Text;
}  // namespace engine

namespace game {

// Under the main window object, after the battle window and the events (drawn over them).
RoomsEnv BuildRoomWindows(engine::Node& main, const MapEnv& env);

// One window each (RoomWindows*.cpp).
void BuildChestWindow(engine::Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc);
void BuildShopWindow(engine::Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc);
void BuildAnvilWindow(engine::Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc);
void BuildTradeWindow(engine::Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc);
void BuildMysteryWindow(engine::Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc);

namespace room_ui {
// A full-screen window root (hidden) with a veil that keeps taps from the map, and its frame.
struct Window {
  engine::Node* root;
  engine::Node* frame;
  engine::Text* title;
};
Window MakeWindow(engine::Node& main, const char* name, engine::Vec2 frameSize, float titleY, const std::string& title);
// A dark notice with one line of text, hidden.
engine::Node* Notice(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size, const std::string& text,
                     engine::Text** label = nullptr);
}  // namespace room_ui

}  // namespace game
