// The catalog's cache folder "OurGames" under the data folder, confined: every name that comes
// from the catalog is checked before anything is read, written or deleted with it, so a hostile
// catalog cannot reach a file outside the folder, by "..", an absolute path, a backslash, or a
// symbolic link planted inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Result.h"

namespace engine {
class IDataFolder;
}

namespace game::catalog {

class OurGamesCache {
 public:
  static constexpr const char* FOLDER_NAME = "OurGames";
  static constexpr const char* VERSION_FILE_NAME = "version.txt";
  static constexpr const char* CATALOG_FILE_NAME = "catalog.txt";

  // `maxNameBytes` bounds one name (an "ImagePath").
  explicit OurGamesCache(engine::IDataFolder& files, std::size_t maxNameBytes = 255);

  // Why `name` may not name a picture in the cache, judged on the text alone: empty, too long,
  // absolute, a ".." or "." or empty part, a backslash, a control character, or one of the
  // cache's own two files. Empty when acceptable.
  std::string NameProblem(std::string_view name) const;
  // NameProblem, then the disk: the cache folder must be a real folder of the data folder, and
  // the name, with every symbolic link on its way followed, must stay inside it. Empty when
  // acceptable. The cache's own two files pass the same disk check.
  std::string PathProblem(std::string_view name) const;

  // For a picture named by the catalog: NameProblem, then PathProblem.
  std::string PictureProblem(std::string_view name) const {
    std::string problem = NameProblem(name);
    return problem.empty() ? PathProblem(name) : problem;
  }

  // The path shown in log lines: the data folder + "/OurGames/" + name.
  std::string ShownPath(std::string_view name) const;
  // The address of a picture: `rootUrl` + "/" + name, each part of the name percent-encoded
  // except unreserved characters, so a name cannot add a query or a fragment.
  static std::string RemoteAddress(std::string_view rootUrl, std::string_view name);

  // These check PathProblem first and fail with it. Reads refuse files over `maxBytes`.
  bool Exists(std::string_view name) const;
  engine::Result<std::string> ReadText(std::string_view name, std::size_t maxBytes) const;
  engine::Result<std::vector<std::uint8_t>> ReadBytes(std::string_view name, std::size_t maxBytes) const;
  engine::Status Write(std::string_view name, std::string_view bytes);
  engine::Status Delete(std::string_view name);
  // The folder part of the name's cache path, created if missing (the cache folder at least).
  engine::Status EnsureFolderFor(std::string_view name);
  // The folder part of `ShownPath(name)`.
  std::string ShownFolderOf(std::string_view name) const;

 private:
  std::string RelativePath(std::string_view name) const;
  bool IsOwnFile(std::string_view name) const;

  engine::IDataFolder& files_;
  std::size_t maxNameBytes_;
};

}  // namespace game::catalog
