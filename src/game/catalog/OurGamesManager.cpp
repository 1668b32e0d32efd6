/*
 * Keeps a local copy of the catalog and its pictures in step with the remote one, and opens store
 * links from it. PostStartGame starts the StartUp routine, which reads both versions, clears the
 * cache if they differ, loads the catalog and then the pictures. The steps pass their results on
 * through _version, _remoteVersion and _gamesDataContainer. Init has to come first for the log
 * lines to reach a logger. isReady_ means that each listed game has its picture; finished_ is set
 * on failure as well.
 */
#include "game/catalog/OurGamesManager.h"

#include "engine/core/Routine.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Http.h"
#include "engine/services/Image.h"
#include "engine/services/Network.h"
#include "engine/services/OpenUrl.h"
#include "engine/ui/PictureStore.h"
#include "game/catalog/DictionaryExtensions.h"
#include "game/catalog/ShownText.h"
#include "game/core/IGameLogger.h"

namespace game::catalog {

OurGamesManager* OurGamesManager::instance_ = nullptr;

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at each position and the loop
// would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

const std::vector<std::unique_ptr<GameData>>& NoGames() {
  // Static, so the reference that Games() returns before a catalog exists stays valid for the
  // caller.
  static const std::vector<std::unique_ptr<GameData>> none;
  return none;
}

}  // namespace

OurGamesManager::OurGamesManager(OurGamesServices& services)
    : services_(services), cache_(services.files, services.settings.limits.maxImagePathBytes) {
  // The first manager created takes the slot and a later one leaves it alone. For the same reason
  // the destructor and OnDestroy clear it only when it points to this object.
  if (!instance_) instance_ = this;
}

OurGamesManager::~OurGamesManager() {
  if (instance_ == this) instance_ = nullptr;
}

void OurGamesManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

const std::vector<std::unique_ptr<GameData>>& OurGamesManager::Games() const {
  return _gamesDataContainer ? _gamesDataContainer->Games : NoGames();
}

bool OurGamesManager::HasInternet() const {
  // The question is whether the catalog's own host can be reached, not whether there is a
  // connection in general.
  return services_.network.Reachable(engine::HostOfAddress(services_.settings.rootUrl));
}

void OurGamesManager::Init(IGameLogger* logger) {
  _logger = logger;
  _tag = "OurGamesManager";
}

void OurGamesManager::PostStartGame() {
  // A second StartUp would work on the same cache files and members while the first is still
  // waiting, so repeated calls are ignored.
  if (started_) return;
  started_ = true;
  StartRoutine(StartUp(), "OurGamesManager.StartUp");
}

void OurGamesManager::Log(std::string_view message) const {
  if (_logger) _logger->Log("[" + _tag + "]. " + std::string(message));
}

void OurGamesManager::LogError(std::string_view message) const {
  if (_logger) _logger->LogError("[" + _tag + "]. " + std::string(message));
}

std::string OurGamesManager::RemoteFile(std::string_view name) const {
  return OurGamesCache::RemoteAddress(services_.settings.rootUrl, name);
}

std::unique_ptr<GamesDataContainer> OurGamesManager::NewContainer() const {
  // The path check keeps a plain pointer to cache_, so a container must not load anything after
  // this manager is gone.
  const OurGamesCache* cache = &cache_;
  return std::make_unique<GamesDataContainer>(services_.settings.gameName, _logger, services_.settings.limits,
                                              [cache](std::string_view path) { return cache->PictureProblem(path); });
}

engine::Routine OurGamesManager::StartUp() {
  co_await engine::NextFrame();
  LoadLocalVersion();
  co_await LoadRemoteVersion();
  co_await engine::NextFrame();
  // The versions are compared for difference, not order: local 5 with remote 4 clears the cache
  // too. A negative remote version counts as none and leaves the cache alone.
  if (_remoteVersion >= 0 && _remoteVersion != _version) {
    // The cache is cleared before the new number is saved. If the run ends in between, the old
    // number still differs and the next start clears again; saved first, it would mark old files
    // as current.
    ClearCache();
    co_await engine::NextFrame();
    _version = _remoteVersion;
    SaveVersion();
  }
  // Neither side gave a usable version. With a local one and no network, the start goes on from
  // the cache.
  if (_version < 0) {
    LogError("No version");
    finished_ = true;
    co_return;
  }
  co_await engine::NextFrame();
  co_await LoadCatalog();
  if (!_gamesDataContainer || !_gamesDataContainer->IsSuccessLoaded) {
    LogError("Catalog not loaded");
    finished_ = true;
    co_return;
  }
  co_await LoadImages();
  // An empty list leaves this true, so a catalog without other games counts as ready.
  bool all = true;
  std::string names;
  for (const auto& game : _gamesDataContainer->Games) {
    all = all && game && game->ImageSprite.has_value();
    if (game) names += (names.empty() ? "" : ", ") + ShownText(game->GameName);
  }
  if (all) {
    isReady_ = true;
    Log("Is ready. Games: " + names);
  } else {
    LogError("Images not loaded");
  }
  finished_ = true;
}

void OurGamesManager::LoadLocalVersion() {
  const char* name = OurGamesCache::VERSION_FILE_NAME;
  // No version file is normal on a first start, so _version stays as it was without an error line.
  if (!cache_.Exists(name)) return;
  std::string text;
  if (auto read = cache_.ReadText(name, services_.settings.limits.maxTextBytes)) {
    text = std::move(*read);
  } else {
    LogError("Fail read file: " + cache_.ShownPath(name) + ". Error: " + read.error());
  }
  std::int32_t version = 0;
  if (TryParseInt32(text, version))
    _version = version;
  else
    LogError("Wrong version file content: " + ShownText(text));
}

engine::Routine OurGamesManager::LoadRemoteVersion() {
  if (!HasInternet()) co_return;
  Response response;
  // The address and the response live in this routine's frame, which stays in place while Request
  // is awaited, so handing over pointers to them is valid.
  const std::string address = RemoteFile(OurGamesCache::VERSION_FILE_NAME);
  co_await Request(&address, RequestKind::Text, services_.settings.limits.maxTextBytes, &response);
  // Request has already logged why it failed; _remoteVersion stays unchanged and StartUp decides
  // with what it has.
  if (!response.ok) co_return;
  std::int32_t version = 0;
  if (TryParseInt32(response.body, version))
    _remoteVersion = version;
  else
    LogError("Wrong version file content: " + ShownText(response.body));
}

void OurGamesManager::ClearCache() {
  Log("Start clearing cache");
  const char* catalogName = OurGamesCache::CATALOG_FILE_NAME;
  if (!cache_.Exists(catalogName)) return;
  // The cached catalog is the only record of which picture files belong to the cache, so it is
  // read before anything is deleted.
  auto text = cache_.ReadText(catalogName, services_.settings.limits.maxTextBytes);
  if (!text) {
    LogError("Fail read file: " + cache_.ShownPath(catalogName) + ". Error: " + text.error());
    return;
  }
  // A separate container is used, so the list that Games() returns is not touched.
  auto container = NewContainer();
  if (container->TryLoadFromJson(*text)) {
    // Entries the checks refused were left out of the container: only confined paths remain,
    // and each is checked again as it is deleted.
    for (const auto& game : container->Games) {
      // A picture that was never downloaded is no error. When two entries share a file, the second
      // finds it already gone and is skipped.
      if (!game || !cache_.Exists(game->ImagePath)) continue;
      if (auto st = cache_.Delete(game->ImagePath); !st)
        LogError("Fail to delete file: " + cache_.ShownPath(game->ImagePath) + ". Error: " + st.error());
    }
  } else {
    LogError("CatalogJson is incorrect. Force delete");
  }
  // Removed after the pictures, since without it they could no longer be found. Its absence is
  // also what makes LoadCatalog download a new one.
  if (auto st = cache_.Delete(catalogName); !st)
    LogError("Fail to delete file: " + cache_.ShownPath(catalogName) + ". Error: " + st.error());
  Log("Cache is cleared");
}

bool OurGamesManager::EnsureFolderFor(std::string_view name) {
  const std::string folder = cache_.ShownFolderOf(name);
  if (folder.empty()) {
    LogError("Wrong directory from path " + cache_.ShownPath(name));
    return false;
  }
  // The shown folder is only for messages; the cache derives the real one from the name itself.
  if (auto st = cache_.EnsureFolderFor(name); !st) {
    LogError("Can't create directory: " + folder + ". Error: " + st.error());
    return false;
  }
  return true;
}

void OurGamesManager::SaveVersion() {
  const char* name = OurGamesCache::VERSION_FILE_NAME;
  if (!EnsureFolderFor(name)) return;
  if (auto st = cache_.Write(name, std::to_string(_version)); !st)
    LogError(" Fail to save file: " + cache_.ShownPath(name) + ". Error: " + st.error());
}

engine::Routine OurGamesManager::LoadCatalog() {
  // Set before the first exit, so that a failed load leaves an empty container with
  // IsSuccessLoaded false, which StartUp tests.
  _gamesDataContainer = NewContainer();
  const char* name = OurGamesCache::CATALOG_FILE_NAME;
  // A cached catalog is used without asking the server; a new one arrives only after ClearCache
  // has removed the old file.
  if (!cache_.Exists(name)) {
    Response response;
    const std::string address = RemoteFile(name);
    co_await Request(&address, RequestKind::Text, services_.settings.limits.maxTextBytes, &response);
    if (response.ok && EnsureFolderFor(name)) {
      if (auto st = cache_.Write(name, response.body); !st)
        LogError("Fail to save file: " + cache_.ShownPath(name) + ". Error: " + st.error());
    }
  }
  // A downloaded catalog is also read back from disk, so both ways pass the same checks. If it
  // could not be saved, there is no catalog in this run.
  if (!cache_.Exists(name)) co_return;
  auto text = cache_.ReadText(name, services_.settings.limits.maxTextBytes);
  if (!text) {
    LogError("Fail read file: " + cache_.ShownPath(name) + ". Error: " + text.error());
    co_return;
  }
  if (!_gamesDataContainer->TryLoadFromJson(*text)) LogError("CatalogJson is incorrect");
}

engine::Routine OurGamesManager::LoadImages() {
  // The list does not change while the pictures load; entries are held by unique_ptr, so the
  // addresses stay put across the waits.
  std::vector<GameData*> games;
  for (const auto& game : _gamesDataContainer->Games)
    if (game) games.push_back(game.get());
  // One picture at a time: the next download or decoding starts only when the previous LoadImage
  // has ended.
  for (GameData* game : games) co_await LoadImage(game);
}

std::optional<engine::Bitmap> OurGamesManager::DecodePicture(const std::vector<std::uint8_t>& bytes,
                                                             std::string_view where) const {
  const OurGamesLimits& limits = services_.settings.limits;
  // The dimensions are checked before Decode is called, so a small file that announces a huge
  // picture is refused before its pixels are unpacked. With limits of 1024 x 1024, a picture of
  // 1024 x 1025 is refused.
  auto size = services_.codec.Measure(bytes);
  if (!size) {
    LogError("Picture refused: " + std::string(where) + ": " + size.error());
    return std::nullopt;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > limits.maxPictureWidth ||
      size->height > limits.maxPictureHeight) {
    LogError("Picture refused: " + std::string(where) + ": " + std::to_string(size->width) + " x " +
             std::to_string(size->height) + " is over the limit of " + std::to_string(limits.maxPictureWidth) + " x " +
             std::to_string(limits.maxPictureHeight));
    return std::nullopt;
  }
  auto bitmap = services_.codec.Decode(bytes);
  if (!bitmap) {
    LogError("Picture refused: " + std::string(where) + ": " + bitmap.error());
    return std::nullopt;
  }
  return std::move(*bitmap);
}

engine::Routine OurGamesManager::LoadImage(GameData* game) {
  // A reference into the entry, used again after several waits, so the GameData must stay alive
  // until this routine ends.
  const std::string& name = game->ImagePath;
  const std::string path = cache_.ShownPath(name);
  // Checked when the catalog was read, and again here: the disk may have changed since.
  if (std::string problem = cache_.PictureProblem(name); !problem.empty()) {
    LogError("Picture refused: " + path + ": " + problem);
    co_return;
  }
  if (cache_.Exists(name)) {
    auto bytes = cache_.ReadBytes(name, services_.settings.limits.maxPictureBytes);
    if (!bytes) {
      LogError("Fail read file: " + path + ". Error: " + bytes.error());
      co_return;
    }
    co_await engine::NextFrame();
    std::optional<engine::Bitmap> image = DecodePicture(*bytes, path);
    co_await engine::NextFrame();
    if (image) {
      game->CreateSprite(services_.pictures, std::move(*image));
    } else if (auto st = cache_.Delete(name); st) {
      // Left in place it would keep the game from being ready on every later start as well.
      Log("Unreadable cached picture removed: '" + path + "'");
    }
    co_await engine::NextFrame();
    // The cached branch ends here even if decoding failed. The removed picture is not fetched in
    // this run; the next start finds no file and takes the download path below.
    co_return;
  }

  const std::string address = RemoteFile(name);
  Response response;
  co_await Request(&address, RequestKind::Image, services_.settings.limits.maxPictureBytes, &response);
  std::optional<engine::Bitmap> image;
  if (response.ok) image = DecodePicture(std::vector<std::uint8_t>(response.body.begin(), response.body.end()), address);
  // Covers both a failed request and a refused picture; each has already logged its own reason.
  if (!image) {
    LogError("texture is null. Url: " + address);
    co_return;
  }
  co_await engine::NextFrame();
  // Encoded before CreateSprite, because the bitmap is moved away there. The cache holds PNG data
  // whatever format was downloaded, under the unchanged name, so "a.jpg" may contain a PNG.
  auto png = services_.codec.EncodePng(*image);
  game->CreateSprite(services_.pictures, std::move(*image));
  co_await engine::NextFrame();
  // The sprite is already set, so a failed save does not keep the game from being ready; the
  // picture is just downloaded again next time.
  if (EnsureFolderFor(name)) {
    engine::Status saved = png ? cache_.Write(name, std::string_view(reinterpret_cast<const char*>(png->data()), png->size()))
                               : engine::Status::Fail(png.error());
    if (saved)
      Log("Image downloaded and cached: '" + path + "'");
    else
      LogError("Fail to save file: " + path + ". Error: " + saved.error());
  }
  co_await engine::NextFrame();
}

engine::Routine OurGamesManager::Request(const std::string* address, RequestKind kind, std::size_t maxBytes,
                                        Response* out) {
  // Copied before the first wait: the caller's text need not outlive this routine.
  std::string url = *address;
  const double timeout = services_.settings.requestTimeoutSeconds;
  const std::string procedure = kind == RequestKind::Text ? "GetTxtRequest" : "GetTextureRequest";
  // Cleared before the first wait, so a reused Response cannot show an earlier result.
  out->ok = false;
  out->body.clear();

  // Success leaves at once. After two failures the routine simply ends with ok still false, the
  // caller's only sign of failure, as the error text goes to the log alone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1) {
      // Exactly one more attempt, over https (unchanged when the address already was https).
      url = ReplaceAll(std::move(url), "http://", "https://");
      Log(procedure + ". Try https version: " + url);
    }
    // Held in this frame for the whole wait, which keeps the plain pointer used by the condition
    // valid.
    std::shared_ptr<engine::HttpRequest> request = services_.http.Get(url, timeout, maxBytes);
    // Named, and capturing a plain pointer: g++ 12 may destroy non-trivial temporaries of a
    // co_await expression twice.
    const engine::HttpRequest* pending = request.get();
    auto finished = engine::WaitUntil([pending] { return pending->Done(); });
    co_await finished;
    if (request->Done() && request->Succeeded()) {
      out->ok = true;
      out->body = request->Text();
      co_return;
    }
    if (!request->Done()) {
      Log(procedure + " Not is done. Url: " + request->Url());
    } else {
      Log(procedure + " error. Url: " + request->Url() + ". Result: " + engine::HttpOutcomeName(request->Outcome()) +
          ". Error: " + request->Error());
    }
  }
}

void OurGamesManager::OpenLink(std::string_view gameName) {
  const GameData* found = nullptr;
  // The first entry with the name wins if there are duplicates. Before a catalog is loaded the
  // list is empty, and the call ends with the error line below.
  for (const auto& game : Games())
    if (game && game->GameName == gameName) {
      found = game.get();
      break;
    }
  if (!found) {
    LogError("Wrong gama name: '" + ShownText(gameName) + "'");
    return;
  }
  const std::string address = found->GetUrl(services_.settings.gameName);
  // EntryProblem tested the stored AndroidUrl; this tests the address GetUrl returned, which is
  // the one that is opened.
  if (!engine::IsWebAddress(address)) {
    LogError("Store link refused (not an http or https address): '" + ShownText(address) + "'");
    return;
  }
  Log("OpenOurGameLink: '" + ShownText(gameName) + "'. URL: '" + address + "'");
  services_.urls.Open(address);
}

}  // namespace game::catalog
