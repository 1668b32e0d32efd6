// The downloaded catalog: any bytes as the catalog's JSON text load without a crash, and what
// loads is safe to use: no more games than the limit, every store link http or https, every
// picture path one the cache accepts, never this game itself; and the list written back and read
// again is the same list.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "MemoryDataFolder.h"
#include "game/catalog/GamesDataContainer.h"
#include "game/catalog/OurGamesCache.h"

namespace {

// Schemes compare without regard to case ("HTTPS://" is https).
bool HttpOrHttps(std::string_view url) {
  std::string head(url.substr(0, 8));
  for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  fuzz::MemoryDataFolder folder;
  game::catalog::OurGamesCache cache(folder);
  const game::catalog::OurGamesLimits limits;
  const auto check = [&cache](std::string_view path) { return cache.PictureProblem(path); };
  const std::string text(reinterpret_cast<const char*>(data), size);

  game::catalog::GamesDataContainer container("Pips & Perils", nullptr, limits, check);
  if (!container.TryLoadFromJson(text)) return 0;
  fuzz::Check(container.Games.size() <= static_cast<std::size_t>(limits.maxGames), "no more games than the limit");
  for (const auto& game : container.Games) {
    fuzz::Check(game != nullptr, "every listed game is an entry");
    fuzz::Check(game->GameName != "Pips & Perils", "this game never lists itself");
    fuzz::Check(HttpOrHttps(game->AndroidUrl), "every store link is http or https");
    fuzz::Check(HttpOrHttps(game->GetUrl("Pips & Perils")), "the link with the referrer stays http or https");
    fuzz::Check(cache.PictureProblem(game->ImagePath).empty(), "every picture path is one the cache accepts");
  }

  game::catalog::GamesDataContainer again("Pips & Perils", nullptr, limits, check);
  fuzz::Check(again.TryLoadFromJson(container.SaveToDictionary().dump()), "the written list loads again");
  fuzz::Check(again.Games.size() == container.Games.size(), "the written list holds the same games");
  for (std::size_t i = 0; i < again.Games.size(); ++i) {
    fuzz::Check(again.Games[i]->GameName == container.Games[i]->GameName, "names survive a round trip");
    fuzz::Check(again.Games[i]->AndroidUrl == container.Games[i]->AndroidUrl, "links survive a round trip");
    fuzz::Check(again.Games[i]->ImagePath == container.Games[i]->ImagePath, "picture paths survive a round trip");
  }
  return 0;
}
