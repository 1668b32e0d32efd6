// What the catalog client works with: the engine's services it downloads, stores, decodes,
// opens links and shows pictures through, and its settings. Owned by the application.
#pragma once

#include "game/catalog/OurGamesSettings.h"

namespace engine {
class IHttpClient;
class IDataFolder;
class IImageCodec;
class INetworkStatus;
class IUrlOpener;
class PictureStore;
}  // namespace engine

namespace game::catalog {

struct OurGamesServices {
  engine::IHttpClient& http;              // polled once a frame by whoever owns it
  engine::IDataFolder& files;             // the persistent data folder (the cache lies in it)
  const engine::IImageCodec& codec;
  const engine::INetworkStatus& network;  // HasInternet asks it
  engine::IUrlOpener& urls;               // store links are opened through it
  engine::PictureStore& pictures;         // loaded pictures go here, for the window to show
  OurGamesSettings settings;
};

}  // namespace game::catalog
