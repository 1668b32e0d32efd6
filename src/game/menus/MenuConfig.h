// The menus' configuration file, content/config.json:
//   { "storePage": "https://...", "privacyPolicy": "https://...", "termsOfUse": "https://..." }
// Every field is optional; an empty or missing address is not offered. An address that is not
// http or https is not offered either, and the log says why. A file that is not a JSON object, a
// field that is not a text, or a field the file does not know stops start-up (ContentError).
#pragma once

#include <string>
#include <string_view>

#include "game/core/MenuHooks.h"

namespace game {

inline constexpr const char* kMenuConfigFile = "config.json";

MenuAddresses ParseMenuConfig(std::string_view json);
// Reads `contentDir`/config.json; no file gives no addresses.
MenuAddresses LoadMenuConfig(const std::string& contentDir);

}  // namespace game
