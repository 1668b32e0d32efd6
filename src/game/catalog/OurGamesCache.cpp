/*
 * Maps catalog names to files in one folder below the data folder and refuses names that would
 * land elsewhere. Each operation on a file asks PathProblem before it touches the disk through
 * IDataFolder, ReadBytes by way of ReadText. The verdict is worked out anew on each call, because
 * links and folders can change between calls. Nothing is logged here: reasons travel back as text
 * in a Result or Status.
 */
#include "game/catalog/OurGamesCache.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/services/DataFolder.h"

namespace game::catalog {

namespace fs = std::filesystem;

namespace {

// True when `inner` is `outer` or lies below it (both already made canonical).
bool IsInside(const fs::path& inner, const fs::path& outer) {
  // Whole path components are compared, not characters, so /data/OurGamesX is not inside
  // /data/OurGames although its text begins the same way.
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Plain ASCII ranges keep the answer independent of the C locale, and bytes of 0x80 and above are
// never unreserved.
bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

OurGamesCache::OurGamesCache(engine::IDataFolder& files, std::size_t maxNameBytes)
    : files_(files), maxNameBytes_(maxNameBytes) {}

// The match is exact and case-sensitive; NameProblem passes a lowercased copy to catch other
// spellings.
bool OurGamesCache::IsOwnFile(std::string_view name) const {
  return name == VERSION_FILE_NAME || name == CATALOG_FILE_NAME;
}

std::string OurGamesCache::NameProblem(std::string_view name) const {
  if (name.empty()) return "the name is empty";
  if (name.size() > maxNameBytes_) return "the name is longer than " + std::to_string(maxNameBytes_) + " bytes";
  if (name.front() == '/') return "the name is an absolute path";
  for (char c : name) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters;
    // the cast lets UTF-8 names through.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') return "the name has a backslash";
    if (u < 0x20 || u == 0x7f) return "the name has a control character";
  }
  std::size_t start = 0;
  // The <= gives a trailing slash its own last, empty part: for "a/" the second pass starts at 2,
  // equal to the size, and the name is refused. For "a/b" start becomes 4 after the last part and
  // the loop ends.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return "the name leaves the cache folder (\"..\")";
    if (part.empty() || part == ".") return "the name has an empty or \".\" part";
    start = end + 1;
  }
  // The cache's own files are not pictures: a picture named so would overwrite or delete them.
  std::string lower(name);
  // On a file system that ignores case, "Version.TXT" would be the version file itself, so the
  // comparison is made in lower case.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (IsOwnFile(lower)) return "the name is one of the cache's own files";
  return {};
}

std::string OurGamesCache::PathProblem(std::string_view name) const {
  // The exact own names skip NameProblem, which would refuse them; "Version.txt" is not exact and
  // is still turned down there.
  if (!IsOwnFile(name)) {
    if (std::string problem = NameProblem(name); !problem.empty()) return problem;
  }
  std::error_code ec;
  // weakly_canonical resolves the part of a path that exists and only normalizes the rest, so a
  // file about to be written for the first time can be checked too.
  const fs::path root = fs::weakly_canonical(files_.Root(), ec);
  if (ec) return "the data folder cannot be resolved: " + ec.message();
  // The client never makes links; one on the way (even a dangling one, whose target may appear
  // later) was planted, so none is followed: not the cache folder itself, not a part of the name.
  fs::path step = files_.Root() / FOLDER_NAME;
  // symlink_status examines the entry itself instead of its target, and a part that does not exist
  // yet is simply not a link.
  if (fs::is_symlink(fs::symlink_status(step, ec))) return "the cache folder is a symbolic link";
  for (const auto& part : fs::path(std::string(name))) {
    step /= part;
    if (fs::is_symlink(fs::symlink_status(step, ec))) return "the name passes a symbolic link";
  }
  // And resolved, it must still lie inside the cache folder inside the data folder.
  const fs::path realFolder = fs::weakly_canonical(files_.Root() / FOLDER_NAME, ec);
  if (ec) return "the cache folder cannot be resolved: " + ec.message();
  if (realFolder != root / FOLDER_NAME) return "the cache folder leads outside the data folder";
  const fs::path realFile = fs::weakly_canonical(step, ec);
  if (ec) return "the name cannot be resolved: " + ec.message();
  // IsInside also accepts the folder itself, so equality needs its own test: a picture must be
  // something below the folder.
  if (realFile == realFolder || !IsInside(realFile, realFolder)) return "the name leads outside the cache folder";
  return {};
}

std::string OurGamesCache::RelativePath(std::string_view name) const {
  std::string path = FOLDER_NAME;
  path.push_back('/');
  path.append(name);
  return path;
}

std::string OurGamesCache::ShownPath(std::string_view name) const {
  std::string path = files_.Root().string();
  path.append("/").append(FOLDER_NAME).append("/").append(name);
  return path;
}

std::string OurGamesCache::ShownFolderOf(std::string_view name) const {
  const std::string path = ShownPath(name);
  // ShownPath puts a slash before the name, so rfind has one to find. With root /data, "a/b.png"
  // gives /data/OurGames/a.
  return path.substr(0, path.rfind('/'));
}

std::string OurGamesCache::RemoteAddress(std::string_view rootUrl, std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address(rootUrl);
  address.push_back('/');
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Slashes stay as separators and other bytes are written as two hex digits: "a b?.png" becomes
    // "a%20b%3F.png", as '?' is 0x3F and splits into 3 and F. The unsigned value keeps the index
    // into kHex within 0 to 15.
    if (c == '/' || IsUnreserved(u)) {
      address.push_back(c);
    } else {
      address.push_back('%');
      address.push_back(kHex[u >> 4]);
      address.push_back(kHex[u & 0x0f]);
    }
  }
  return address;
}

bool OurGamesCache::Exists(std::string_view name) const {
  // A refused name reads as absent here; callers that need the reason ask PathProblem or
  // PictureProblem.
  return PathProblem(name).empty() && files_.Exists(RelativePath(name));
}

engine::Result<std::string> OurGamesCache::ReadText(std::string_view name, std::size_t maxBytes) const {
  using R = engine::Result<std::string>;
  if (std::string problem = PathProblem(name); !problem.empty()) return R::Fail(problem);
  std::error_code ec;
  // Asking for the size first avoids loading a file that is too big. If the query fails, reading
  // goes on and the test on the loaded text decides, which also covers a file that grew in
  // between.
  const auto size = fs::file_size(files_.Root() / FOLDER_NAME / fs::path(std::string(name)), ec);
  if (!ec && size > maxBytes)
    return R::Fail("the file has " + std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes));
  auto text = files_.ReadText(RelativePath(name));
  if (text && text->size() > maxBytes)
    return R::Fail("the file has " + std::to_string(text->size()) + " bytes, over the limit of " +
                   std::to_string(maxBytes));
  return text;
}

engine::Result<std::vector<std::uint8_t>> OurGamesCache::ReadBytes(std::string_view name, std::size_t maxBytes) const {
  using R = engine::Result<std::vector<std::uint8_t>>;
  auto text = ReadText(name, maxBytes);
  if (!text) return R::Fail(text.error());
  return R::Ok(std::vector<std::uint8_t>(text->begin(), text->end()));
}

engine::Status OurGamesCache::Write(std::string_view name, std::string_view bytes) {
  if (std::string problem = PathProblem(name); !problem.empty()) return engine::Status::Fail(problem);
  return files_.WriteText(RelativePath(name), bytes);
}

engine::Status OurGamesCache::Delete(std::string_view name) {
  if (std::string problem = PathProblem(name); !problem.empty()) return engine::Status::Fail(problem);
  return files_.Delete(RelativePath(name));
}

engine::Status OurGamesCache::EnsureFolderFor(std::string_view name) {
  if (std::string problem = PathProblem(name); !problem.empty()) return engine::Status::Fail(problem);
  const std::string path = RelativePath(name);
  // For "version.txt" this leaves "OurGames"; for "a/b.png" it leaves "OurGames/a".
  const std::string folder = path.substr(0, path.rfind('/'));
  if (files_.Exists(folder)) return engine::Status::Ok();
  return files_.CreateFolder(folder);
}

}  // namespace game::catalog
