// The catalog client's configuration: the server's base address, this game's own catalog name,
// how long one request may take, and the limits that bound what the server may send. Read from
// the content folder's "catalog.json"; the command line may replace the address.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/Result.h"

namespace game::catalog {

// Everything from the server is measured against these before it is trusted.
struct OurGamesLimits {
  std::size_t maxTextBytes = 1u << 20;     // "version.txt" and "catalog.txt", downloaded or cached
  std::size_t maxPictureBytes = 8u << 20;  // one picture's bytes
  int maxPictureWidth = 2048;              // one picture's decoded size
  int maxPictureHeight = 2048;
  int maxGames = 100;                      // "GamesCount"
  int maxJsonDepth = 32;                   // nesting of arrays and objects in the catalog
  std::size_t maxImagePathBytes = 255;     // one "ImagePath"
};

// A loopback port nothing listens on (the discard port): the address points nowhere reachable, so
// a build without a configured server asks nothing of the network and never becomes ready.
inline constexpr const char* kUnreachableCatalogUrl = "http://127.0.0.1:9/games-data/our-games";

struct OurGamesSettings {
  std::string rootUrl = kUnreachableCatalogUrl;  // base of every download, without a final '/'
  std::string gameName = "Pips & Perils";         // this game's name in the catalog
  double requestTimeoutSeconds = 15.0;           // one attempt of one request
  OurGamesLimits limits;
};

// Checks a base address: http or https, no spaces, no query or fragment. Final '/'s are dropped
// (the client adds one before each file name). Fails with a reason.
engine::Result<std::string> NormalizeCatalogUrl(std::string_view url);

// Reads settings from JSON text: an object with "rootUrl" (text), "gameName" (text) and
// "requestTimeoutSeconds" (number, 0.1 to 300), each optional; any other member is an error
// (it catches misspellings). A failure names the field.
engine::Result<OurGamesSettings> ParseOurGamesSettings(std::string_view text);

// "catalog.json" in `contentDir`; a missing file gives the defaults.
inline constexpr const char* kOurGamesSettingsFile = "catalog.json";
engine::Result<OurGamesSettings> LoadOurGamesSettings(const std::filesystem::path& contentDir);

}  // namespace game::catalog
