// Where the game's content files live when no folder is given on the command line.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An installed game keeps its content in <prefix>/share/pips-and-perils/content beside
// <prefix>/bin: that folder is used when it holds the heroes file. Otherwise (a build tree)
// the content folder of the source tree the binary was built from.
std::string DefaultContentFolder();

// The same rule for a given executable path and built-in fallback; DefaultContentFolder
// passes the running executable and the source tree's folder.
std::string ContentFolderFor(const std::filesystem::path& executable, const std::string& builtIn);

}  // namespace engine
