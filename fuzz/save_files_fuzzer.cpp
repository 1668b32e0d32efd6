// The settings and story files: any bytes as /Settings.xml or /Story<Hero>.xml load without a
// crash; a damaged file is kept aside and replaced by the default; after the game writes them
// (a settings update, a beaten boss) they read back as written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MemoryDataFolder.h"
#include "game/data/Plot.h"
#include "game/data/Settings.h"
#include "game/save/XMLLoadEpisode.h"
#include "game/save/XMLSaveEpisode.h"
#include "game/save/XMLSettings.h"
#include "game/save/XmlFileSupport.h"

namespace {

// Runs two round trips through one in-memory folder: the input text is loaded and compared with
// what the file then gives, and then values chosen by the flags are written and loaded again.
void FuzzSettings(const std::string& text, std::uint8_t flags) {
  fuzz::MemoryDataFolder folder;
  folder.WriteText("/Settings.xml", text);
  game::Settings settings;
  game::XMLSettings xml(settings, folder);
  xml.Load_Settings();
  fuzz::Check(folder.Exists("/Settings.xml"), "a settings file exists after loading");
  // What loaded reads back the same from the file now there.
  fuzz::Check(xml.Music() == settings.Music && xml.Sound() == settings.Sound &&
                  xml.TutorFinished() == settings.TutorFinished,
              "the settings read back as loaded");
  // The low three bits set the values: flags 5 turns Music and TutorFinished on and Sound off.
  settings.Music = flags & 1;
  settings.Sound = flags & 2;
  settings.TutorFinished = flags & 4;
  xml.Update_Settings();
  // A second Settings object, so the values compared come from the file and not from the object
  // just written.
  game::Settings reread;
  game::XMLSettings again(reread, folder);
  again.Load_Settings();
  fuzz::Check(reread.Music == settings.Music && reread.Sound == settings.Sound &&
                  reread.TutorFinished == settings.TutorFinished,
              "written settings read back as written");
}

void FuzzStory(const std::string& text, std::uint8_t selector) {
  static const char* kHeroes[] = {"Knight", "Sharper", "Enchantress"};
  const std::string hero = kHeroes[selector % 3];
  // Dividing by 3 first keeps the episode independent of the hero: selector 10 gives Sharper (10 %
  // 3 = 1) and episode 4 (1 + 3 % 6).
  const int episode = 1 + (selector / 3) % 6;
  fuzz::MemoryDataFolder folder;
  folder.WriteText(game::StoryFileName(hero), text);
  game::Plot plot;
  game::XMLLoadEpisode loader(plot, folder);
  loader.Load_XML(game::StoryRootName(hero));
  fuzz::Check(loader.isActivRoom.size() >= 6, "six episode flags");
  const auto doc = game::ReadXmlFile(folder, game::StoryFileName(hero));
  fuzz::Check(doc && game::ReadStoryFlags(*doc, game::StoryRootName(hero)), "a readable story file after loading");

  game::XMLSaveEpisode boss(folder, episode, "Sharper");
  // Taken after the load, so a replaced file is compared with its replacement and not with the
  // input text.
  const game::EpisodeFlags before = boss.GetEpisodes(hero);
  boss.SaveNewEpisode(hero);
  const game::EpisodeFlags after = boss.GetEpisodes(hero);
  // Episodes count from 1 and flags from 0, so episode 4 sets index 3; flags already set must stay
  // set.
  for (std::size_t e = 0; e < after.size(); ++e)
    fuzz::Check(after[e] == (before[e] || static_cast<int>(e) + 1 == episode), "a beaten boss opens its episode only");
  fuzz::Check(folder.Exists(game::StoryFileName("Sharper")), "the unlocked hero has a story file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  // The selector byte must exist; a single byte is valid and tests an empty file.
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The top bit picks the story test, which gets the other seven bits: 0x83 becomes 3, Knight with
  // episode 2.
  if (selector & 0x80)
    FuzzStory(text, selector & 0x7f);
  else
    FuzzSettings(text, selector);
  return 0;
}
