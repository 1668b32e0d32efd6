// Starting a run: hero H, episode E. The hero and story are chosen, one of the first three map
// variants of each of levels 1 to 5 is drawn (the boss level is fixed) and the "GameMap" scene
// opens at the first level (or a later one, for screenshots and scripts). The map scene then
// loads the hero, places the start cards and raises the episode mode's run-start hook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct GameContext;
class Content;

struct RunStartOptions {
  int level = 1;     // 1 to 6: the level the map opens at
  int variant = -1;  // 0 to 2: the same variant of every level; -1 draws each
  // The run's seed (typed by the player, shared by a friend); empty: one is drawn.
  std::optional<std::uint64_t> seed = std::nullopt;
};

// The largest run seed a player can type (nine digits, easy to read out and share).
inline constexpr std::uint64_t kMaxRunSeed = 999'999'999;

// Empty when the run can start; otherwise why not, with the known values ("unknown hero 'Rogue';
// known heroes: Knight, Sharper, Enchantress").
std::string CheckRunStart(const Content& content, const std::string& heroName, int episode, const RunStartOptions& options);

// Sets the records, reseeds the random source with the run's seed (options.seed, else the one
// the player typed, DataMap::TypedSeed, else a drawn one; kept in DataMap::RunSeed), and asks for the map scene (at the end of the frame, or at once when called
// outside a frame). Returns CheckRunStart's answer and changes nothing when it is not empty.
std::string StartRun(GameContext& context, const std::string& heroName, int episode, RunStartOptions options = {});

}  // namespace game
