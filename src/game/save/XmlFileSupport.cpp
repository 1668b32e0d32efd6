/*
 * Converts between XML documents, text and episode flags for the save files. MakeStoryDocument and
 * ReadStoryFlags are the two ends of one layout, so a change to the element or attribute names in
 * one needs the same change in the other. Unusable input comes back as nullopt, which lets the
 * callers decide whether to set the file aside and write a default.
 */
#include "game/save/XmlFileSupport.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace game {

std::string XmlToText(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

bool ParseBool(std::string_view text) {
  std::string lower;
  // Whitespace is dropped everywhere, not just at the ends. The casts matter because isspace and
  // tolower are undefined for negative char values, which UTF-8 bytes can produce.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true";
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

// Missing, unreadable and malformed files all give the same nullopt, so a caller that must tell
// them apart also asks Exists.
std::optional<pugi::xml_document> ReadXmlFile(engine::IDataFolder& folder, const std::string& path) {
  if (!folder.Exists(path)) return std::nullopt;
  auto text = folder.ReadText(path);
  if (!text) return std::nullopt;
  pugi::xml_document doc;
  // load_buffer parses a private copy, so the returned document does not depend on text.
  if (!doc.load_buffer(text->data(), text->size(), pugi::parse_default, pugi::encoding_utf8)) return std::nullopt;
  return doc;
}

bool KeepBadFileAside(engine::IDataFolder& folder, const std::string& path, const std::string& reason) {
  // With .bad-1 and .bad-2 taken the file goes to .bad-3, so earlier copies are not overwritten. A
  // failed move ends the search at once, and false is also the answer when all 999 names are in
  // use.
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".bad-" + std::to_string(n);
    if (folder.Exists(aside)) continue;
    auto moved = folder.Move(path, aside);
    if (moved) {
      engine::Log::Warning(path + " " + reason + "; kept as " + aside + " and replaced by the default file");
      return true;
    }
    engine::Log::Error(path + " " + reason + " and could not be kept aside: " + moved.error());
    return false;
  }
  return false;
}

std::string StoryFileName(std::string_view heroName) { return "/Story" + std::string(heroName) + ".xml"; }
std::string StoryRootName(std::string_view heroName) { return "Story" + std::string(heroName); }

pugi::xml_document MakeStoryDocument(const std::string& rootName, const EpisodeFlags& flags) {
  pugi::xml_document doc;
  auto root = doc.append_child(rootName.c_str());
  for (std::size_t n = 1; n <= flags.size(); ++n) {
    auto ep = root.append_child("episode");
    ep.append_attribute(("Episode_" + std::to_string(n)).c_str()) = BoolText(flags[n - 1]);
    ep.text() = "Plot";
  }
  return doc;
}

std::optional<EpisodeFlags> ReadStoryFlags(const pugi::xml_document& doc, const std::string& rootName) {
  auto root = doc.document_element();
  if (!root || rootName != root.name()) return std::nullopt;
  EpisodeFlags flags{};
  std::size_t k = 0;
  for (auto ep : root.children("episode")) {
    if (k >= flags.size()) break;
    // The number must match the position: a first child carrying only Episode_2 rejects the whole
    // file. Children after the sixth are not looked at.
    auto attr = ep.attribute(("Episode_" + std::to_string(k + 1)).c_str());
    if (!attr) return std::nullopt;
    flags[k++] = ParseBool(attr.value());
  }
  // Five episodes are not padded with false; the document counts as damaged.
  if (k < flags.size()) return std::nullopt;
  return flags;
}

}  // namespace game
