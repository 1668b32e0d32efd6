// The preferences file: any bytes as prefs.json load without a crash (a malformed or oversized
// file is kept aside and the store starts empty), and what loaded survives a save and a reload
// exactly, together with values the game sets on top.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "MemoryDataFolder.h"
#include "engine/services/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  fuzz::MemoryDataFolder folder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  folder.WriteText("prefs.json", text);

  std::vector<engine::PreferenceEntry> loaded;
  {
    engine::FilePreferences prefs(folder);
    loaded = prefs.Entries();
    // The game's own writes on top: an integer and a text under keys taken from the input.
    const std::string key = text.substr(0, std::min<std::size_t>(size, 12));
    prefs.SetInt("fuzz int " + key, static_cast<int>(size));
    prefs.SetString("fuzz text", "plain text");
    fuzz::Check(prefs.Save().ok(), "saving to a working folder succeeds");
    for (const auto& entry : prefs.Entries())
      if (entry.key.rfind("fuzz ", 0) != 0) fuzz::Check(prefs.HasKey(entry.key), "entries have their keys");
  }
  engine::FilePreferences reopened(folder);
  std::vector<engine::PreferenceEntry> again;
  for (const auto& entry : reopened.Entries())
    if (entry.key.rfind("fuzz ", 0) != 0) again.push_back(entry);
  std::vector<engine::PreferenceEntry> before;
  for (const auto& entry : loaded)
    if (entry.key.rfind("fuzz ", 0) != 0) before.push_back(entry);
  fuzz::Check(again.size() == before.size(), "a reload holds as many values as were loaded");
  for (std::size_t i = 0; i < again.size(); ++i) {
    fuzz::Check(again[i].key == before[i].key, "a reload keeps every key");
    fuzz::Check(again[i].kind == before[i].kind, "a reload keeps every value's kind");
    fuzz::Check(again[i].integer == before[i].integer && again[i].text == before[i].text,
                "a reload keeps every value");
  }
  fuzz::Check(reopened.GetString("fuzz text") == "plain text", "a set text survives the reload");
  return 0;
}
