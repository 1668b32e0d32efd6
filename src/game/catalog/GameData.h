// One entry of the catalog of the maker's other games: its name, picture path, store links and,
// once loaded, its picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/Image.h"

namespace engine {
class PictureStore;
}

namespace game::catalog {

// A picture made from a whole image: its name in the picture store, its size in pixels and its
// pivot (the centre).
struct GameSprite {
  std::string picture;
  int width = 0;
  int height = 0;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
};

class GameData {
 public:
  std::string GameName;    // name in the catalog; the key of OpenLink
  std::string ImagePath;   // relative path of the picture, on the server and in the cache
  std::string AndroidUrl;  // the store link that is opened
  std::string IosUrl;      // kept and written back, never opened
  std::optional<GameSprite> ImageSprite;  // set once the picture is loaded

  // Puts `texture` into `pictures` under "OurGames/" + ImagePath and sets ImageSprite to it
  // (the whole image, pivot at its centre). False when the bitmap is malformed.
  bool CreateSprite(engine::PictureStore& pictures, engine::Bitmap texture);
  // The store link with the referrer of `fromGame` (this game's catalog name): the name with
  // every space made "_", percent-encoded twice (once as a value inside the referrer, once as
  // the referrer's value in the link), after "referrer=utm_source%3Dmy_games%26utm_medium%3D",
  // joined with "&" when the link has a query and "?" when not, before any "#fragment".
  // "My Game" gives ...&referrer=utm_source%3Dmy_games%26utm_medium%3DMy_Game.
  std::string GetUrl(std::string_view fromGame) const { return GetAndroidUrl(fromGame); }
  std::string GetAndroidUrl(std::string_view fromGame) const;
  bool HasUrl() const { return !AndroidUrl.empty(); }
  bool IsAndroid() const { return true; }
  bool IsIos() const { return false; }

  // The four text members; empty ones are left out.
  nlohmann::json SaveToDictionary() const;
  // The four text members through DictionaryExtensions::GetString (absent: empty).
  void LoadFromDictionary(const nlohmann::json& map);
};

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string PercentEncode(std::string_view text);

}  // namespace game::catalog
