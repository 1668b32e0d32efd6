// Level maps: the shipped maps of every authored episode load, are reachable by walking and hold
// what the levels promise; each kind of authoring mistake stops loading with a message naming the
// map file, the platform and the problem.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.h"
#include "game/content/MapLoader.h"

namespace game {
namespace {

using nlohmann::json;

// Loaded on the first call and then shared by the tests in this file. It is const because loaded
// maps are compared with its records by address, and a second Content would have other addresses.
const Content& Shipped() {
  static const Content content = LoadContent(PIPS_CONTENT_DIR);
  return content;
}

// A small valid level-1 map: start, a fork of two, an enemy chokepoint, food, the teleport.
json SmallMap() {
  // A neighbour number is a position in the platforms list, counted from 0. Two routes lead from
  // 0, by way of 1 or 2, and both meet at 3, which alone lists the teleport 4. Cutting the link
  // from 3 to 4 is therefore enough to make the goal unreachable.
  return json::parse(R"({
    "name": "Option_1_1",
    "background": "map_background_1",
    "bounds": {"xMin": -300, "xMax": 300, "yMin": 0, "yMax": 900},
    "start": 0,
    "platforms": [
      {"name": "Platform_0", "x": 0, "y": 0, "neighbours": [1, 2]},
      {"name": "Platform_1", "x": -300, "y": 300, "neighbours": [0, 3]},
      {"name": "Food_2", "x": 300, "y": 310, "neighbours": [0, 3], "room": {"kind": "food", "hp": 8}},
      {"name": "E_Goblin_3", "x": 10, "y": 600, "neighbours": [1, 2, 4], "room": {"kind": "enemy", "enemy": "Goblin"}},
      {"name": "Teleport_4", "x": 0, "y": 900, "neighbours": [3], "room": {"kind": "teleport"}}
    ]})");
}

// The map is passed on as text, so the loader's own parsing is tested as well. The default path
// supplies the file name that the messages quote and the id that SmallMapLoads expects: the file
// name without folder and extension.
std::unique_ptr<AssetMap> Load(const json& map, const std::string& file = "maps/Test_E1_L1_A.json") {
  return LoadMap({file, map.dump()}, Shipped());
}

std::string LoadError(const json& map) {
  try {
    Load(map);
  } catch (const ContentError& e) {
    return e.what();
  }
  // A marker that is not empty, so a case that wrongly loads prints something readable where the
  // error was expected.
  return "(loaded)";
}

TEST(MapLoader, SmallMapLoads) {
  auto map = Load(SmallMap());
  EXPECT_EQ(map->id, "Test_E1_L1_A");
  EXPECT_EQ(map->Option(), 1);
  EXPECT_EQ(map->Level(), 1);
  // Asserted first, because the lines below index into the list.
  ASSERT_EQ(map->platforms.size(), 5u);
  ASSERT_TRUE(map->platforms[3].room.has_value());
  // An address comparison: the room must refer to the enemy record of the Content passed to the
  // loader, not to a copy with the same name.
  EXPECT_EQ(map->platforms[3].room->enemy, Shipped().FindEnemy("Goblin"));
  EXPECT_EQ(map->platforms[2].room->hpFood, 8);
}

// Each part has to occur somewhere in the message, in any order. This leaves the loader free to
// reword the rest, unlike a comparison with the full text.
struct BadCase {
  const char* what;
  std::function<void(json&)> spoil;
  std::vector<std::string> expected;  // parts of the message
};

TEST(MapLoader, BadInputNamesFilePlatformAndProblem) {
  // The name cases count characters from 0: "Option_" fills 0 to 6, so the option digit is at
  // index 7 and the level digit at 9. In the edits, {0, 9} becomes a JSON array, while {{"kind",
  // "tavern"}} becomes an object, since its inner list is a pair that starts with a string.
  const std::vector<BadCase> cases = {
      {"no neighbours", [](json& m) { m["platforms"][1]["neighbours"] = json::array(); },
       {"maps/Test_E1_L1_A.json", "platform \"Platform_1\"", "neighbours", "no neighbours"}},
      {"neighbour out of range", [](json& m) { m["platforms"][2]["neighbours"] = {0, 9}; },
       {"maps/Test_E1_L1_A.json", "platform \"Food_2\"", "neighbour 9 is out of range"}},
      {"two at one position",
       [](json& m) {
         // Moves the food platform onto the coordinates of Platform_1. The message speaks of the
         // later platform and quotes the earlier one.
         m["platforms"][2]["x"] = -300;
         m["platforms"][2]["y"] = 300;
       },
       {"platform \"Food_2\"", "same position as platform \"Platform_1\""}},
      {"teleport unreachable",
       [](json& m) {
         // Takes 4 out of the enemy platform's list, while Teleport_4 still lists 3. The map has
         // to be refused all the same: a link can be walked only from the platform that lists it.
         m["platforms"][3]["neighbours"] = {1, 2};
       },
       {"platform \"Teleport_4\"", "cannot be reached by walking"}},
      {"option digit", [](json& m) { m["name"] = "Option_X_1"; }, {"maps/Test_E1_L1_A.json", "name", "index 7", "not a digit"}},
      {"level digit", [](json& m) { m["name"] = "Option_1_Z"; }, {"name", "index 9", "not a digit"}},
      {"short name", [](json& m) { m["name"] = "Option_1"; }, {"name", "too short"}},
      {"unknown enemy", [](json& m) { m["platforms"][3]["room"]["enemy"] = "Gobblin"; },
       {"platform \"E_Goblin_3\"", "room.enemy", "unknown enemy \"Gobblin\""}},
      {"enemy name without E", [](json& m) { m["platforms"][3]["name"] = "Goblin_3"; },
       {"platform \"Goblin_3\"", "must begin with \"E\""}},
      {"E name without enemy", [](json& m) { m["platforms"][1]["name"] = "Edge_1"; }, {"platform \"Edge_1\"", "no enemy room"}},
      {"unknown room kind", [](json& m) { m["platforms"][1]["room"] = {{"kind", "tavern"}}; }, {"room.kind", "tavern"}},
      {"unknown field", [](json& m) { m["platforms"][1]["colour"] = "red"; }, {"platform \"Platform_1\"", "colour", "unknown field"}},
      {"two teleports", [](json& m) { m["platforms"][1]["room"] = {{"kind", "teleport"}}; }, {"exactly one teleport"}},
      {"start on enemy", [](json& m) { m["start"] = 3; }, {"start", "enemy platform"}},
      {"self neighbour", [](json& m) { m["platforms"][1]["neighbours"] = {0, 1}; }, {"not its own neighbour"}},
      {"unknown chest card", [](json& m) { m["platforms"][1]["room"] = {{"kind", "chest"}, {"card", "Banana"}}; },
       {"room.card", "unknown card \"Banana\""}},
      {"shop prices", [](json& m) {
         // Two offers with a single price. The message gives both counts and the least number of
         // prices.
         m["platforms"][1]["room"] = {{"kind", "shop"}, {"cards", {"Sword", "Dagger"}}, {"costs", {3}}};
       }, {"room.costs", "1 prices for 2 offers", "at least 2"}},
      {"four offers", [](json& m) {
         // Four prices for four offers, so the prices match and the number of offers is the one
         // thing wrong.
         m["platforms"][1]["room"] = {{"kind", "shop"}, {"cards", {"Sword", "Dagger", "Mirror", "Chisel"}}, {"costs", {1, 2, 3, 4}}};
       }, {"platform \"Platform_1\"", "room.cards", "4 offers", "one to three"}},
      {"three offers, one price", [](json& m) {
         // Three offers still ask for "at least 2" prices, not three, so the minimum does not
         // simply follow the number of offers.
         m["platforms"][1]["room"] = {{"kind", "shop"}, {"cards", {"Sword", "Dagger", "Mirror"}}, {"costs", {3}}};
       }, {"room.costs", "at least 2"}},
      {"negative price", [](json& m) {
         m["platforms"][1]["room"] = {{"kind", "shop"}, {"cards", {"Sword"}}, {"costs", {-1}}};
       }, {"platform \"Platform_1\"", "room.costs[0]", "between 0 and 100000"}},
      {"unknown shop card", [](json& m) {
         // The first card is valid, so the index 1 in the expected text shows that the faulty
         // entry itself is named and not just the list.
         m["platforms"][1]["room"] = {{"kind", "shop"}, {"cards", {"Sword", "Banana"}}, {"costs", {1, 2}}};
       }, {"room.cards[1]", "unknown card \"Banana\""}},
      {"mimic's unknown card", [](json& m) { m["platforms"][3]["room"]["card"] = "Banana"; },
       {"platform \"E_Goblin_3\"", "room.card", "unknown card \"Banana\""}},
      {"mystery box of hero cards", [](json& m) { m["platforms"][3]["room"]["pool"] = {"Slash", "Sword"}; },
       {"room.pool[1]", "a hero's card"}},
      {"empty mystery box", [](json& m) { m["platforms"][3]["room"]["pool"] = json::array(); }, {"room.pool", "1 to 8"}},
      {"trader's unknown card", [](json& m) { m["platforms"][1]["room"] = {{"kind", "trade"}, {"card", "Banana"}}; },
       {"room.card", "unknown card \"Banana\""}},
      {"anvil with a card", [](json& m) { m["platforms"][1]["room"] = {{"kind", "anvil"}, {"card", "Sword"}}; },
       {"platform \"Platform_1\"", "field \"card\"", "unknown field"}},
      {"food without hp", [](json& m) { m["platforms"][2]["room"] = {{"kind", "food"}}; }, {"room.hp", "missing"}},
      {"not json", [](json& m) { m = "not an object"; }, {"maps/Test_E1_L1_A.json", "must be a JSON object"}},
  };
  for (const BadCase& c : cases) {
    // A fresh valid map for each case, so the spoiled detail is the only thing the loader can
    // object to.
    json map = SmallMap();
    c.spoil(map);
    const std::string message = LoadError(map);
    for (const std::string& part : c.expected)
      EXPECT_NE(message.find(part), std::string::npos) << c.what << ": \"" << message << "\" lacks \"" << part << "\"";
  }
}

TEST(MapLoader, TiedLinkDoesNotCountAsAWalk) {
  // Platform 1 lies exactly on the way from 0 to 2 and comes later in 0's list: a tap on 2 from 0
  // steps onto 1, and 1 has no link on to 2, so 2 (the teleport) is not reachable.
  json map = json::parse(R"({
    "name": "Option_1_1", "background": "b", "bounds": {"xMin": 0, "xMax": 0, "yMin": 0, "yMax": 0}, "start": 0,
    "platforms": [
      {"name": "Platform_0", "x": 0, "y": 0, "neighbours": [2, 1]},
      {"name": "Platform_1", "x": 0, "y": 300, "neighbours": [0]},
      {"name": "Teleport_2", "x": 0, "y": 600, "neighbours": [0], "room": {"kind": "teleport"}}
    ]})");
  EXPECT_NE(LoadError(map).find("cannot be reached by walking"), std::string::npos);
  // Listed the other way round, the tie goes to the later neighbour: the teleport itself.
  map["platforms"][0]["neighbours"] = {1, 2};
  // Loading in full also shows that the zero-sized bounds and the background name "b" had no part
  // in the refusal above; the order of the neighbours was the only change.
  EXPECT_EQ(LoadError(map), "(loaded)");
}

TEST(MapLoader, StoryMapsMustAllExistOrNone) {
  ContentTexts texts;
  const Content& shipped = Shipped();
  (void)shipped;
  // A story naming one authored map among missing ones is an error that names the missing one.
  const std::string dir = PIPS_CONTENT_DIR;
  auto read = [&](const std::string& name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  texts = ReadContentTexts(dir);
  // Replaces the whole list of maps, so one file of episode 2 is present and its sibling variants
  // are not. The map text itself is valid, which leaves the gap in the episode as the error to
  // report.
  texts.maps = {{"maps/Knight_E2_L1_A.json", SmallMap().dump()}};
  try {
    LoadContentFromText(texts);
    // FAIL leaves the test at once, so the wrong-level half below runs only if this half was
    // refused.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("stories.json"), std::string::npos) << m;
    EXPECT_NE(m.find("episode 2"), std::string::npos) << m;
    EXPECT_NE(m.find("no map \"Knight_E2_L1_B\""), std::string::npos) << m;
  }
  // A map listed under another level than its level digit says so.
  json wrongLevel = SmallMap();
  // The last digit now says level 2, while the story lists this map under level_1. The file name
  // stays the same, so the map is still found.
  wrongLevel["name"] = "Option_1_2";
  texts.maps = {{"maps/Knight_E1_L1_A.json", wrongLevel.dump()}};
  // Adds all the other shipped maps unchanged. Without them the load would stop at a missing map,
  // as in the first half, and the level check would not be what is tested.
  for (const AssetMap* m : shipped.Maps()) {
    if (m->id != "Knight_E1_L1_A") texts.maps.push_back({m->file, read(m->file)});
  }
  try {
    LoadContentFromText(texts);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("maps/Knight_E1_L1_A.json"), std::string::npos) << m;
    // level_1 is the story's field that lists the map, so the message has to give both sides of
    // the mismatch: the map file and the place that refers to it.
    EXPECT_NE(m.find("level_1"), std::string::npos) << m;
  }
}

// Every episode of every hero: 5 levels of 3 variants and the boss level, each valid, 10 to 25
// platforms (three more for each row later episodes add), branching, 3 to 6 enemies rising by
// level, food, every platform and the goal reachable, and a boss on the boss level.
TEST(MapLoader, EveryEpisodeIsCompleteAndWinnable) {
  const Content& content = Shipped();
  for (const char* hero : {"Knight", "Sharper", "Enchantress"})
   for (int e = 1; e <= 6; ++e) {
    SCOPED_TRACE(std::string(hero) + " episode " + std::to_string(e));
    const AssetStory* story = content.FindStoryOf(hero);
    ASSERT_NE(story, nullptr);
    const AssetEpisode* episode = story->Episode(e);
    // Integer division raises the limit every second episode: 25 platforms for episodes 1 and 2,
    // 28 for 3 and 4, 31 for 5 and 6.
    const std::size_t mostPlatforms = 25u + 3u * static_cast<std::size_t>((e - 1) / 2);
    // The boss level has a single map id, which is wrapped in a list so that all six levels can go
    // through the same loop. Position l holds level l + 1.
    std::vector<std::vector<MapTemplateId>> levels = {episode->level_1(), episode->level_2(), episode->level_3(),
                                                      episode->level_4(), episode->level_5(), {episode->level_6()}};
    // Starts again at 0 for each episode, so strength has to rise within an episode but is not
    // compared from one episode to the next.
    double previousStrength = 0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      double levelStrength = 0;
      for (std::size_t v = 0; v < (l < 5 ? 3u : 1u); ++v) {
        const AssetMap* map = content.FindMap(levels[l][v]);
        ASSERT_NE(map, nullptr) << levels[l][v];
        SCOPED_TRACE(map->file);
        EXPECT_EQ(map->Level(), static_cast<int>(l + 1));
        EXPECT_GE(map->platforms.size(), 10u);
        EXPECT_LE(map->platforms.size(), mostPlatforms);
        int enemies = 0, food = 0, branching = 0, strength = 0;
        int goal = -1;
        for (std::size_t i = 0; i < map->platforms.size(); ++i) {
          const auto& p = map->platforms[i];
          // Three neighbours means one way in and at least two ways on, which is what counts as a
          // fork here.
          if (p.neighbours.size() >= 3) ++branching;
          if (!p.room) continue;
          // The boss is left out of both the count and the strength, so the limit of 3 to 6
          // enemies holds for the boss level too, without its boss.
          if (p.room->kind == RoomKind::Enemy && !p.room->enemy->isBoss()) {
            ++enemies;
            // An enemy weighs its hit points times its NumberDicey: 20 and 2 add 40, as much as 40
            // and 1.
            strength += p.room->enemy->Hp() * p.room->enemy->NumberDicey();
          }
          if (p.room->kind == RoomKind::Food) ++food;
          // The goal is the teleport or, on the boss level, the boss's platform. If several
          // platforms qualified, the last one would be kept.
          if (p.room->kind == RoomKind::Teleport || (p.room->kind == RoomKind::Enemy && p.room->enemy->isBoss()))
            goal = static_cast<int>(i);
        }
        EXPECT_GE(enemies, 3);
        EXPECT_LE(enemies, 6);
        EXPECT_GE(food, 1);
        EXPECT_GE(branching, 2);
        // Has to stop the test here: -1 turned into an unsigned index below would point far
        // outside the list.
        ASSERT_GE(goal, 0);
        // Holds in both directions: the goal is an enemy room on the boss level, where l is 5, and
        // is not one on the five levels before it.
        EXPECT_EQ(map->platforms[static_cast<std::size_t>(goal)].room->kind == RoomKind::Enemy, l == 5);
        // Walks by the same rules the loader applies, tapping included, and not by bare links. The
        // result has one entry for each platform, in the order of the list.
        const auto reachable = ReachableByWalking(*map, map->startPlatform);
        EXPECT_TRUE(reachable[static_cast<std::size_t>(goal)]);
        // Every platform can be walked to: no room is authored out of reach.
        for (std::size_t i = 0; i < reachable.size(); ++i) {
          EXPECT_TRUE(reachable[i]) << map->platforms[i].name;
        }
        // Averages the three variants, so a level is judged as a whole: strengths of 30, 40 and 50
        // give 40. The boss level has one map and is divided by 1.
        levelStrength += static_cast<double>(strength) / (l < 5 ? 3.0 : 1.0);
      }
      // Level 1 is compared with 0, so it needs some strength at all, and levels 2 to 5 must each
      // be stronger than the one before. The boss level is exempt, because its sum leaves out the
      // boss and may well be lower.
      if (l < 5) {
        EXPECT_GT(levelStrength, previousStrength) << hero << " level " << l + 1;
      }
      previousStrength = levelStrength;
    }
  }
}

}  // namespace
}  // namespace game
