/*
 * Reads the menus' link addresses from a JSON file in the content folder. LoadMenuConfig deals
 * with the file and hands its text to ParseMenuConfig, which matches each key against a small
 * table and stores the accepted values. Structural mistakes throw ContentError, while an address
 * of the wrong kind only logs a warning and leaves its link empty.
 */
#include "game/menus/MenuConfig.h"

#include "engine/services/DataFolder.h"
#include "engine/services/Http.h"
#include "engine/services/Json.h"
#include "engine/services/Log.h"
#include "game/content/ContentLoader.h"

namespace game {

MenuAddresses ParseMenuConfig(std::string_view text) {
  auto parsed = engine::ParseJson(text);
  if (!parsed) throw ContentError(kMenuConfigFile, "", "", "not JSON: " + parsed.error());
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) throw ContentError(kMenuConfigFile, "", "", "the file must hold one JSON object");
  MenuAddresses out;
  struct Field {
    const char* name;
    std::string* target;
  };
  // Each entry points into out, so a matched key writes straight to its member. A new address
  // needs an entry here and its name in the unknown-field message below.
  const Field fields[] = {{"storePage", &out.storePage}, {"privacyPolicy", &out.privacyPolicy}, {"termsOfUse", &out.termsOfUse}};
  for (const auto& [key, value] : doc.items()) {
    const Field* field = nullptr;
    for (const Field& f : fields)
      if (key == f.name) field = &f;
    if (!field) throw ContentError(kMenuConfigFile, "", key, "unknown field (storePage, privacyPolicy, termsOfUse)");
    // A JSON null is not a string either, so it throws; only an empty text skips a link silently.
    if (!value.is_string()) throw ContentError(kMenuConfigFile, "", key, "must be a text");
    const std::string address = value.get<std::string>();
    if (address.empty()) continue;
    if (!engine::IsWebAddress(address)) {
      engine::Log::Warning(std::string(kMenuConfigFile) + ": \"" + key + "\" is \"" + address +
                           "\", not an http or https address; that link is not offered");
      continue;
    }
    *field->target = address;
  }
  return out;
}

MenuAddresses LoadMenuConfig(const std::string& contentDir) {
  engine::DiskDataFolder folder(contentDir);
  // A missing file is a normal case, but one that exists and cannot be read throws.
  if (!folder.Exists(kMenuConfigFile)) return {};
  auto text = folder.ReadText(kMenuConfigFile);
  if (!text) throw ContentError(kMenuConfigFile, "", "", "cannot be read: " + text.error());
  return ParseMenuConfig(*text);
}

}  // namespace game
