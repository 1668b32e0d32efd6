// The catalog client: at start it downloads the catalog of the maker's other games (a version
// file, a JSON catalog, one picture per game) from the configured server, keeps it in the cache
// folder "OurGames" of the data folder, reuses the cache while the server's version is unchanged
// or the server cannot be reached, and reports ready once every picture is in memory. Opens a
// game's store link with this game's referrer. One step-wise routine; at most one request in
// flight; nothing blocks a frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/catalog/GamesDataContainer.h"
#include "game/catalog/OurGamesCache.h"
#include "game/catalog/OurGamesServices.h"
#include "game/shell/Game.h"

namespace game::catalog {

class OurGamesManager : public engine::Component, public ICatalogClient {
 public:
  // The first manager created becomes Instance until it is destroyed.
  explicit OurGamesManager(OurGamesServices& services);
  ~OurGamesManager() override;

  static OurGamesManager* Instance() { return instance_; }

  bool IsReady() const { return isReady_; }
  // The loaded catalog's games in catalog order (empty before it is loaded).
  const std::vector<std::unique_ptr<GameData>>& Games() const;
  // The platform reports a network over which the server could be reached.
  bool HasInternet() const;
  bool HasVersion() const { return _version >= 0; }
  bool HasRemoteVersion() const { return _remoteVersion >= 0; }
  std::int32_t Version() const { return _version; }
  std::int32_t RemoteVersion() const { return _remoteVersion; }
  // True once the start-up routine has ended, ready or not.
  bool StartUpFinished() const { return finished_; }
  const OurGamesSettings& Settings() const { return services_.settings; }

  // Sets the logger (null: silence) and the log tag. Called by Game.Init before anything else.
  void Init(IGameLogger* logger) override;
  // Starts the start-up routine (once per run). Called by Game.PostStartGame.
  void PostStartGame() override;
  // Opens the store link of the entry named `gameName` with this game's referrer.
  void OpenLink(std::string_view gameName);

 protected:
  void OnDestroy() override;

 private:
  struct Response {
    bool ok = false;
    std::string body;
  };
  enum class RequestKind { Text, Image };

  engine::Routine StartUp();
  void LoadLocalVersion();
  engine::Routine LoadRemoteVersion();
  void ClearCache();
  void SaveVersion();
  // "Make sure a folder exists" for a cache file; false (logged) when it could not be made.
  bool EnsureFolderFor(std::string_view name);
  engine::Routine LoadCatalog();
  engine::Routine LoadImages();
  engine::Routine LoadImage(GameData* game);
  // The two-attempt request procedure; fills `out`. Parameters are plain pointers and values:
  // g++ 12 may destroy a coroutine's non-trivial argument temporaries twice.
  engine::Routine Request(const std::string* address, RequestKind kind, std::size_t maxBytes, Response* out);
  // Measures and decodes picture bytes within the limits; logs why not and gives nothing.
  std::optional<engine::Bitmap> DecodePicture(const std::vector<std::uint8_t>& bytes, std::string_view where) const;
  std::unique_ptr<GamesDataContainer> NewContainer() const;
  std::string RemoteFile(std::string_view name) const;

  void Log(std::string_view message) const;
  void LogError(std::string_view message) const;

  static OurGamesManager* instance_;

  OurGamesServices& services_;
  OurGamesCache cache_;
  bool isReady_ = false;
  bool started_ = false;
  bool finished_ = false;
  IGameLogger* _logger = nullptr;
  std::string _tag;
  std::int32_t _version = -1;
  std::int32_t _remoteVersion = -1;
  std::unique_ptr<GamesDataContainer> _gamesDataContainer;
};

}  // namespace game::catalog
