/*
 * Finds the content folder by following the running executable's link in /proc and testing for an
 * installed tree relative to it, with the path compiled in as the fallback.
 */
#include "engine/services/ContentFolder.h"

#include <system_error>

namespace engine {

std::string ContentFolderFor(const std::filesystem::path& executable, const std::string& builtIn) {
  if (!executable.empty()) {
    // Two parent steps drop the file name and its folder: /usr/bin/game gives /usr.
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / "pips-and-perils" / "content";
    std::error_code error;
    if (std::filesystem::is_regular_file(installed / "heroes.json", error)) {
      const std::filesystem::path canonical = std::filesystem::weakly_canonical(installed, error);
      return (error ? installed : canonical).string();
    }
  }
  return builtIn;
}

std::string DefaultContentFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return ContentFolderFor(error ? std::filesystem::path() : self, PIPS_CONTENT_DIR);
}

}  // namespace engine
