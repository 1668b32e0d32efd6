// The rooms' part of the state dump, under "rooms": which room window is open and what it shows
// (the chest's card and whether it can be taken, the shop's offers with their prices and the
// full heal, the anvil's chosen card and its improvement, the trade's pair of cards), the
// mimic's reveal, and the hero's card the trader keeps on offer. Outside the map scene it reads
// null.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace game::scripting {

class StateProviders;

void RegisterRoomsState(StateProviders& providers, const engine::Runtime& runtime);

// What a chest, shop, anvil or trader room object holds now, for the map's platform list
// (null for other rooms).
nlohmann::json RoomDetails(const engine::Node& roomObject);

}  // namespace game::scripting
