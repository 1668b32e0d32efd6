/*
 * Turns the text of the catalog configuration into settings, or into a failure with a reason.
 * LoadOurGamesSettings finds and reads the file, then hands its text to ParseOurGamesSettings,
 * which starts from the struct's defaults and overwrites the fields the text names. The address
 * goes through NormalizeCatalogUrl on the way. Failures travel back as Result values with the
 * field put in front of the reason.
 */
#include "game/catalog/OurGamesSettings.h"

#include <fstream>
#include <sstream>

#include "engine/services/Http.h"
#include "engine/services/Json.h"

namespace game::catalog {

using R = engine::Result<OurGamesSettings>;

engine::Result<std::string> NormalizeCatalogUrl(std::string_view url) {
  using U = engine::Result<std::string>;
  if (!engine::IsWebAddress(url)) return U::Fail("\"" + std::string(url) + "\" is not an http or https address");
  if (url.find_first_of("?#") != std::string_view::npos)
    return U::Fail("\"" + std::string(url) + "\" has a query or fragment; give the base folder only");
  std::string out(url);
  while (!out.empty() && out.back() == '/') out.pop_back();
  if (out.find("://") + 3 >= out.size()) return U::Fail("\"" + std::string(url) + "\" names no host");
  return U::Ok(std::move(out));
}

R ParseOurGamesSettings(std::string_view text) {
  auto parsed = engine::ParseJson(text);
  if (!parsed) return R::Fail("not valid JSON: " + parsed.error());
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) return R::Fail("the top level must be an object");
  OurGamesSettings settings;
  // Stops at the first bad member; the half-filled settings are then discarded and just the reason
  // is returned.
  for (const auto& [key, value] : root.items()) {
    const std::string field = "field \"" + key + "\": ";
    if (key == "rootUrl") {
      if (!value.is_string()) return R::Fail(field + "must be text");
      auto url = NormalizeCatalogUrl(value.get<std::string>());
      if (!url) return R::Fail(field + url.error());
      settings.rootUrl = *url;
    } else if (key == "gameName") {
      if (!value.is_string() || value.get<std::string>().empty()) return R::Fail(field + "must be non-empty text");
      settings.gameName = value.get<std::string>();
    } else if (key == "requestTimeoutSeconds") {
      if (!value.is_number()) return R::Fail(field + "must be a number");
      const double seconds = value.get<double>();
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      if (!(seconds >= 0.1 && seconds <= 300.0)) return R::Fail(field + "must be between 0.1 and 300");
      settings.requestTimeoutSeconds = seconds;
    } else {
      return R::Fail(field + "is not a setting of the catalog (rootUrl, gameName, requestTimeoutSeconds)");
    }
  }
  return R::Ok(std::move(settings));
}

R LoadOurGamesSettings(const std::filesystem::path& contentDir) {
  const std::filesystem::path file = contentDir / kOurGamesSettingsFile;
  std::error_code ec;
  // With an error code this test does not throw; a lookup that fails counts as a missing file and
  // gives the defaults.
  if (!std::filesystem::exists(file, ec)) return R::Ok(OurGamesSettings{});
  std::ifstream in(file, std::ios::binary);
  if (!in) return R::Fail("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseOurGamesSettings(text.str());
}

}  // namespace game::catalog
