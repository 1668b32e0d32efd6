// The autoplay's player of the map's rooms: it takes every chest's card, buys the full heal when
// hurt and the best card it can afford that finds a place on the table, forges the table card
// whose improved version gains the most worth, and trades when the trader's card is worth more
// than the hero's drawn card (worth as the battle bot counts it). It also says which rooms are
// worth walking to, and counts the rooms it used.
#pragma once

#include <set>

namespace engine {
class Node;
class Runtime;
}  // namespace engine

namespace game {

class AssetItem;
struct GameRecords;
struct RoomsEnvironment;

struct RoomsUsed {
  int chests = 0, shops = 0, anvils = 0, trades = 0;
};

class RoomBot {
 public:
  RoomBot(GameRecords& records, engine::Runtime& runtime, const AssetItem& nullItem)
      : records_(records), runtime_(runtime), nullItem_(nullItem) {}

  // Plays an open room window: true while one is open (the map waits).
  bool Tick();
  // A room on this platform the bot wants to visit now.
  bool WorthVisiting(const engine::Node& platform) const;
  // Counts since the last call, then starts again.
  RoomsUsed TakeCounts();

 private:
  bool PlaySpellChest();
  bool PlayChest();
  // With no card that deals damage on the table (the hero may not step onto a foe), one from the
  // bag goes onto the table, as a player would move it.
  void ArmFromBag();
  bool PlayShop();
  bool PlayAnvil();
  bool PlayTrade();
  int BestForge() const;
  RoomsEnvironment* Rooms() const;

  GameRecords& records_;
  engine::Runtime& runtime_;
  const AssetItem& nullItem_;
  RoomsUsed used_;
  bool boughtThisVisit_ = false;
  bool shopOpen_ = false;
  // Rooms it left without using: it does not walk back to them for nothing.
  std::set<const engine::Node*> declined_;
  const engine::Node* current_ = nullptr;
};

}  // namespace game
