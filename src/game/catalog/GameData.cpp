/*
 * Keeps one catalog entry: loads and saves its texts as JSON, registers its picture in the store
 * and builds the store link with a referrer. ImagePath has to be filled, usually by
 * LoadFromDictionary, before CreateSprite, which derives the picture's name from it.
 */
#include "game/catalog/GameData.h"

#include "engine/ui/PictureStore.h"
#include "game/catalog/DictionaryExtensions.h"

namespace game::catalog {

// Works byte by byte, so a two-byte UTF-8 letter becomes two escapes. The unsigned cast keeps the
// table index within 0 to 15 for bytes above 127.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                            u == '.' || u == '_' || u == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0x0f]);
    }
  }
  return out;
}

bool GameData::CreateSprite(engine::PictureStore& pictures, engine::Bitmap texture) {
  GameSprite sprite;
  sprite.picture = "OurGames/" + ImagePath;
  // The size is read before the bitmap is moved into the store. ImageSprite changes only after the
  // store accepts it, so a failure keeps the earlier sprite.
  sprite.width = texture.width;
  sprite.height = texture.height;
  if (!pictures.Set(sprite.picture, std::move(texture))) return false;
  ImageSprite = std::move(sprite);
  return true;
}

std::string GameData::GetAndroidUrl(std::string_view fromGame) const {
  std::string name(fromGame);
  for (char& c : name)
    if (c == ' ') c = '_';
  // The percent sign is itself encoded on the second pass: "A&B" becomes "A%26B", then "A%2526B".
  const std::string referrer = "referrer=utm_source%3Dmy_games%26utm_medium%3D" + PercentEncode(PercentEncode(name));
  const std::size_t fragment = AndroidUrl.find('#');
  std::string base = AndroidUrl.substr(0, fragment);
  // The query is looked for only ahead of the fragment, so a "?" after "#" doesn't count. With no
  // fragment, substr takes the whole link.
  const char joiner = base.find('?') == std::string::npos ? '?' : '&';
  std::string url = base + joiner + referrer;
  if (fragment != std::string::npos) url += AndroidUrl.substr(fragment);
  return url;
}

// Leaving out empty texts loses nothing, as loading gives empty for an absent key. The picture
// isn't saved.
nlohmann::json GameData::SaveToDictionary() const {
  nlohmann::json map = nlohmann::json::object();
  DictionaryExtensions::SetString(map, "GameName", GameName, "", true);
  DictionaryExtensions::SetString(map, "ImagePath", ImagePath, "", true);
  DictionaryExtensions::SetString(map, "AndroidUrl", AndroidUrl, "", true);
  DictionaryExtensions::SetString(map, "IosUrl", IosUrl, "", true);
  return map;
}

// Overwrites all four texts, clearing those absent from the map, but leaves ImageSprite as it was.
void GameData::LoadFromDictionary(const nlohmann::json& map) {
  GameName = DictionaryExtensions::GetString(&map, "GameName", "");
  ImagePath = DictionaryExtensions::GetString(&map, "ImagePath", "");
  AndroidUrl = DictionaryExtensions::GetString(&map, "AndroidUrl", "");
  IosUrl = DictionaryExtensions::GetString(&map, "IosUrl", "");
}

}  // namespace game::catalog
