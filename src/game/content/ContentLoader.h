// Loads and checks every content file at start-up into one Content object that owns all
// records; records point at each other, so their addresses stay fixed for the program's life.
// Any fault stops start-up with a ContentError naming the file, the record and the field.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AssetEffect.h"
#include "game/data/AssetEnemy.h"
#include "game/data/AssetEpisode.h"
#include "game/data/AssetHeroes.h"
#include "game/data/AssetItem.h"
#include "game/data/AssetSpecials.h"
#include "game/data/AssetMap.h"
#include "game/data/AssetStory.h"
#include "game/data/CardTemplate.h"
#include "game/data/DataCards.h"
#include "game/content/MapLoader.h"

namespace game {

// "cards.json: card "Fire Sword": field "maxDicey": must be between 1 and 6"
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string record, std::string field, std::string problem);
  const std::string& File() const { return file_; }
  const std::string& Record() const { return record_; }  // e.g. card "Fire Sword"; may be empty
  const std::string& Field() const { return field_; }    // may be empty
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_, record_, field_, problem_;
};

// The text of every content file, for loading without a folder (tests, tools).
struct ContentTexts {
  std::string heroes;        // heroes.json
  std::string cards;         // cards.json
  std::string enemies;       // enemies.json
  std::string effects;       // effects.json
  std::string stories;       // stories.json
  std::string localization;  // localization.json: every term in "en" and "ru"
  std::string specials;      // specials.json; empty: no hero specials
  std::vector<MapText> maps;  // maps/*.json (MapLoader.h)
  // localization/<code>.json for each other code of LANGUAGE_CODES: {"Term/Key": "text"}.
  std::map<std::string, std::string> languages;
};

// One display text of the localization table.
struct LocalizedText {
  std::string term;
  std::string language;
  std::string text;
};

class Content {
 public:
  Content();
  ~Content();
  Content(Content&&) noexcept;
  Content& operator=(Content&&) noexcept;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  // Look-ups by English name (exact spelling); null when there is no such record.
  const AssetHeroes* FindHero(std::string_view nameEn) const;
  const AssetEnemy* FindEnemy(std::string_view nameEn) const;
  const AssetItem* FindCard(std::string_view nameEn) const;
  const CardTemplate* FindDefaultCard(std::string_view name) const;
  const AssetStory* FindStoryOf(std::string_view heroNameEn) const;
  // A level map by its template id (the file's stem, as stories name it).
  const AssetMap* FindMap(std::string_view id) const;

  const AssetItem& NullItem() const { return *nullItem_; }
  // The heroes' specials (specials.json): combination card, spell book, episode modifiers.
  const AssetSpecials& Specials() const;
  // The side's record of an effect kind; the battle writes its live fields.
  AssetEffect& Effect(EffectKind kind, bool isHero);

  std::vector<const AssetHeroes*> Heroes() const;
  std::vector<const AssetEnemy*> Enemies() const;
  std::vector<const AssetItem*> Cards() const;  // "Null_Item" included
  std::vector<const AssetStory*> Stories() const;
  std::vector<const AssetMap*> Maps() const;

  // Fills the battle's template lists and the list of hero cards.
  void FillDataCards(DataCards& dataCards) const;
  // Every picture name the content uses, sorted, each once.
  std::vector<std::string> PictureNames() const;
  // Every text of localization.json and the language files, for the localization table.
  const std::vector<LocalizedText>& Texts() const { return texts_; }

 private:
  friend class ContentBuilder;
  friend Content LoadContentFromText(const ContentTexts& texts);
  std::vector<std::unique_ptr<AssetItem>> cards_;
  std::vector<std::unique_ptr<CardTemplate>> templates_;
  std::vector<std::unique_ptr<CardTemplate>> defaultCards_;
  std::vector<std::unique_ptr<AssetEffect>> counters_;
  std::vector<std::unique_ptr<AssetHeroes>> heroes_;
  std::vector<std::unique_ptr<AssetEnemy>> enemies_;
  std::vector<std::unique_ptr<AssetEpisode>> episodes_;
  std::vector<std::unique_ptr<AssetStory>> stories_;
  std::vector<std::unique_ptr<AssetMap>> maps_;
  std::array<std::unique_ptr<AssetEffect>, kEffectKindNames.size()> heroEffects_;
  std::array<std::unique_ptr<AssetEffect>, kEffectKindNames.size()> enemyEffects_;
  std::vector<const CardTemplate*> heroPatterns_;
  std::vector<const CardTemplate*> enemyPatterns_;
  const AssetItem* nullItem_ = nullptr;
  std::vector<LocalizedText> texts_;
  std::unique_ptr<AssetSpecials> specials_;
};

// The largest content file the loader reads (16 MiB); a larger one is refused.
inline constexpr std::size_t kContentFileMaxBytes = std::size_t{16} << 20;

// The folder of the language files beside localization.json, and a language's file in it.
inline constexpr std::string_view kLanguageFolder = "localization";
std::string LanguageFileName(std::string_view code);  // "localization/de.json"

// Reads heroes.json, cards.json, enemies.json, effects.json, stories.json, localization.json,
// specials.json, the language files and the level maps of maps/ from `dir`, each a regular
// file of at most kContentFileMaxBytes. Throws ContentError, whatever went wrong.
ContentTexts ReadContentTexts(const std::string& dir);
Content LoadContent(const std::string& dir);
// The same from the files' texts. Throws ContentError, whatever went wrong.
Content LoadContentFromText(const ContentTexts& texts);

}  // namespace game
