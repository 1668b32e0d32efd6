// Shared helpers of the small XML files: writing indented XML without a declaration, the
// case-insensitive boolean parse, and keeping a damaged file aside before it is replaced.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {
class IDataFolder;
}

namespace game {

// Indented XML text without a declaration, as the game's files are written.
std::string XmlToText(const pugi::xml_document& doc);
// "true" / "True" / "TRUE" -> true; anything else -> false.
bool ParseBool(std::string_view text);
const char* BoolText(bool value);
// Parses a file of the data folder; nullopt when it is missing or not well-formed XML.
std::optional<pugi::xml_document> ReadXmlFile(engine::IDataFolder& folder, const std::string& path);
// Moves a damaged file to "<path>.bad-N" (first free N) and logs why; returns whether it moved.
bool KeepBadFileAside(engine::IDataFolder& folder, const std::string& path, const std::string& reason);

// Story files: root "Story<Hero>", six "episode" children with text "Plot" and "Episode_<n>".
using EpisodeFlags = std::array<bool, 6>;
std::string StoryFileName(std::string_view heroName);  // "/Story<Hero>.xml"
std::string StoryRootName(std::string_view heroName);  // "Story<Hero>"
pugi::xml_document MakeStoryDocument(const std::string& rootName, const EpisodeFlags& flags);
// The flags of a parsed story document whose root is `rootName`; nullopt when the root differs or
// the six "episode" children with their "Episode_<k>" attributes are not all there.
std::optional<EpisodeFlags> ReadStoryFlags(const pugi::xml_document& doc, const std::string& rootName);

}  // namespace game
