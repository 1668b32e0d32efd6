/*
 * Turns a hero's story file into door states: the file is checked, its flags go into isActivRoom,
 * and each door callback receives its own flag. A file that fails the check gives way to the
 * default, which is then read back like any other, so the doors normally follow what is on disk.
 */
#include "game/save/XMLLoadEpisode.h"

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/data/Plot.h"
#include "game/save/XmlFileSupport.h"

namespace game {

void XMLLoadEpisode::Start() {
  if (plot.nowHero) Load_XML("Story" + plot.nowHero->Name_en());
}

void XMLLoadEpisode::Create_XML(const std::string& nameFile) {
  EpisodeFlags flags{};
  flags[0] = true;
  const std::string file = "/" + nameFile + ".xml";
  if (auto st = folder_.WriteText(file, XmlToText(MakeStoryDocument(nameFile, flags))); !st)
    engine::Log::Error(file + ": " + st.error());
}

void XMLLoadEpisode::Load_XML(const std::string& nameFile) {
  path = "/" + nameFile + ".xml";
  // A failed pass ends by writing the default, so a missing file is created in the first pass and
  // read in the second; the third allows for one more failure.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (folder_.Exists(path)) {
      auto doc = ReadXmlFile(folder_, path);
      if (doc && ReadStoryFlags(*doc, nameFile)) {
        AllStories(doc->document_element());
        return;
      }
      if (!doc) {
        // Not well-formed: keep it aside so nothing is silently destroyed.
        KeepBadFileAside(folder_, path, "is not well-formed XML");
      } else if (doc->document_element() && nameFile == doc->document_element().name()) {
        KeepBadFileAside(folder_, path, "lacks its six episode entries");
      }
      // A file whose root has another name is replaced by the default, as before.
    }
    Create_XML(nameFile);
  }
  engine::Log::Error(path + " could not be read or written; only episode 1 is shown open");
  // The fallback lives in memory only, so the doors still get a defined state when the disk does
  // not cooperate.
  isActivRoom.assign(6, false);
  isActivRoom[0] = true;
  ActivationsRoom();
}

void XMLLoadEpisode::AllStories(const pugi::xml_node& root) {
  std::size_t k = 0;
  for (auto ep : root.children("episode")) {
    if (k >= isActivRoom.size()) isActivRoom.resize(k + 1, false);
    // Attribute numbers start at 1 while k starts at 0; an absent attribute yields an empty
    // string, which parses as false.
    isActivRoom[k] = ParseBool(ep.attribute(("Episode_" + std::to_string(k + 1)).c_str()).value());
    ++k;
  }
  ActivationsRoom();
}

void XMLLoadEpisode::ActivationsRoom() {
  // Bounded by both lists, so fewer than six doors or flags is fine and a seventh is ignored.
  for (std::size_t i = 0; i < 6 && i < allRoom.size(); ++i)
    if (allRoom[i] && i < isActivRoom.size()) allRoom[i](isActivRoom[i]);
}

}  // namespace game
