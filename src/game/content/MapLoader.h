// Level maps (content/maps/*.json, one map per file): read, checked and linked to the enemies
// and cards they name, then checked against the stories that list them. Any fault stops start-up
// with a ContentError naming the map file, the platform and the problem.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/AssetMap.h"

namespace game {

class Content;

// One map file: its name below the content folder ("maps/Knight_E1_L1_A.json") and its text.
struct MapText {
  std::string file;
  std::string text;
};

// Parses and checks one map against the loaded enemies and cards. Throws ContentError.
std::unique_ptr<AssetMap> LoadMap(const MapText& text, const Content& content);

// Every story episode lists either no authored maps (an episode not made yet) or only maps that
// exist, each under the level its level digit names. Throws ContentError.
void CheckStoryMaps(const Content& content);

// The map files of a content folder's maps/ subfolder, sorted by name; none when it is missing.
std::vector<MapText> ReadMapFiles(const std::string& contentDir);

// Platforms reachable from `from` by walking, one tap on a neighbour at a time: a step to a
// neighbour that the greedy rule would not take (another neighbour ties on the way) is no step.
// Enemy platforms are entered (fought) and left afterwards, so they do not block.
std::vector<bool> ReachableByWalking(const AssetMap& map, int from);

}  // namespace game
