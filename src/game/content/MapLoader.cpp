/*
 * Turns the JSON text of level maps into checked AssetMap records whose rooms point at the enemy
 * and card records of a Content. ReadMapFiles gathers the texts, LoadMap parses one and runs the
 * whole-map checks once its last platform is read, and CheckStoryMaps compares the maps with the
 * stories' lists. Enemies and cards must therefore be in the Content before LoadMap runs, and
 * stories and maps before CheckStoryMaps. The JSON helpers carry a MapWhere, so the first fault
 * ends the load with a ContentError that says where it is.
 */
#include "game/content/MapLoader.h"

#include "engine/services/DataFolder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.h"
#include "game/rules/MapStep.h"

namespace game {

using nlohmann::json;

namespace {

// Both digits are found by their index in the map's name, counted from 0: in "Knight_1_2" index 7
// holds '1' and index 9 holds '2'.
constexpr std::size_t kOptionDigit = 7;
constexpr std::size_t kLevelDigit = 9;
// Also the highest level digit CheckName accepts. CheckMap applies a different teleport and boss
// rule to this level.
constexpr int kBossLevel = 6;
// CheckMap compares every pair of platforms, so this limit bounds that work: 200 platforms make
// 19900 comparisons. The messages for this limit and those below spell the numbers out as text, so
// a changed value needs its message changed too.
constexpr std::size_t kMaxPlatforms = 200;
constexpr float kMaxCoordinate = 100000.f;
constexpr int kMaxFood = 1000;
constexpr int kMaxPrice = 100000;
constexpr std::size_t kMaxOffers = 3;
constexpr std::size_t kMaxPool = 8;

// Where a check happens: the map file and the platform (or none for the map's own fields).
struct MapWhere {
  std::string file;
  // Empty for the map's own fields, "bounds" for the bounds object, otherwise the label
  // PlatformRecord builds.
  std::string record;
  // Never returns, so code after a failed check may use the value without an else branch.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file, record, field, problem);
  }
};

// Falls back to the index, counted from 0, when there is no name to show: an unnamed fourth
// platform is reported as platform 3.
std::string PlatformRecord(const std::string& name, std::size_t index) {
  return name.empty() ? "platform " + std::to_string(index) : "platform \"" + name + "\"";
}

// Refuses unknown keys because a misspelt optional field would otherwise go unnoticed: "rom"
// instead of "room" would just leave a platform without its room. It also serves as the object
// check before fields are looked up.
void OnlyFields(const MapWhere& where, const json& object, std::initializer_list<const char*> allowed) {
  if (!object.is_object()) where.Fail("", "must be a JSON object");
  for (const auto& [key, value] : object.items())
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      where.Fail(key, "unknown field");
}

// An explicit null counts as missing. The result refers into `object`, so it is valid only as long
// as the parsed document is.
const json& Require(const MapWhere& where, const json& object, const char* field) {
  const auto it = object.find(field);
  if (it == object.end() || it->is_null()) where.Fail(field, "missing");
  return *it;
}

std::string Text(const MapWhere& where, const json& object, const char* field) {
  const json& v = Require(where, object, field);
  // The type is tested before get, which throws the JSON library's own exception on a mismatch
  // instead of a ContentError.
  if (!v.is_string() || v.get<std::string>().empty()) where.Fail(field, "must be a non-empty text");
  return v.get<std::string>();
}

float Coordinate(const MapWhere& where, const json& object, const char* field) {
  const json& v = Require(where, object, field);
  if (!v.is_number()) where.Fail(field, "must be a number");
  const double d = v.get<double>();
  // The range is tested on the double, before the value is narrowed to float. Both limits
  // themselves are accepted.
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(kMaxCoordinate))
    where.Fail(field, "must be between -100000 and 100000");
  return static_cast<float>(d);
}

int IntIn(const MapWhere& where, const json& object, const char* field, int low, int high) {
  const json& v = Require(where, object, field);
  // A number written with a fraction part, such as 3.0, is parsed as floating point and refused
  // here.
  if (!v.is_number_integer()) where.Fail(field, "must be an integer");
  // Read wide and compared before the cast, so 4294967296 is refused instead of being cut down to
  // 0.
  const long long n = v.get<long long>();
  if (n < low || n > high)
    where.Fail(field, "must be between " + std::to_string(low) + " and " + std::to_string(high));
  return static_cast<int>(n);
}

const AssetItem* HeroCard(const MapWhere& where, const std::string& field, const json& value, const Content& content) {
  if (!value.is_string()) where.Fail(field, "must be a card name");
  const AssetItem* card = content.FindCard(value.get<std::string>());
  // The null item is a record of its own, so it is refused by a separate test. A card returned
  // from here is a real hero card, owned by the Content.
  if (!card || card->IsNullItem()) where.Fail(field, "names an unknown card \"" + value.get<std::string>() + "\"");
  if (!card->isHeroCard()) where.Fail(field, "\"" + card->Name_En() + "\" is an enemy's card, not a hero's");
  return card;
}

// The mirror of HeroCard for an enemy's pool. Both test the same isHeroCard flag, so no card
// passes both.
const AssetItem* EnemyCard(const MapWhere& where, const std::string& field, const json& value, const Content& content) {
  if (!value.is_string()) where.Fail(field, "must be a card name");
  const AssetItem* card = content.FindCard(value.get<std::string>());
  if (!card || card->IsNullItem()) where.Fail(field, "names an unknown card \"" + value.get<std::string>() + "\"");
  if (card->isHeroCard()) where.Fail(field, "\"" + card->Name_En() + "\" is a hero's card, not an enemy's");
  return card;
}

// Compares with RoomKindName so that the spelling is kept in one place; the match is exact,
// including case. A new kind must be added to this list, to the switch in ReadRoom and to its
// message.
std::optional<RoomKind> RoomKindFromName(const std::string& name) {
  for (RoomKind k : {RoomKind::Enemy, RoomKind::Chest, RoomKind::Shop, RoomKind::Anvil, RoomKind::Trade,
                     RoomKind::Food, RoomKind::Teleport})
    if (name == RoomKindName(k)) return k;
  return std::nullopt;
}

// The kind is read first because it decides which other fields are allowed and required. Faults in
// those fields are reported under the platform's record with a "room." prefix.
RoomDefinition ReadRoom(const MapWhere& where, const json& object, const Content& content) {
  if (!object.is_object()) where.Fail("room", "must be a JSON object");
  RoomDefinition room;
  // Looked up by hand instead of with Text, so that a failure names "room.kind" and not a bare
  // "kind".
  const std::string kindName = [&] {
    const auto it = object.find("kind");
    if (it == object.end() || !it->is_string()) where.Fail("room.kind", "missing");
    return it->get<std::string>();
  }();
  const auto kind = RoomKindFromName(kindName);
  if (!kind)
    where.Fail("room.kind", "\"" + kindName + "\" is not a room kind (enemy, chest, shop, anvil, trade, food, teleport)");
  room.kind = *kind;
  const MapWhere at{where.file, where.record};
  auto field = [](const char* name) { return std::string("room.") + name; };
  switch (room.kind) {
    case RoomKind::Enemy: {
      OnlyFields(at, object, {"kind", "enemy", "card", "pool"});
      const auto it = object.find("enemy");
      if (it == object.end() || !it->is_string()) at.Fail(field("enemy"), "missing: the enemy's English name");
      room.enemy = content.FindEnemy(it->get<std::string>());
      if (!room.enemy) at.Fail(field("enemy"), "names an unknown enemy \"" + it->get<std::string>() + "\"");
      // Optional: without the key, room.card keeps its initial value. A null is not the same as
      // leaving the key out here, since HeroCard refuses anything but a string.
      if (const auto card = object.find("card"); card != object.end()) room.card = HeroCard(at, field("card"), *card, content);
      if (const auto pool = object.find("pool"); pool != object.end()) {
        // The pool may be left out, but a list that is present must not be empty.
        if (!pool->is_array() || pool->empty() || pool->size() > kMaxPool)
          at.Fail(field("pool"), "must be a list of 1 to 8 enemy card names");
        for (std::size_t i = 0; i < pool->size(); ++i)
          room.pool.push_back(EnemyCard(at, field("pool") + "[" + std::to_string(i) + "]", (*pool)[i], content));
      }
      break;
    }
    case RoomKind::Food: {
      OnlyFields(at, object, {"kind", "hp", "coins"});
      const auto it = object.find("hp");
      if (it == object.end() || !it->is_number_integer()) at.Fail(field("hp"), "missing: the health it restores");
      // Kept wide until the range test has passed, as in IntIn, so the cast below cannot change
      // the value.
      const long long hp = it->get<long long>();
      if (hp < 1 || hp > kMaxFood) at.Fail(field("hp"), "must be between 1 and 1000");
      room.hpFood = static_cast<int>(hp);
      // Optional; room.coins keeps its initial value when the key is absent.
      if (const auto c = object.find("coins"); c != object.end()) {
        if (!c->is_boolean()) at.Fail(field("coins"), "must be true or false");
        room.coins = c->get<bool>();
      }
      break;
    }
    // Both kinds carry exactly one hero card and nothing else, so they share the reader.
    case RoomKind::Chest:
    case RoomKind::Trade: {
      OnlyFields(at, object, {"kind", "card"});
      const auto it = object.find("card");
      if (it == object.end()) at.Fail(field("card"), "missing");
      room.card = HeroCard(at, field("card"), *it, content);
      break;
    }
    case RoomKind::Shop: {
      OnlyFields(at, object, {"kind", "cards", "costs"});
      const auto cards = object.find("cards");
      const auto costs = object.find("costs");
      if (cards == object.end() || !cards->is_array()) at.Fail(field("cards"), "missing: a list of card names");
      if (costs == object.end() || !costs->is_array()) at.Fail(field("costs"), "missing: a list of prices");
      if (cards->size() > kMaxOffers)
        at.Fail(field("cards"), "has " + std::to_string(cards->size()) + " offers: the shop lays out one to three");
      // Three offers may have two prices: the third then costs the second's price.
      const std::size_t needed = cards->size() == kMaxOffers ? kMaxOffers - 1 : cards->size();
      // One offer needs one price, two need two, and three also need just two. costCards can thus
      // be one shorter than cards, so code that walks both lists with one index must handle the
      // third offer separately.
      if (costs->size() < needed)
        at.Fail(field("costs"), "has " + std::to_string(costs->size()) + " prices for " + std::to_string(cards->size()) +
                                    " offers: the layout needs at least " + std::to_string(needed));
      for (std::size_t i = 0; i < cards->size(); ++i)
        room.cards.push_back(HeroCard(at, field("cards") + "[" + std::to_string(i) + "]", (*cards)[i], content));
      // Runs over the prices' own count, which need not equal the number of offers.
      for (std::size_t i = 0; i < costs->size(); ++i) {
        const json& price = (*costs)[i];
        // The integer test comes first because the get calls after it would throw on another type.
        // A price of 0 is accepted.
        if (!price.is_number_integer() || price.get<long long>() < 0 || price.get<long long>() > kMaxPrice)
          at.Fail(field("costs") + "[" + std::to_string(i) + "]", "must be a price between 0 and 100000");
        room.costCards.push_back(static_cast<int>(price.get<long long>()));
      }
      break;
    }
    // These kinds have no data of their own, so a key other than "kind" is a fault.
    case RoomKind::Anvil:
    case RoomKind::Teleport: OnlyFields(at, object, {"kind"}); break;
  }
  return room;
}

void CheckName(const MapWhere& where, const std::string& name) {
  // Must come first: the checks below index the name at 7 and 9, so it needs at least 10
  // characters.
  if (name.size() <= kLevelDigit)
    where.Fail("name", "\"" + name + "\" is too short: the option digit is read at index 7 and the level digit at index 9");
  if (AssetMap::DigitAt(name, kOptionDigit) < 0)
    where.Fail("name", "\"" + name + "\": the character at index 7 (the option digit) is '" +
                           std::string(1, name[kOptionDigit]) + "', not a digit");
  if (AssetMap::DigitAt(name, kLevelDigit) < 0)
    where.Fail("name", "\"" + name + "\": the character at index 9 (the level digit) is '" +
                           std::string(1, name[kLevelDigit]) + "', not a digit");
  const int level = AssetMap::DigitAt(name, kLevelDigit);
  // Only the level digit has a narrower range; the option digit may be anything from 0 to 9.
  if (level < 1 || level > kBossLevel) where.Fail("name", "\"" + name + "\": the level digit must be 1 to 6");
}

// Drops the folder and the last extension: "maps/Knight_E1_L1_A.json" gives "Knight_E1_L1_A".
std::string StemOf(const std::string& file) {
  std::string stem = std::filesystem::path(file).stem().string();
  return stem;
}

// The graph checks, after every platform has been read.
void CheckMap(const MapWhere& mapWhere, const AssetMap& map) {
  const auto& platforms = map.platforms;
  const int count = static_cast<int>(platforms.size());
  for (int i = 0; i < count; ++i) {
    const MapWhere where{map.file, PlatformRecord(platforms[i].name, static_cast<std::size_t>(i))};
    // Looks only at earlier platforms, so each pair is compared once and the later of the two is
    // reported.
    for (int j = 0; j < i; ++j)
      if (rules::SamePosition(platforms[i].position, platforms[j].position))
        where.Fail("x", "stands at the same position as platform \"" + platforms[j].name + "\"");
  }
  // LoadMap has already held the start within the list; the test here protects the index just
  // below whoever the caller is.
  if (map.startPlatform < 0 || map.startPlatform >= count)
    mapWhere.Fail("start", "platform index " + std::to_string(map.startPlatform) + " is out of range: the map has " +
                               std::to_string(count) + " platforms");
  const auto& start = platforms[static_cast<std::size_t>(map.startPlatform)];
  // A start platform with no room, or with a room of another kind, is accepted.
  if (start.room && start.room->kind == RoomKind::Enemy)
    mapWhere.Fail("start", "the hero cannot start on the enemy platform \"" + start.name + "\"");

  const bool boss = map.Level() == kBossLevel;
  int teleports = 0, bosses = 0;
  for (const auto& p : platforms) {
    // Most checks here concern rooms; a platform without one counts for neither total.
    if (!p.room) continue;
    if (p.room->kind == RoomKind::Teleport) ++teleports;
    // The enemy pointer is set for every enemy room, since ReadRoom fails when the name is missing
    // or unknown.
    if (p.room->kind == RoomKind::Enemy && p.room->enemy->isBoss()) ++bosses;
  }
  if (boss && teleports != 0) mapWhere.Fail("platforms", "the boss level (level digit 6) has no teleport; the boss ends it");
  // At least one boss is enough; several are accepted.
  if (boss && bosses == 0) mapWhere.Fail("platforms", "the boss level (level digit 6) needs an enemy that is a boss");
  // Bosses are not counted against these levels, only teleports.
  if (!boss && teleports != 1)
    mapWhere.Fail("platforms", "a level 1 to 5 needs exactly one teleport, this map has " + std::to_string(teleports));

  const std::vector<bool> reachable = ReachableByWalking(map, map.startPlatform);
  for (int i = 0; i < count; ++i) {
    const auto& p = platforms[static_cast<std::size_t>(i)];
    // Only an unreachable teleport or boss is a fault. An unreachable chest or shop passes.
    if (!p.room || reachable[static_cast<std::size_t>(i)]) continue;
    const MapWhere where{map.file, PlatformRecord(p.name, static_cast<std::size_t>(i))};
    if (p.room->kind == RoomKind::Teleport)
      where.Fail("", "the teleport cannot be reached by walking from the start platform \"" + start.name + "\"");
    // Applies on every level, not just the sixth, and to each boss of the map.
    if (p.room->kind == RoomKind::Enemy && p.room->enemy->isBoss())
      where.Fail("", "the boss cannot be reached by walking from the start platform \"" + start.name + "\"");
  }
}

}  // namespace

// A breadth-first search over the neighbour lists. Links count only in the direction they are
// listed: if platform 0 lists 1 but 1 does not list 0, the walk goes one way. Neighbour indices
// are used unchecked, so they must already be in range, as LoadMap ensures.
std::vector<bool> ReachableByWalking(const AssetMap& map, int from) {
  const auto& platforms = map.platforms;
  std::vector<bool> seen(platforms.size(), false);
  // A start outside the map is no failure: nothing is reachable and every entry is false.
  if (from < 0 || static_cast<std::size_t>(from) >= platforms.size()) return seen;
  std::deque<int> queue{from};
  // Platforms are marked when queued, not when taken out, so each enters the queue at most once
  // and the loop ends.
  seen[static_cast<std::size_t>(from)] = true;
  while (!queue.empty()) {
    const int u = queue.front();
    queue.pop_front();
    const auto& here = platforms[static_cast<std::size_t>(u)];
    // Built in the order of here.neighbours, so the index GreedyStep returns can be compared
    // directly with k.
    std::vector<Vector2> positions;
    for (int n : here.neighbours) positions.push_back(platforms[static_cast<std::size_t>(n)].position);
    for (std::size_t k = 0; k < here.neighbours.size(); ++k) {
      const int v = here.neighbours[k];
      if (seen[static_cast<std::size_t>(v)]) continue;
      // A tap on the neighbour walks onto it only if the step rule chooses it from here.
      if (rules::GreedyStep(positions, here.position, platforms[static_cast<std::size_t>(v)].position) !=
          static_cast<int>(k))
        continue;
      // A neighbour skipped by the step rule stays unmarked, so it can still be reached from
      // another platform.
      seen[static_cast<std::size_t>(v)] = true;
      queue.push_back(v);
    }
  }
  return seen;
}

std::unique_ptr<AssetMap> LoadMap(const MapText& text, const Content& content) {
  const MapWhere where{text.file, ""};
  json doc;
  // Only the parser's own exception is translated here; the checks below raise ContentError
  // themselves.
  try {
    doc = json::parse(text.text);
  } catch (const json::parse_error& e) {
    where.Fail("", std::string("not valid JSON: ") + e.what());
  }
  OnlyFields(where, doc, {"name", "background", "bounds", "start", "platforms"});
  auto map = std::make_unique<AssetMap>();
  // The id comes from the file name and the name from the "name" field. Stories find a map by the
  // first, while the level and option digits are read from the second.
  map->id = StemOf(text.file);
  map->file = text.file;
  map->name = Text(where, doc, "name");
  // Has to pass before CheckMap asks for the map's level.
  CheckName(where, map->name);
  map->background = Text(where, doc, "background");

  const json& bounds = Require(where, doc, "bounds");
  // A record of its own, so that a fault reads as field "xMax" of "bounds".
  const MapWhere boundsWhere{text.file, "bounds"};
  OnlyFields(boundsWhere, bounds, {"xMin", "xMax", "yMin", "yMax"});
  map->bounds.xMin = Coordinate(boundsWhere, bounds, "xMin");
  map->bounds.xMax = Coordinate(boundsWhere, bounds, "xMax");
  map->bounds.yMin = Coordinate(boundsWhere, bounds, "yMin");
  map->bounds.yMax = Coordinate(boundsWhere, bounds, "yMax");
  // Equal limits are accepted, so the bounds may have no width or height.
  if (map->bounds.xMin > map->bounds.xMax) boundsWhere.Fail("xMax", "must not be below xMin");
  if (map->bounds.yMin > map->bounds.yMax) boundsWhere.Fail("yMax", "must not be below yMin");

  const json& list = Require(where, doc, "platforms");
  // A single platform could never pass: it needs a neighbour and may not list itself.
  if (!list.is_array() || list.size() < 2) where.Fail("platforms", "needs a list of at least 2 platforms");
  if (list.size() > kMaxPlatforms) where.Fail("platforms", "has more than 200 platforms");
  // Taken from the whole list before any platform is read, so a platform may name neighbours that
  // come later in the file.
  const int count = static_cast<int>(list.size());
  // With 12 platforms the start must lie between 0 and 11.
  map->startPlatform = IntIn(where, doc, "start", 0, count - 1);

  std::set<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& object = list[i];
    std::string name;
    // A lenient first look at the name, just to label faults. Anything that is not a usable string
    // leaves it empty and the label uses the index; the strict check follows with Text.
    if (object.is_object())
      if (auto it = object.find("name"); it != object.end() && it->is_string()) name = it->get<std::string>();
    const MapWhere at{text.file, PlatformRecord(name, i)};
    OnlyFields(at, object, {"name", "x", "y", "neighbours", "room"});
    MapPlatformDefinition platform;
    platform.name = Text(at, object, "name");
    // Unique names also make sure that a message naming a platform means just one.
    if (!names.insert(platform.name).second) at.Fail("name", "another platform of this map has this name");
    platform.position = {Coordinate(at, object, "x"), Coordinate(at, object, "y")};
    const json& neighbours = Require(at, object, "neighbours");
    if (!neighbours.is_array()) at.Fail("neighbours", "must be a list of platform indices");
    if (neighbours.empty()) at.Fail("neighbours", "the platform has no neighbours: the hero could never leave it");
    // Holds this platform's neighbours only, to catch an index listed twice.
    std::set<int> seen;
    for (std::size_t k = 0; k < neighbours.size(); ++k) {
      const json& n = neighbours[k];
      const std::string field = "neighbours[" + std::to_string(k) + "]";
      if (!n.is_number_integer()) at.Fail(field, "must be a platform index");
      // Kept wide until the range test has passed; the casts to int come after it.
      const long long idx = n.get<long long>();
      if (idx < 0 || idx >= count)
        at.Fail(field, "neighbour " + std::to_string(idx) + " is out of range: the map has " + std::to_string(count) +
                           " platforms (0 to " + std::to_string(count - 1) + ")");
      if (idx == static_cast<long long>(i)) at.Fail(field, "a platform is not its own neighbour");
      if (!seen.insert(static_cast<int>(idx)).second) at.Fail(field, "neighbour " + std::to_string(idx) + " is listed twice");
      platform.neighbours.push_back(static_cast<int>(idx));
    }
    // Here a null does mean no room, the same as leaving the key out.
    if (auto it = object.find("room"); it != object.end() && !it->is_null()) platform.room = ReadRoom(at, *it, content);
    const bool enemyRoom = platform.room && platform.room->kind == RoomKind::Enemy;
    // Text has refused an empty name, so there is a first character. The test is for a capital E
    // only.
    const bool enemyName = platform.name[0] == 'E';
    if (enemyRoom && !enemyName)
      at.Fail("name", "an enemy platform's name must begin with \"E\" (walks stop in front of it by its name)");
    // Together with the test above this makes the rule hold both ways: a name begins with "E"
    // exactly when the room is an enemy's.
    if (!enemyRoom && enemyName)
      at.Fail("name", "only enemy platforms have names beginning with \"E\"; this one has no enemy room");
    // Each entry is either appended or ends the load, so a platform's index here equals its index
    // in the file. The start and the neighbour lists depend on that.
    map->platforms.push_back(std::move(platform));
  }
  // Needs the complete list, because it compares positions between platforms and follows links in
  // both directions of the file.
  CheckMap(where, *map);
  return map;
}

// For each episode, gathers every listed map id with the level and field it stands under, then
// applies the checks to that flat list.
void CheckStoryMaps(const Content& content) {
  const std::string file = "stories.json";
  for (const AssetStory* story : content.Stories()) {
    for (int e = 1; e <= 6; ++e) {
      const AssetEpisode* episode = story->Episode(e);
      if (!episode) continue;
      // The id points into the episode's own data, which stays in place while the list is used.
      struct Listed {
        const MapTemplateId* id;
        int level;
        std::string field;
      };
      std::vector<Listed> listed;
      const std::vector<MapTemplateId>* levels[] = {&episode->level_1(), &episode->level_2(), &episode->level_3(),
                                                     &episode->level_4(), &episode->level_5()};
      // `l` counts from 0 and the fields from 1, so levels[1], entry 0, is reported as
      // "level_2[0]".
      for (int l = 0; l < 5; ++l)
        for (std::size_t v = 0; v < levels[l]->size(); ++v)
          listed.push_back({&(*levels[l])[v], l + 1, "level_" + std::to_string(l + 1) + "[" + std::to_string(v) + "]"});
      // Level 6 is a single id and not a list, so its field has no index.
      listed.push_back({&episode->level_6(), 6, "level_6"});
      // Decides between all and nothing: with none of 11 listed maps found the episode is skipped,
      // but with one found the first missing one stops the load.
      const std::size_t authored = static_cast<std::size_t>(
          std::count_if(listed.begin(), listed.end(), [&](const Listed& l) { return content.FindMap(*l.id) != nullptr; }));
      if (authored == 0) continue;  // an episode whose maps are not made yet: it cannot be started
      const std::string record = "story \"" + story->Name() + "\": episode " + std::to_string(e);
      for (const Listed& l : listed) {
        const AssetMap* map = content.FindMap(*l.id);
        if (!map) throw ContentError(file, record, l.field, "no map \"" + *l.id + "\" in maps/ (the episode's other maps exist)");
        // A wrong level is reported against the map's file, since its name holds the digit; a
        // missing map is reported against stories.json.
        if (map->Level() != l.level)
          throw ContentError(map->file, "", "name",
                             "\"" + map->name + "\" has the level digit " + std::to_string(map->Level()) +
                                 " but " + record + " lists it under " + l.field);
      }
    }
  }
}

std::vector<MapText> ReadMapFiles(const std::string& contentDir) {
  std::vector<MapText> out;
  const std::filesystem::path folder = std::filesystem::path(contentDir) / "maps";
  std::error_code ec;
  // The overload with an error code does not throw, so a missing folder gives an empty list.
  if (!std::filesystem::is_directory(folder, ec)) return out;
  std::vector<std::filesystem::path> files;
  // Subfolders are not entered, and the extension must match exactly: a file ending in ".JSON" is
  // passed over.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the load order, and so the first fault reported,
  // the same on every run.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    // Written with a forward slash on every platform, so messages look the same everywhere.
    const std::string name = "maps/" + path.filename().string();
    // As every content file: a regular file of at most kContentFileMaxBytes, read without blocking.
    auto text = engine::ReadRegularFile(path, kContentFileMaxBytes);
    // Unlike a missing folder, a file that was found but cannot be read stops the load.
    if (!text) throw ContentError(name, "", "", text.error());
    out.push_back({name, std::move(*text)});
  }
  return out;
}

}  // namespace game
