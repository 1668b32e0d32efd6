/*
 * Defines which preference keys belong to a run, and reads a stored run back with its values
 * checked against the content. ReadRunSave passes one Reader through the story, maps, hero, cards
 * and rooms in that order, since later steps use the story and hero found by the first. The Reader
 * keeps the first fault and then stops reading, so the result carries either a complete run or one
 * fault. The hero specials live under their own keys, and SaveSpecials and RestoreSpecials move
 * them to and from prefixed copies. Erasing goes through the same key lists, so a new key must be
 * added there too.
 */
#include "game/save/RunSave.h"

#include <algorithm>
#include <limits>
#include <span>
#include <variant>

#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/data/CardLists.h"
#include "game/data/DataCards.h"
#include "game/data/Plot.h"
#include "game/map/LeveLMenager.h"
#include "game/specials/HeroSpecialsSave.h"

namespace game::runsave {

namespace {

constexpr int kLevels = 6;
constexpr int kMaxDice = 6;  // the battle table's dice places


// A key holding 7 answers 7 to both calls and is accepted; a missing key answers the smallest and
// then the largest int, which differ, so the result is empty. Even a stored extreme value is told
// apart from a missing one.
std::optional<int> IntAt(const engine::IPreferences& prefs, const std::string& key) {
  // Two different fallbacks agree only when the key holds an integer.
  const int low = prefs.GetInt(key, std::numeric_limits<int>::min());
  const int high = prefs.GetInt(key, std::numeric_limits<int>::max());
  if (low != high) return std::nullopt;
  return low;
}

// The same double read as IntAt: one fallback could equal a stored text, but two different ones
// cannot both match it.
std::optional<std::string> TextAt(const engine::IPreferences& prefs, const std::string& key) {
  const std::string a = prefs.GetString(key, "\x01");
  const std::string b = prefs.GetString(key, "\x02");
  if (a != b) return std::nullopt;
  return a;
}

// What a key holds, for messages: the value as stored, or why there is none.
std::string Shown(const engine::IPreferences& prefs, const std::string& key) {
  if (!prefs.HasKey(key)) return "(missing)";
  if (auto number = IntAt(prefs, key)) return std::to_string(*number);
  if (auto text = TextAt(prefs, key)) return *text;
  return "(unreadable)";
}

// Covers levels 1 to 5, which each have a list to draw from. ReadMaps dereferences the answer
// without a null test, so its loop must stay inside that range; the sixth level is a single map
// and has no list.
const std::vector<MapTemplateId>* LevelList(const AssetEpisode& episode, int level) {
  switch (level) {
    case 1: return &episode.level_1();
    case 2: return &episode.level_2();
    case 3: return &episode.level_3();
    case 4: return &episode.level_4();
    case 5: return &episode.level_5();
    default: return nullptr;
  }
}

// Reading with the first fault kept.
class Reader {
 public:
  explicit Reader(const engine::IPreferences& prefs) : prefs_(prefs) {}

  bool Failed() const { return fault_.has_value(); }
  // May be called only after Failed() answers true, since it dereferences the optional.
  RunSaveFault Fault() const { return *fault_; }

  // Later faults are ignored, so the message names the first cause rather than something that
  // follows from it. The value is fetched from the store here, which lets callers pass only the
  // key and the problem.
  void Fail(const std::string& key, std::string problem) {
    if (!fault_) fault_ = RunSaveFault{key, Shown(prefs_, key), std::move(problem)};
  }

  std::string Text(const std::string& key) {
    if (Failed()) return {};
    auto text = TextAt(prefs_, key);
    if (!text) Fail(key, prefs_.HasKey(key) ? "must be a text" : "is missing");
    return text.value_or("");
  }
  // Both bounds are inclusive. A fault yields 0, which can lie outside the range asked for, so a
  // caller must test Failed() before relying on the number.
  int Int(const std::string& key, int min, int max) {
    if (Failed()) return 0;
    auto number = IntAt(prefs_, key);
    if (!number) {
      Fail(key, prefs_.HasKey(key) ? "must be a whole number" : "is missing");
      return 0;
    }
    if (*number < min || *number > max) {
      // A max of the largest int means there is no upper limit, so the message says "0 or more"
      // instead of quoting a huge number.
      Fail(key, max == std::numeric_limits<int>::max()
                    ? "must be " + std::to_string(min) + " or more"
                    : "must be from " + std::to_string(min) + " to " + std::to_string(max));
      return 0;
    }
    return *number;
  }

 private:
  const engine::IPreferences& prefs_;
  std::optional<RunSaveFault> fault_;
};

// The story the "Story" key names, among the plot's three (GetStory).
void ReadStory(Reader& r, const Plot& plot, SavedRun& run) {
  const std::string name = r.Text(kStory);
  if (r.Failed()) return;
  struct Known {
    const char* name;
    const AssetStory* story;
    const AssetHeroes* hero;
  };
  const Known known[] = {{"Story_Knight", plot.HeroStory_Knight, plot.Knight},
                         {"Story_Enchantress", plot.HeroStory_Enchantress, plot.Enchantress},
                         {"Story_Sharper", plot.HeroStory_Sharper, plot.Sharper}};
  for (const Known& k : known)
    if (name == k.name) {
      // The name can be known while the plot lacks its story or hero; refusing here lets the later
      // steps use both pointers without null tests.
      if (!k.story || !k.hero) return r.Fail(kStory, "names a story the content does not have");
      run.story = k.story;
      run.hero = k.hero;
      return;
    }
  r.Fail(kStory, "names no story (Story_Knight, Story_Enchantress, Story_Sharper)");
}

void ReadMaps(Reader& r, const Content& content, SavedRun& run) {
  // A fault so far may mean run.story is still null, and it is dereferenced below.
  if (r.Failed()) return;
  run.episode = r.Int(kEpisode, 1, 6);
  if (r.Failed()) return;
  const AssetEpisode* episode = run.story->Episode(run.episode);
  if (!episode) return r.Fail(kEpisode, "names an episode the story does not have");
  for (int level = 1; level < kLevels; ++level) {
    const std::string key = LevelKey(level);
    const std::string name = r.Text(key);
    if (r.Failed()) return;
    const auto& list = *LevelList(*episode, level);
    // A name has to pass two tests: it must be in this episode's list for this level, and a map
    // file must exist for it. A map of another level is therefore refused even though its file can
    // be found.
    if (std::find(list.begin(), list.end(), name) == list.end())
      return r.Fail(key, "no map of level " + std::to_string(level) + " of episode " + std::to_string(run.episode) +
                             " has that name");
    if (!content.FindMap(name)) return r.Fail(key, "names a map that has no map file");
    run.maps[static_cast<std::size_t>(level - 1)] = name;
  }
  // The level-6 key is written but never read: the sixth map is always the episode's own.
  if (!content.FindMap(episode->level_6())) return r.Fail(kEpisode, "names an episode whose boss map has no map file");
  run.maps[kLevels - 1] = episode->level_6();
  run.nowMap = r.Int(kNowMap, 0, kLevels - 1);
}

void ReadHero(Reader& r, SavedRun& run) {
  if (r.Failed()) return;
  run.nameRu = r.Text(kHeroNameRu);
  run.nameEn = r.Text(kHeroNameEn);
  if (r.Failed()) return;
  // The hero comes from the story, so the stored English name serves as a cross-check between the
  // two keys. The Russian name is only required to be a text.
  if (run.nameEn != run.hero->name_en) return r.Fail(kHeroNameEn, "is not the hero of the story " + run.story->Name());
  constexpr int kAny = std::numeric_limits<int>::max();
  // The maximum is read first because it bounds the current health: with 30 stored as maximum, 1
  // to 30 is accepted and 31 is a fault.
  run.maxHp = r.Int(kHeroMaxHp, 1, kAny);
  run.hp = r.Int(kHeroNowHp, 1, std::max(run.maxHp, 1));
  run.money = r.Int(kHeroMoney, 0, kAny);
  run.numberDice = r.Int(kHeroNumberDice, 1, kMaxDice);
  run.level = r.Int(kHeroLevel, 1, LeveLMenager::kLastLevelUp + 1);
  run.experience = r.Int(kHeroExperience, 0, kAny);
}

// The cards of one grid, placed in index order by the grid rules, so that a place is either
// empty or holds one card that fits there.
template <std::size_t N>
void ReadCards(Reader& r, const engine::IPreferences& prefs, const DataCards& cards, const AssetItem& nullItem,
               const char* grid, std::array<const AssetItem*, N>& out) {
  // The working grid that the placement rules look at, with the null item standing for an empty
  // place. The result array instead gets each card only at the index of its own key and leaves the
  // other places null.
  std::array<const AssetItem*, N> placed;
  placed.fill(&nullItem);
  for (int i = 0; i < static_cast<int>(N) && !r.Failed(); ++i) {
    const std::string key = CardKey(grid, i);
    if (!prefs.HasKey(key)) continue;  // an empty place
    // The whole int range is let through because the card lookup on the next step decides whether
    // a number is valid.
    const int pattern = r.Int(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (r.Failed()) return;
    const AssetItem* card = cards.FindHeroCard(pattern);
    if (!card || card->IsNullItem()) return r.Fail(key, "matches no hero card's pattern index");
    // Each card is judged against those already placed at lower indices, so the loop has to run
    // upwards and PlaceCard has to follow every accepted card.
    if (!CanPlace(std::span<const AssetItem* const>(placed), i, *card))
      return r.Fail(key, "holds a card that does not fit its place (taken, or no room below a tall card)");
    PlaceCard(std::span<const AssetItem*>(placed), i, *card, nullItem);
    out[static_cast<std::size_t>(i)] = card;
  }
}

// The trade window's kept card: absent is none; present, it must be a hero card.
void ReadRooms(Reader& r, const engine::IPreferences& prefs, const DataCards& cards, SavedRun& run) {
  if (r.Failed() || !prefs.HasKey(kRoomsTradeOffer)) return;
  const int pattern = r.Int(kRoomsTradeOffer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (r.Failed()) return;
  const AssetItem* card = cards.FindHeroCard(pattern);
  if (!card || card->IsNullItem()) return r.Fail(kRoomsTradeOffer, "matches no hero card's pattern index");
  run.tradeOffer = card;
}

}  // namespace

std::string LevelKey(int level) { return "Level_" + std::to_string(level); }

std::string CardKey(std::string_view grid, int index) {
  return std::string(grid) + "_Card_" + std::to_string(index);
}

std::string EnemyCounterMarkerKey(const AssetEnemy& enemy) { return enemy.Name_En() + " (AssetEnemy)"; }

// The level-6 key is listed although reading skips it, because it is written and so must be erased
// with the rest. With six table places and 24 bag places the list has 48 keys.
std::vector<std::string> SaveKeys() {
  std::vector<std::string> keys{kStory, kEpisode};
  for (int n = 1; n <= kLevels; ++n) keys.push_back(LevelKey(n));
  keys.insert(keys.end(), {kNowMap, kRunSeed, kHeroNameRu, kHeroNameEn, kHeroNowHp, kHeroMaxHp, kHeroMoney, kHeroNumberDice,
                           kHeroLevel, kHeroExperience});
  for (int i = 0; i < kTablePlaces; ++i) keys.push_back(CardKey(kTable, i));
  for (int i = 0; i < kBagPlaces; ++i) keys.push_back(CardKey(kBag, i));
  return keys;
}

std::vector<std::string> RoomsKeys() { return {kRoomsTradeOffer}; }

namespace {
std::vector<std::string> SpecialsKeys(const Content& content) {
  engine::MemoryPreferences none;  // the keys are the content's; the store is not read
  return HeroSpecialsSave(none, content).Keys();
}
}  // namespace

void SaveSpecials(engine::IPreferences& prefs, const Content& content) {
  // Old copies go first; otherwise a special whose live key has since vanished would keep its
  // earlier copy and come back on continuing.
  for (const std::string& key : SpecialsKeys(content)) prefs.DeleteKey(kSpecialsCopy + key);
  for (const SpecialsSaveEntry& entry : HeroSpecialsSave(prefs, content).Collect()) {
    if (const int* number = std::get_if<int>(&entry.value))
      prefs.SetInt(kSpecialsCopy + entry.key, *number);
    else
      prefs.SetString(kSpecialsCopy + entry.key, std::get<std::string>(entry.value));
  }
}

void RestoreSpecials(engine::IPreferences& prefs, const Content& content) {
  // The copies are gathered before Restore runs, so the store is not changed while its entries are
  // being walked.
  std::vector<SpecialsSaveEntry> entries;
  for (const engine::PreferenceEntry& e : prefs.Entries()) {
    if (e.key.rfind(kSpecialsCopy, 0) != 0) continue;
    // Cutting the prefix gives back the live key: "RunSave_SpellBook_Slot_1" becomes
    // "SpellBook_Slot_1".
    std::string key = e.key.substr(std::string_view(kSpecialsCopy).size());
    if (e.kind == engine::PreferenceEntry::Kind::Integer)
      entries.push_back({std::move(key), e.integer});
    else
      entries.push_back({std::move(key), e.text});
  }
  HeroSpecialsSave(prefs, content).Restore(entries);
}

std::vector<std::string> RunKeys(const Content& content) {
  std::vector<std::string> keys = SaveKeys();
  for (const std::string& key : RoomsKeys()) keys.push_back(key);
  // Each special is owned twice, as the live key and as its prefixed copy, and both must go when
  // the run ends.
  for (const std::string& key : SpecialsKeys(content)) {
    keys.push_back(key);
    keys.push_back(kSpecialsCopy + key);
  }
  for (const AssetEnemy* enemy : content.Enemies()) keys.push_back(EnemyCounterMarkerKey(*enemy));
  std::erase(keys, std::string(kSaveHeroMenu));  // never a run's, whatever a card is called
  return keys;
}

// Tests presence alone, not the value, so a run with an unusable story still counts as saved and
// reaches the broken-run handling instead of being taken for no run.
bool HasSavedRun(const engine::IPreferences& prefs) { return prefs.HasKey(kStory); }

void EraseRun(engine::IPreferences& prefs, const Content& content) {
  for (const std::string& key : RunKeys(content)) prefs.DeleteKey(key);
}

std::string RunSaveFault::Message() const {
  return "run save: key \"" + key + "\" holds \"" + value + "\": " + problem;
}

RunSaveRead ReadRunSave(const engine::IPreferences& prefs, const Content& content, const Plot& plot,
                        const DataCards& cards) {
  RunSaveRead read;
  if (!HasSavedRun(prefs)) {
    read.fault = RunSaveFault{kStory, "(missing)", "there is no saved run"};
    return read;
  }
  Reader r(prefs);
  SavedRun run;
  ReadStory(r, plot, run);
  ReadMaps(r, content, run);
  ReadHero(r, run);
  // Optional: a save from before runs kept their seed continues without one; a bad value is dropped.
  if (const int seed = prefs.GetInt(kRunSeed, 0); seed > 0) run.runSeed = static_cast<std::uint64_t>(seed);
  if (!r.Failed()) ReadCards(r, prefs, cards, content.NullItem(), kTable, run.table);
  if (!r.Failed()) ReadCards(r, prefs, cards, content.NullItem(), kBag, run.bag);
  ReadRooms(r, prefs, cards, run);
  // After a fault the run may be half filled, so it is dropped and only the fault is answered.
  if (r.Failed())
    read.fault = r.Fault();
  else
    read.run = std::move(run);
  return read;
}

}  // namespace game::runsave
