// The run save in the preferences store: its keys and value formats, which keys a run
// owns (erased when the run ends), and the reading of a stored run with every value checked
// against the content, so that a save that no longer matches (an old save after a content change,
// a damaged store) is refused whole instead of half-building a run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AssetEpisode.h"
#include "game/data/DataInventory.h"

namespace engine {
class IPreferences;
}

namespace game {

class AssetEnemy;
class AssetHeroes;
class AssetItem;
class AssetStory;
class Content;
class DataCards;
class Plot;

namespace runsave {

// The run save proper (written only by SaveGame). "Story" present means a saved run exists.
inline constexpr const char* kStory = "Story";                    // text: "Story_Knight", ...
inline constexpr const char* kEpisode = "Episode";                // integer 1..6
inline constexpr const char* kNowMap = "NowMap";                  // integer 0..5
inline constexpr const char* kRunSeed = "RunSeed";                // integer: the run's seed, to share (older saves lack it)
inline constexpr const char* kHeroNameRu = "Hero_Name_Ru";        // text
inline constexpr const char* kHeroNameEn = "Hero_Name_En";        // text
inline constexpr const char* kHeroNowHp = "Hero_NowHp";           // integer
inline constexpr const char* kHeroMaxHp = "Hero_MaxHp";           // integer
inline constexpr const char* kHeroMoney = "Hero_Money";           // integer
inline constexpr const char* kHeroNumberDice = "Hero_NumberDice"; // integer
inline constexpr const char* kHeroLevel = "Hero_Level";           // integer
inline constexpr const char* kHeroExperience = "Hero_Experience"; // integer
inline constexpr const char* kTable = "P";  // the letter of the six table places' card keys
inline constexpr const char* kBag = "C";    // the letter of the 24 bag places' card keys

// The hero specials keep their own keys live (spell book, combination card die, worn cards' uses);
// each save keeps a copy of them as they were on entering the level, under this prefix
// ("RunSave_SpellBook_Slot_1"), and a continued run gets that copy back.
inline constexpr const char* kSpecialsCopy = "RunSave_";

// The map rooms' state that outlives a level: the hero's card the trade window keeps on offer
// (across trader rooms and levels, until no card of its name is left in the inventory), as the
// pattern index of that card; absent when no card is kept. The rest of a room's state belongs to
// its level's map: a save is written as a level is entered, before any of its rooms is used, and
// a continued run starts that level as freshly entered.
inline constexpr const char* kRoomsPrefix = "Rooms_";
inline constexpr const char* kRoomsTradeOffer = "Rooms_TradeOffer";  // integer: a hero card's pattern index

// Kept when a run's keys are erased: the hero last shown on the hero selection.
inline constexpr const char* kSaveHeroMenu = "SaveHeroMenu";

// "Level_{0}" with n = 1..6: the template id of level n's map.
std::string LevelKey(int level);
// "{0}_Card_{1}": "P_Card_2", "C_Card_17": the pattern index of the card at that place.
std::string CardKey(std::string_view grid, int index);
// The marker of an enemy's counter card in battle: the enemy's text form.
std::string EnemyCounterMarkerKey(const AssetEnemy& enemy);

// Every key of the run save, in the order SaveGame writes them.
std::vector<std::string> SaveKeys();
// The rooms' keys of the run save (kRoomsPrefix).
std::vector<std::string> RoomsKeys();
// Every key a run owns: the run save, the rooms' keys, the hero specials' keys (spell book cards and slots, the
// combination card's die, the uses left of each hero card) and the enemies' counter markers.
// "SaveHeroMenu", "PostProcess" and any other key are not a run's.
std::vector<std::string> RunKeys(const Content& content);

// Copies the specials' keys present now under kSpecialsCopy (a copy of an absent key is removed).
void SaveSpecials(engine::IPreferences& prefs, const Content& content);
// Puts the specials' keys back as the last save copied them (absent ones deleted).
void RestoreSpecials(engine::IPreferences& prefs, const Content& content);

bool HasSavedRun(const engine::IPreferences& prefs);
// Erases the run's keys (RunKeys) and nothing else; the caller makes the store durable.
void EraseRun(engine::IPreferences& prefs, const Content& content);

// A stored run, read and checked.
struct SavedRun {
  const AssetStory* story = nullptr;
  const AssetHeroes* hero = nullptr;
  int episode = 1;
  std::array<MapTemplateId, 6> maps;  // levels 1 to 6; the sixth is always the episode's own
  int nowMap = 0;                     // 0-based index of the map entered last
  std::uint64_t runSeed = 0;          // 0: saved before runs kept their seed
  std::string nameRu, nameEn;
  int hp = 0, maxHp = 0, money = 0, numberDice = 0, level = 1, experience = 0;
  std::array<const AssetItem*, kTablePlaces> table{};  // null: empty
  std::array<const AssetItem*, kBagPlaces> bag{};
  const AssetItem* tradeOffer = nullptr;  // the trade window's kept card; null: none
};

// Why a stored run cannot be continued: the key, the value it holds and what is wrong with it.
struct RunSaveFault {
  std::string key;
  std::string value;  // as stored; "(missing)" or "(a text ...)" when absent or of the other kind
  std::string problem;
  // "run save: key "Level_3" holds "Knight_E1_L3_Z": no map of level 3 of episode 1 has that name"
  std::string Message() const;
};

struct RunSaveRead {
  std::optional<SavedRun> run;      // set when every value matched
  std::optional<RunSaveFault> fault;  // set otherwise (also when there is no saved run)
};

// Reads the saved run: the story by name among the plot's stories, the episode, the five drawn
// level maps by name in their level lists (the level-6 key is not read), the map entered last,
// the hero's counters, the cards by pattern index in `cards`, each of which must fit its
// place, and the rooms' kept trade card by pattern index. The first value that matches nothing
// is the fault.
RunSaveRead ReadRunSave(const engine::IPreferences& prefs, const Content& content, const Plot& plot,
                        const DataCards& cards);

}  // namespace runsave
}  // namespace game
