/*
 * Reads the content folder and turns it into one checked Content, or throws a ContentError for the
 * first problem found. Reading and building are separate: ReadContentTexts collects the file
 * texts, and LoadContentFromText parses them and runs the builder's steps. The order of those
 * steps matters, because later records refer to earlier ones by name: enemies and heroes need
 * cards, stories need heroes, and the term check needs them all. Names become plain pointers
 * between records, while Content owns the records through unique_ptr. After loading, the finders
 * search the same record lists.
 */
#include "game/content/ContentLoader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/DataFolder.h"
#include "game/content/CardVocabulary.h"
#include "game/core/LanguageCodes.h"
#include "game/content/SpecialsLoader.h"

namespace game {

using nlohmann::json;

namespace {

// Joins the parts that are not empty, for example: enemies.json: enemy "Rat": field "hp": must be
// between 1 and 9999. A problem with a whole file passes an empty record and field and reads
// "enemies.json: " followed by the problem.
std::string Describe(const std::string& file, const std::string& record, const std::string& field,
                     const std::string& problem) {
  std::string text = file;
  if (!record.empty()) text += ": " + record;
  if (!field.empty()) text += ": field \"" + field + "\"";
  return text + ": " + problem;
}

// Smallest accepted lengths. ArrayAtLeast lets a table be longer, up to kMaxTableEntries, and the
// tables of one hero are not compared with each other in length.
constexpr int kMinLevelTable = 8;    // levelHealth, levelExperience
constexpr int kMinLevelChoices = 7;  // the two bool tables and the two option lists
constexpr int kEpisodesPerStory = 6;
constexpr int kMapVariants = 3;
// Eight size-1 cards just fill the four columns below, two to a column. With size-2 cards in the
// list the column check in Enemies sets a lower limit.
constexpr int kMaxEnemyCards = 8;
constexpr int kEnemyColumns = 4;

// The ranges a good game needs (content/README.md lists them). Anything beyond them is refused
// at load, so no battle starts with a number its arithmetic cannot hold.
constexpr int kMaxIndex = 9999;        // idxPatternCard
constexpr int kMaxHealth = 9999;       // hp, levelHealth
constexpr int kMaxReward = 9999;       // money, expirience, levelExperience
constexpr int kMaxLevel = 99;          // lvl
constexpr int kMaxAmount = 99;         // MinWorthCard, counter, uses, integer action arguments
constexpr float kMaxDelaySeconds = 60.0f;  // float action arguments (DestroyCard)
constexpr std::size_t kMaxTableEntries = 100;  // level tables, level-up choices, map variants
constexpr std::size_t kMaxStartCards = 30;     // the table's and the bag's places
constexpr std::size_t kMaxActions = 20;        // entries of one action list

// Where a check happens: the file and the record being read ("card \"Sword\"").
struct Where {
  // File name as it is shown in errors, relative to the content folder.
  std::string file;
  std::string record;

  // Being noreturn is part of the contract: callers go on to use an iterator, pointer or optional
  // right after a failed test would have thrown, and RecordWhere ends in this call instead of a
  // return statement.
  [[noreturn]] void Fail(std::string_view field, std::string problem) const {
    throw ContentError(file, record, std::string(field), std::move(problem));
  }
};

std::string Quoted(std::string_view kind, std::string_view name) {
  return std::string(kind) + " \"" + std::string(name) + "\"";
}

// Catches just the JSON library's exceptions, so a syntax error is reported as "not valid JSON".
// Other exceptions pass through to FileStep, which words them differently.
json ParseFile(const std::string& file, const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    // Parse errors, and numbers the reader cannot hold ("1e309": out_of_range).
    throw ContentError(file, "", "", std::string("not valid JSON: ") + e.what());
  }
}

// The record array under `key` of a file's top-level object.
const json& TopArray(const std::string& file, const json& doc, const char* key) {
  // The returned list is a reference into `doc`, so the document must outlive its use. Other
  // top-level members are not looked at here, which is what lets cards.json hold both "cards" and
  // "defaultCards" and be asked for each in turn.
  const Where where{file, ""};
  if (!doc.is_object()) where.Fail("", "the file must hold one JSON object");
  const auto it = doc.find(key);
  if (it == doc.end()) where.Fail(key, "missing");
  if (!it->is_array()) where.Fail(key, "must be a list");
  return *it;
}

// Field readers: each names the field in its error.
class Fields {
 public:
  // Refuses unknown members before a single field is read. Without this a misspelled optional
  // field, such as "nextcard", would pass as absent and the card would silently lose its
  // improvement. The object keeps references to `where` and `object`, so both must outlive it.
  Fields(const Where& where, const json& object, std::initializer_list<const char*> allowed)
      : where_(where), object_(object) {
    if (!object.is_object()) where.Fail("", "must be a JSON object");
    for (const auto& [key, value] : object.items()) {
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        where.Fail(key, "unknown field");
    }
  }

  // A JSON null counts as absent, here and in Require: "nextCard": null means the same as leaving
  // the field out.
  bool Has(const char* field) const {
    const auto it = object_.find(field);
    return it != object_.end() && !it->is_null();
  }

  const json& Require(const char* field) const {
    const auto it = object_.find(field);
    if (it == object_.end() || it->is_null()) where_.Fail(field, "missing");
    return *it;
  }

  int Int(const char* field) const {
    const json& value = Require(field);
    // True for numbers written without a fraction or exponent, so 3.0 is refused although its
    // value is whole. Non-negative numbers come from the parser as unsigned and negative ones as
    // signed, hence the two range tests that follow.
    if (!value.is_number_integer()) where_.Fail(field, "must be an integer");
    // A number above the signed range reads back negative as long long: test it first.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX))
      where_.Fail(field, "out of the integer range");
    const auto number = value.get<long long>();
    // After the unsigned test above, what is left for this line to catch is a number below the
    // 32-bit range, such as -3000000000.
    if (number < INT32_MIN || number > INT32_MAX) where_.Fail(field, "out of the integer range");
    return static_cast<int>(number);
  }

  int IntIn(const char* field, int low, int high) const {
    const int value = Int(field);
    if (value < low || value > high)
      where_.Fail(field, "must be between " + std::to_string(low) + " and " + std::to_string(high));
    return value;
  }

  bool Bool(const char* field) const {
    const json& value = Require(field);
    if (!value.is_boolean()) where_.Fail(field, "must be true or false");
    return value.get<bool>();
  }

  // The fallback covers an absent or null field only; a value of the wrong type still fails, so
  // "isDamageCard": "yes" is an error and not false.
  bool BoolOr(const char* field, bool fallback) const { return Has(field) ? Bool(field) : fallback; }

  std::string String(const char* field) const {
    const json& value = Require(field);
    if (!value.is_string()) where_.Fail(field, "must be a text");
    return value.get<std::string>();
  }

  // Like String, but refuses "". Names serve as lookup keys and picture names, where an empty one
  // would point at nothing. String itself is kept for values that are tested against a fixed set
  // afterwards.
  std::string Name(const char* field) const {
    std::string value = String(field);
    if (value.empty()) where_.Fail(field, "must not be empty");
    return value;
  }

  std::optional<std::string> OptionalName(const char* field) const {
    if (!Has(field)) return std::nullopt;
    return Name(field);
  }

  const json& Array(const char* field) const {
    const json& value = Require(field);
    if (!value.is_array()) where_.Fail(field, "must be a list");
    return value;
  }

  const json& ArrayOrEmpty(const char* field) const {
    // Static because the function returns a reference: a local empty list would be gone before the
    // caller could read it.
    static const json kEmpty = json::array();
    return Has(field) ? Array(field) : kEmpty;
  }

  // Checks the upper limit kMaxTableEntries as well as the given minimum. Callers rely on the
  // minimum alone; the maximum bounds how much one table can make the loader build.
  const json& ArrayAtLeast(const char* field, int count) const {
    const json& value = Array(field);
    if (value.size() < static_cast<std::size_t>(count))
      where_.Fail(field, "needs at least " + std::to_string(count) + " entries, has " +
                             std::to_string(value.size()));
    if (value.size() > kMaxTableEntries)
      where_.Fail(field, "has " + std::to_string(value.size()) + " entries, at most " +
                             std::to_string(kMaxTableEntries) + " are allowed");
    return value;
  }

  const Where& At() const { return where_; }

 private:
  // References, not copies: a Fields is a short-lived view, used within the block that made its
  // Where and holds its JSON value.
  const Where& where_;
  const json& object_;
};

std::string Indexed(const char* field, std::size_t index) {
  return std::string(field) + "[" + std::to_string(index) + "]";
}

// The cast to unsigned char is needed because std::isspace is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed. Text of nothing but blanks gives "".
std::string Trim(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// Parses one argument text as the kind the vocabulary asks for.
std::optional<CardArgument> ParseArgument(const std::string& text, ArgumentKind kind) {
  // Gives nothing when the text is not entirely of the wanted kind; ParseAction turns that into an
  // error which quotes the text. Ranges are not tested here.
  switch (kind) {
    case ArgumentKind::Bool:
      if (text == "true") return CardArgument{true};
      if (text == "false") return CardArgument{false};
      return std::nullopt;
    case ArgumentKind::Int: {
      int value = 0;
      const char* end = text.data() + text.size();
      const auto result = std::from_chars(text.data(), end, value);
      // The pointer test demands that the whole text was read: "12a" stops at "a" and "1.5" at the
      // dot, so both are refused. from_chars takes no leading "+", and a number too large for int
      // comes back with an error code.
      if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
      return CardArgument{value};
    }
    case ArgumentKind::Float: {
      float value = 0.0f;
      const char* end = text.data() + text.size();
      const auto result = std::from_chars(text.data(), end, value);
      // from_chars also reads "inf" and "nan" as floats. They pass this test and are stopped by
      // the range check in ParseAction.
      if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
      return CardArgument{value};
    }
  }
  return std::nullopt;
}

// "DiceyDemage(true)" -> {DiceyDemage, [true]}, checked against the vocabulary and the role
// the list expects.
CardAction ParseAction(const Where& where, const std::string& field, const json& value,
                       ListenerRole role) {
  if (!value.is_string()) where.Fail(field, "must be a text such as \"DiceyDemage(true)\"");
  const std::string text = value.get<std::string>();
  // Without a bracket `open` is npos, and substr(0, npos) takes the whole text. "DiceFlip" and
  // "DiceFlip()" therefore give the same action with no arguments.
  const auto open = text.find('(');
  std::string name = Trim(text.substr(0, open));
  std::vector<std::string> argumentTexts;
  if (open != std::string::npos) {
    // Looks for the last ")" and demands that nothing but blanks follows it, so "DiceFixed(3) x"
    // is refused instead of losing its tail.
    const auto close = text.rfind(')');
    if (close == std::string::npos || close < open || !Trim(text.substr(close + 1)).empty())
      where.Fail(field, "\"" + text + "\": missing \")\"");
    const std::string inside = Trim(text.substr(open + 1, close - open - 1));
    if (!inside.empty()) {
      // Splits at the commas although no name takes more than one argument: "DiceFixed(3,4)" can
      // then be reported as having 2 arguments where 1 is expected.
      std::stringstream stream(inside);
      std::string part;
      while (std::getline(stream, part, ',')) argumentTexts.push_back(Trim(part));
    }
  }
  // The checks run from name to role to argument count to argument value, and each relies on the
  // one before: `entry` is used without a null test after this, and argumentTexts[0] is read only
  // once the count is known to match.
  const VocabularyEntry* entry = FindVocabularyEntry(name);
  if (entry == nullptr) where.Fail(field, "unknown action \"" + name + "\"");
  if (entry->role != role)
    where.Fail(field, "\"" + name + "\" is " +
                          (entry->role == ListenerRole::Dispatch
                               ? "a dispatch operation: it belongs in LimitationEvent"
                               : "an action: it belongs in EventCard or EffectEvent"));
  const std::size_t expected = entry->argument ? 1 : 0;
  if (argumentTexts.size() != expected)
    where.Fail(field, "\"" + name + "\" takes " + std::to_string(expected) + " argument" +
                          (expected == 1 ? "" : "s") + ", got " +
                          std::to_string(argumentTexts.size()));
  CardAction action{name, {}};
  if (entry->argument) {
    auto argument = ParseArgument(argumentTexts[0], *entry->argument);
    if (!argument)
      where.Fail(field, "\"" + name + "\" takes " +
                            std::string(ArgumentKindName(*entry->argument)) + ", got \"" +
                            argumentTexts[0] + "\"");
    // get_if gives null when the argument is not an int, so this limit leaves bool and float
    // arguments alone. "DiceFixed(-99)" passes and "DiceFixed(100)" is refused.
    if (const int* number = std::get_if<int>(&*argument); number && (*number < -kMaxAmount || *number > kMaxAmount))
      where.Fail(field, "\"" + name + "\" takes an integer between " + std::to_string(-kMaxAmount) + " and " +
                            std::to_string(kMaxAmount) + ", got \"" + argumentTexts[0] + "\"");
    // The negated form matters: a NaN fails both comparisons, so the inner test is false and the
    // value is refused. Written as "below 0 or above 60" it would let NaN through as a delay.
    if (const float* seconds = std::get_if<float>(&*argument); seconds && !(*seconds >= 0.0f && *seconds <= kMaxDelaySeconds))
      where.Fail(field, "\"" + name + "\" takes a number of seconds between 0 and " +
                            std::to_string(static_cast<int>(kMaxDelaySeconds)) + ", got \"" + argumentTexts[0] + "\"");
    action.args.push_back(*argument);
  }
  return action;
}

// Parses one of a template's three lists in the order written, and that order is kept in the
// result. The role decides both which names are accepted and whether the list may be absent.
std::vector<CardAction> ParseActionList(const Fields& fields, const char* field,
                                        ListenerRole role) {
  // A template must have its dispatch list, because dispatch operations are what raise the
  // actions. An absent action list simply gives an empty one.
  const json& list = role == ListenerRole::Dispatch ? fields.Array(field)
                                                    : fields.ArrayOrEmpty(field);
  if (list.size() > kMaxActions)
    fields.At().Fail(field, "has " + std::to_string(list.size()) + " entries, at most " +
                                std::to_string(kMaxActions) + " are allowed");
  std::vector<CardAction> actions;
  // The index becomes part of the field name, so an error points at the entry, as in field
  // "EventCard[2]", counted from 0.
  for (std::size_t i = 0; i < list.size(); ++i)
    actions.push_back(ParseAction(fields.At(), Indexed(field, i), list[i], role));
  return actions;
}

bool UsesName(const std::vector<CardAction>& actions, std::string_view name) {
  return std::any_of(actions.begin(), actions.end(),
                     [&](const CardAction& a) { return a.name == name; });
}

std::optional<TypeCell> TypeCellFromName(const std::string& name) {
  if (name == "All") return TypeCell::All;
  if (name == "Even") return TypeCell::Even;
  if (name == "Odd") return TypeCell::Odd;
  return std::nullopt;
}

}  // namespace

// Base classes are initialized before members, so Describe reads the four strings while they are
// still whole; the moves into the fields come afterwards. The fields keep the parts apart from the
// joined message.
ContentError::ContentError(std::string file, std::string record, std::string field,
                           std::string problem)
    : std::runtime_error(Describe(file, record, field, problem)),
      file_(std::move(file)),
      record_(std::move(record)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

// Builds a Content from parsed files; one method per file, in dependency order.
class ContentBuilder {
 public:
  // Keeps a reference and fills the caller's Content in place. The lookup maps at the end of the
  // class are shared by the steps, so one builder must run them all.
  explicit ContentBuilder(Content& content) : content_(content) {}

  // Each kind gets two records, one per side, with the same name and picture. They are separate
  // objects because Content::Effect hands them out as changeable: a change to the hero's effect
  // must not show on the enemy's.
  void Effects(const json& doc) {
    const std::string file = "effects.json";
    const json& list = TopArray(file, doc, "effects");
    std::set<EffectKind> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Where where = RecordWhere(file, "effect", list[i], i, "name");
      const Fields fields(where, list[i], {"name", "picture"});
      const std::string name = fields.Name("name");
      const auto kind = EffectKindFromName(name);
      if (!kind) where.Fail("name", "not an effect kind");
      // insert reports false in `second` when the kind is already present. Without this test the
      // second entry would replace the first in both tables unnoticed.
      if (!seen.insert(*kind).second) where.Fail("name", "listed twice");
      const std::string picture = fields.Name("picture");
      for (bool isHero : {true, false}) {
        auto effect = std::make_unique<AssetEffect>();
        effect->_name = name;
        effect->_bgEffect = picture;
        (isHero ? content_.heroEffects_ : content_.enemyEffects_)[static_cast<std::size_t>(*kind)] =
            std::move(effect);
      }
    }
    // Together with the duplicate test this proves that the file lists each kind exactly once.
    // Content::Effect, Localization and PictureNames rely on it: they use the table slots without
    // a null test. The loop takes the position in kEffectKindNames as the enum value, so the two
    // must stay in the same order.
    for (std::size_t k = 0; k < kEffectKindNames.size(); ++k)
      if (!seen.contains(static_cast<EffectKind>(k)))
        Where{file, Quoted("effect", kEffectKindNames[k])}.Fail("", "missing");
  }

  // Needs several passes because cards refer to each other: create all records, fill in their
  // fields, then link the improvements. A card may thus name a "nextCard" that stands later in the
  // file. Default cards come last, since their names are checked against those of the cards.
  void Cards(const json& doc) {
    const std::string file = "cards.json";
    const json& list = TopArray(file, doc, "cards");
    // First pass: every record exists, so references can point at any of them.
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Where where = RecordWhere(file, "card", list[i], i);
      auto card = std::make_unique<AssetItem>();
      // Read directly because RecordWhere has already proved that the record is an object with a
      // non-empty text under "name_en"; without that, indexing a const object by a missing key
      // would be undefined.
      card->_name_en = list[i]["name_en"].get<std::string>();
      if (cardsByName_.contains(card->_name_en)) where.Fail("name_en", "another card has this name");
      // The pointer stays good when cards_ grows: the vector moves its unique_ptrs, not the cards
      // they own.
      cardsByName_[card->_name_en] = card.get();
      content_.cards_.push_back(std::move(card));
    }
    // One map per side, since pattern numbers are unique only within a side: hero card 5 and enemy
    // card 5 can both exist, but two hero cards numbered 5 cannot.
    std::map<int, std::string> heroIndices, enemyIndices;
    std::vector<std::pair<AssetItem*, std::string>> upgrades;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The first pass added one card per record in file order, so the same index names the same
      // card in both lists.
      AssetItem& card = *content_.cards_[i];
      const Where where{file, Quoted("card", card._name_en)};
      const Fields fields(where, list[i],
                          {"name_en", "name_ru", "sizeIcon", "idxPatternCard", "isHeroCard",
                           "uiIcon", "backGroundCard", "backGroundCell", "nextCard",
                           "isDamageCard", "template"});
      card._name_ru = fields.Name("name_ru");
      card._sizeIcon = fields.IntIn("sizeIcon", 0, 2);
      // The empty card stands for "no card". It needs only its names and size 0; the rest of its
      // fields are neither required nor read. The early `continue` keeps it out of the pattern
      // tables, where its index of -1 would become a huge unsigned number.
      if (card.IsNullItem()) {
        if (card._sizeIcon != 0) where.Fail("sizeIcon", "the empty card must have size 0");
        if (fields.Has("template")) where.Fail("template", "the empty card has no template");
        card._idxPatternCard = -1;
        content_.nullItem_ = &card;
        continue;
      }
      if (card._sizeIcon == 0)
        where.Fail("sizeIcon", "only \"Null_Item\" has size 0; cards have size 1 or 2");
      card._idxPatternCard = fields.IntIn("idxPatternCard", 0, kMaxIndex);
      card._isHeroCard = fields.Bool("isHeroCard");
      card._uiIcon = fields.Name("uiIcon");
      card._backGroundCard = fields.Name("backGroundCard");
      card._backGroundCell = fields.Name("backGroundCell");
      card._isDemageCard = fields.BoolOr("isDamageCard", false);
      if (auto next = fields.OptionalName("nextCard")) {
        // Tests only that the name exists and drops the result. The target's side and size may not
        // have been read yet, so the link itself waits for the loop over `upgrades`.
        CardRef(where, "nextCard", *next);
        upgrades.emplace_back(&card, *next);  // checked once every card's side is known
      }
      auto& indices = card._isHeroCard ? heroIndices : enemyIndices;
      // emplace does not replace an existing entry, so on a clash `it` still holds the name of the
      // card that took the number first, and the message can name it.
      const auto [it, fresh] = indices.emplace(card._idxPatternCard, card._name_en);
      if (!fresh)
        where.Fail("idxPatternCard", std::to_string(card._idxPatternCard) + " is already used by " +
                                         (card._isHeroCard ? "hero" : "enemy") + " card \"" +
                                         it->second + "\"");
      const Fields templateFields(where, fields.Require("template"),
                                  {"minDicey", "maxDicey", "typeCell", "CountLifeCard",
                                   "MinWorthCard", "counter", "LimitationEvent", "EventCard",
                                   "EffectEvent"});
      // Built by the same function as the default cards, with this card's name and background
      // pictures passed in because they stand outside the "template" object.
      auto pattern = Template(templateFields, card._name_en, card._backGroundCard,
                              card._backGroundCell);
      auto& patterns = card._isHeroCard ? content_.heroPatterns_ : content_.enemyPatterns_;
      const auto index = static_cast<std::size_t>(card._idxPatternCard);
      // The number is used directly as the table position, so gaps are filled with null: a first
      // card numbered 7 makes a table of 8 with 0 to 6 empty until other cards claim them. Users
      // of the tables must expect null at unused numbers.
      if (patterns.size() <= index) patterns.resize(index + 1, nullptr);
      // Taken before the move on the next line, which leaves `pattern` empty. The table only
      // points; templates_ owns.
      patterns[index] = pattern.get();
      content_.templates_.push_back(std::move(pattern));
    }
    // Tested after the loop because the empty card may stand anywhere in the list.
    if (content_.nullItem_ == nullptr)
      Where{file, Quoted("card", kNullItemName)}.Fail("", "missing: every card list needs it");
    // All cards have their side and size by now, so both ends of an improvement can be compared.
    // The pointer is set only after all the tests have passed.
    for (const auto& [card, next] : upgrades) {
      const Where where{file, Quoted("card", card->Name_En())};
      const AssetItem* target = CardRef(where, "nextCard", next);
      if (target == card) where.Fail("nextCard", "a card cannot improve into itself");
      // Comes before the side test: the empty card's side is not read from the file, so comparing
      // it would give a misleading message.
      if (target->IsNullItem()) where.Fail("nextCard", "cannot improve into \"Null_Item\"");
      if (target->isHeroCard() != card->isHeroCard())
        where.Fail("nextCard", "\"" + next + "\" belongs to the other side");
      // The anvil writes the improved card into the place of the card it improves.
      if (target->SizeIcon() != card->SizeIcon())
        where.Fail("nextCard", "\"" + next + "\" takes " + std::to_string(target->SizeIcon()) + " places and \"" +
                                   card->Name_En() + "\" " + std::to_string(card->SizeIcon()) +
                                   ": an improved card takes the places of the card it improves");
      card->_nextCard = target;
    }
    // Needs the links of all cards, so it runs once after the loop and not within it.
    CheckUpgradeChains(file);

    const json& defaults = TopArray(file, doc, "defaultCards");
    for (std::size_t i = 0; i < defaults.size(); ++i) {
      const Where where = RecordWhere(file, "default card", defaults[i], i);
      const Fields fields(where, defaults[i],
                          {"name_en", "backGroundCard", "backGroundCell", "template"});
      const std::string name = fields.Name("name_en");
      // Default cards and cards must not share a name, because both are looked up in the texts as
      // "Card/Name_" plus the name; a shared name would show one text for two different cards.
      if (defaultCardsByName_.contains(name) || cardsByName_.contains(name))
        where.Fail("name_en", "another card has this name");
      const Fields templateFields(where, fields.Require("template"),
                                  {"minDicey", "maxDicey", "typeCell", "CountLifeCard",
                                   "MinWorthCard", "counter", "LimitationEvent", "EventCard",
                                   "EffectEvent"});
      auto pattern = Template(templateFields, name, fields.Name("backGroundCard"),
                              fields.Name("backGroundCell"));
      // Heroes looks default cards up here by name. They have no pattern number and do not enter
      // the pattern tables.
      defaultCardsByName_[name] = pattern.get();
      content_.defaultCards_.push_back(std::move(pattern));
    }
  }

  // Needs Cards to have run, since the card names are resolved to pointers here. An enemy may list
  // the same card more than once; repeats are kept and each takes its own place.
  void Enemies(const json& doc) {
    const std::string file = "enemies.json";
    const json& list = TopArray(file, doc, "enemies");
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Where where = RecordWhere(file, "enemy", list[i], i);
      const Fields fields(where, list[i],
                          {"name_en", "name_ru", "hp", "numberDicey", "lvl", "money",
                           "expirience", "sprite", "figure", "Boss", "listCards"});
      auto enemy = std::make_unique<AssetEnemy>();
      enemy->_name_en = fields.Name("name_en");
      if (!names.insert(enemy->_name_en).second)
        where.Fail("name_en", "another enemy has this name");
      enemy->_name_ru = fields.Name("name_ru");
      enemy->_hp = fields.IntIn("hp", 1, kMaxHealth);
      enemy->_numberDicey = fields.IntIn("numberDicey", 1, 6);
      enemy->_lvl = fields.IntIn("lvl", 0, kMaxLevel);
      enemy->_money = fields.IntIn("money", 0, kMaxReward);
      enemy->_expirience = fields.IntIn("expirience", 0, kMaxReward);
      enemy->_sprite = fields.Name("sprite");
      enemy->_figure = fields.OptionalName("figure");
      enemy->Boss = fields.Bool("Boss");
      const json& cards = fields.Array("listCards");
      if (cards.empty() || cards.size() > static_cast<std::size_t>(kMaxEnemyCards))
        where.Fail("listCards", "needs 1 to " + std::to_string(kMaxEnemyCards) + " cards, has " +
                                    std::to_string(cards.size()));
      // Counted for the column check after the loop. Two doubles and three singles need 2 + (3 +
      // 1) / 2 = 4 columns and fit; two doubles and five singles need 2 + 3 = 5 and are refused.
      // The division rounds up because a lone single still takes a column.
      int singles = 0, doubles = 0;
      for (std::size_t c = 0; c < cards.size(); ++c) {
        const std::string field = Indexed("listCards", c);
        if (!cards[c].is_string()) where.Fail(field, "must be a card name");
        // CardRef fails on an unknown name, so the pointer is not null, but it may be the empty
        // card or a hero's card; the next test rules those out.
        const AssetItem* card = CardRef(where, field, cards[c].get<std::string>());
        if (card->IsNullItem() || card->isHeroCard())
          where.Fail(field, "\"" + card->Name_En() + "\" is not an enemy card");
        (card->SizeIcon() == 2 ? doubles : singles)++;
        enemy->_listCards.push_back(card);
      }
      // From three cards on, a size-2 card takes a whole column of the enemy's table and two
      // size-1 cards share one; beyond four columns cards would be laid on top of each other.
      if (cards.size() >= 3 && doubles + (singles + 1) / 2 > kEnemyColumns)
        where.Fail("listCards", "these cards do not fit the enemy's four table columns");
      content_.enemies_.push_back(std::move(enemy));
    }
  }

  // Needs both card lists from Cards. It resolves the names of a hero's cards to pointers, so a
  // hero with a missing or wrong card is refused here and not when a run starts.
  void Heroes(const json& doc) {
    const std::string file = "heroes.json";
    const json& list = TopArray(file, doc, "heroes");
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Where where = RecordWhere(file, "hero", list[i], i);
      const Fields fields(where, list[i],
                          {"name_en", "name_ru", "hp", "numberDice", "mov", "startCard",
                           "defaultCard", "cards_option_1", "cards_option_2", "levelHealth",
                           "levelExperience", "levelExtraditionDice", "levelExtraditionCards"});
      auto hero = std::make_unique<AssetHeroes>();
      hero->name_en = fields.Name("name_en");
      if (!names.insert(hero->name_en).second) where.Fail("name_en", "another hero has this name");
      hero->name_ru = fields.Name("name_ru");
      hero->hp = fields.IntIn("hp", 1, kMaxHealth);
      hero->numberDice = fields.IntIn("numberDice", 1, 6);
      const json& mov = fields.Array("mov");
      // hero->mov has a fixed size, so this test is also what keeps the index in the loop below
      // within it. The pictures are told apart by position alone; two swapped entries would load
      // without an error.
      if (mov.size() != hero->mov.size())
        where.Fail("mov", "needs 4 pictures (up-right, down-right, up-left, down-left)");
      for (std::size_t m = 0; m < mov.size(); ++m) {
        if (!mov[m].is_string() || mov[m].get<std::string>().empty())
          where.Fail(Indexed("mov", m), "must be a picture name");
        hero->mov[m] = mov[m].get<std::string>();
      }
      const json& start = fields.Array("startCard");
      if (start.size() > kMaxStartCards)
        where.Fail("startCard", "has " + std::to_string(start.size()) + " cards, at most " +
                                    std::to_string(kMaxStartCards) + " fit the table and the bag");
      for (std::size_t c = 0; c < start.size(); ++c)
        hero->startCard.push_back(HeroCardRef(where, Indexed("startCard", c), start[c], false));
      const std::string defaultName = fields.Name("defaultCard");
      // Searched among the default cards only: the name of an ordinary card is refused even though
      // that card exists.
      const auto found = defaultCardsByName_.find(defaultName);
      if (found == defaultCardsByName_.end())
        where.Fail("defaultCard", "no default card \"" + defaultName + "\" in cards.json");
      hero->defaultCard = found->second;
      for (const char* field : {"cards_option_1", "cards_option_2"}) {
        const json& options = fields.ArrayAtLeast(field, kMinLevelChoices);
        // The string_view makes this a comparison of text; `field` is a plain pointer, and
        // comparing it with a literal directly would compare addresses. Null entries are allowed
        // in these two lists and become null pointers at their position, which readers must test
        // for.
        auto& target = std::string_view(field) == "cards_option_1" ? hero->cards_option_1
                                                                   : hero->cards_option_2;
        for (std::size_t c = 0; c < options.size(); ++c)
          target.push_back(HeroCardRef(where, Indexed(field, c), options[c], true));
      }
      // The hero's four tables are checked one by one: type, length and range of their entries.
      // That values rise from level to level is not demanded.
      hero->levelHealth = PositiveInts(fields, "levelHealth", kMaxHealth);
      hero->levelExperience = PositiveInts(fields, "levelExperience", kMaxReward);
      hero->levelExtraditionDice = Bools(fields, "levelExtraditionDice");
      hero->levelExtraditionCards = Bools(fields, "levelExtraditionCards");
      content_.heroes_.push_back(std::move(hero));
    }
  }

  // Needs Heroes to have run. Map names are stored as plain ids here, because the maps are loaded
  // later; CheckStoryMaps follows at the end of LoadContentFromText, once there are maps to
  // compare with.
  void Stories(const json& doc) {
    const std::string file = "stories.json";
    const json& list = TopArray(file, doc, "stories");
    std::set<std::string> names, heroes;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Where where = RecordWhere(file, "story", list[i], i, "name");
      const Fields fields(where, list[i], {"name", "hero", "episodes"});
      auto story = std::make_unique<AssetStory>();
      story->_name = fields.Name("name");
      if (!names.insert(story->_name).second) where.Fail("name", "another story has this name");
      story->_hero = fields.Name("hero");
      if (content_.FindHero(story->_hero) == nullptr)
        where.Fail("hero", "no hero \"" + story->_hero + "\" in heroes.json");
      // One story per hero is what makes FindStoryOf unambiguous: it returns the first story whose
      // hero matches.
      if (!heroes.insert(story->_hero).second)
        where.Fail("hero", "\"" + story->_hero + "\" already has a story");
      const json& episodes = fields.Array("episodes");
      // The exact number matters: `slots` below has six places and is indexed by the episode's
      // position.
      if (episodes.size() != kEpisodesPerStory) where.Fail("episodes", "needs exactly 6 episodes");
      // Addresses of the story's separate episode members, so that the loop can fill them by
      // index. They stay good when the story is moved into the list, since only its unique_ptr
      // moves.
      const AssetEpisode** slots[] = {&story->episode_1, &story->episode_2, &story->episode_3,
                                      &story->episode_4, &story->episode_5, &story->episode_6};
      for (std::size_t e = 0; e < episodes.size(); ++e) {
        // Episodes have no name in the file, so the error label counts them from 1: story "Dawn":
        // episode 3.
        const Where at{file, where.record + ": episode " + std::to_string(e + 1)};
        const Fields ep(at, episodes[e],
                        {"level_1", "level_2", "level_3", "level_4", "level_5", "level_6"});
        auto episode = std::make_unique<AssetEpisode>();
        // Made up from the story's name, which is unique, so episode names are unique too: the
        // story "Dawn" gives "Dawn_Episode_1" to "Dawn_Episode_6".
        episode->_name = story->_name + "_Episode_" + std::to_string(e + 1);
        std::vector<MapTemplateId>* levels[] = {&episode->_level_1, &episode->_level_2,
                                                &episode->_level_3, &episode->_level_4,
                                                &episode->_level_5};
        const char* levelFields[] = {"level_1", "level_2", "level_3", "level_4", "level_5"};
        // Levels 1 to 5 hold lists of at least three map variants each. Level 6 is one map name
        // and not a list, so it is read apart after the loop.
        for (std::size_t l = 0; l < 5; ++l) {
          const json& variants = ep.ArrayAtLeast(levelFields[l], kMapVariants);
          for (std::size_t v = 0; v < variants.size(); ++v) {
            if (!variants[v].is_string() || variants[v].get<std::string>().empty())
              at.Fail(Indexed(levelFields[l], v), "must be a map name");
            levels[l]->push_back(variants[v].get<std::string>());
          }
        }
        episode->_level_6 = ep.Name("level_6");
        *slots[e] = episode.get();
        // The slot took its plain pointer on the line before; this move then empties `episode` and
        // gives the record to Content.
        content_.episodes_.push_back(std::move(episode));
      }
      content_.stories_.push_back(std::move(story));
    }
  }

  // The text is empty when the folder has no specials.json. The content built so far is passed
  // along, so this step comes after the others that fill it.
  void Specials(const std::string& text) { content_.specials_ = LoadSpecials(text, content_); }

  // Every term has a text in each of the thirteen languages: "en" and "ru" in localization.json,
  // the others in their own files. Every name the game shows through the table must be a term.
  void Localization(const json& doc, const std::map<std::string, json>& languages) {
    const std::string file = "localization.json";
    if (!doc.is_object()) Where{file, ""}.Fail("", "the file must hold one JSON object");
    std::vector<LocalizedText>& texts = content_.texts_;
    for (const auto& [term, entry] : doc.items()) {
      const Where where{file, Quoted("term", term)};
      // Both languages are required for a term, and a third member is refused: texts in other
      // languages belong in their own files.
      const Fields fields(where, entry, {"en", "ru"});
      texts.push_back({term, "en", fields.Name("en")});
      texts.push_back({term, "ru", fields.Name("ru")});
    }
    // Reports the missing term in the place of the field name, under the record that needs it:
    // localization.json: card "Sword": field "Card/Name_Sword": term is missing. The message thus
    // tells both what to add and why.
    const auto need = [&](const std::string& record, const std::string& term) {
      if (!doc.contains(term)) Where{file, record}.Fail(term, "term is missing");
    };
    for (const auto& card : content_.cards_)
      if (!card->IsNullItem()) need(Quoted("card", card->Name_En()), "Card/Name_" + card->Name_En());
    for (const auto& pattern : content_.defaultCards_)
      need(Quoted("default card", pattern->name), "Card/Name_" + pattern->name);
    for (const auto& hero : content_.heroes_)
      need(Quoted("hero", hero->Name_en()), "Hero/Name_" + hero->Name_en());
    for (const auto& enemy : content_.enemies_)
      need(Quoted("enemy", enemy->Name_En()), "Enemy/Name_" + enemy->Name_En());
    for (const auto& effect : content_.heroEffects_)  // FixedSpawnDice shows no icon to tap
      if (effect->Name() != EffectKindName(EffectKind::FixedSpawnDice))
        need(Quoted("effect", effect->Name()), "Effect/" + effect->Name());
    for (const std::string_view code : LANGUAGE_CODES) {
      if (code == "en" || code == "ru") continue;
      const std::string langFile = LanguageFileName(code);
      // The map was filled under the same codes by LoadContentFromText. A language that was not
      // supplied is an error and does not fall back to English.
      const auto found = languages.find(std::string(code));
      if (found == languages.end()) Where{langFile, ""}.Fail("", "missing");
      const json& lang = found->second;
      if (!lang.is_object()) Where{langFile, ""}.Fail("", "the file must hold one JSON object of texts");
      // Goes through the terms of localization.json and not those of the language file, so it
      // finds what is missing and passes over what is extra.
      for (const auto& [term, entry] : doc.items()) {
        const auto text = lang.find(term);
        if (text == lang.end() || !text->is_string() || text->get_ref<const std::string&>().empty())
          Where{langFile, Quoted("term", term)}.Fail(
              "", text == lang.end() ? "no text (tools/missing_translations.py lists every missing one)"
                                     : "must be a text that is not empty");
        texts.push_back({term, std::string(code), text->get<std::string>()});
      }
      // A text for a term localization.json does not hold (yet) is left out: translations may
      // arrive before the work that adds their terms.
    }
  }

 private:
  // The record's label from its name field, or its position when the name is unusable.
  static Where RecordWhere(const std::string& file, const char* kind, const json& value,
                           std::size_t index, const char* nameField = "name_en") {
    if (value.is_object()) {
      const auto it = value.find(nameField);
      if (it != value.end() && it->is_string() && !it->get<std::string>().empty())
        return Where{file, Quoted(kind, it->get<std::string>())};
    }
    // Used when the name cannot serve as a label. The position counts from 0, so "card 3" is the
    // fourth record. A name that is empty or not a text is reported as missing too.
    const Where where{file, std::string(kind) + " " + std::to_string(index)};
    if (!value.is_object()) where.Fail("", "must be a JSON object");
    where.Fail(nameField, "missing");
  }

  const AssetItem* CardRef(const Where& where, const std::string& field,
                           const std::string& name) const {
    // Does not return null: an unknown name throws. The result may be the empty card or a card of
    // either side, so callers test for what they can use.
    const auto it = cardsByName_.find(name);
    if (it == cardsByName_.end()) where.Fail(field, "no card \"" + name + "\" in cards.json");
    return it->second;
  }

  const AssetItem* HeroCardRef(const Where& where, const std::string& field, const json& value,
                               bool mayBeEmpty) const {
    // With `mayBeEmpty` a null entry means that there is no card at this position. Without it null
    // falls through to the type test and fails there, as in "startCard".
    if (value.is_null() && mayBeEmpty) return nullptr;
    if (!value.is_string()) where.Fail(field, mayBeEmpty ? "must be a card name or null"
                                                         : "must be a card name");
    const AssetItem* card = CardRef(where, field, value.get<std::string>());
    if (card->IsNullItem() || !card->isHeroCard())
      where.Fail(field, "\"" + card->Name_En() + "\" is not a hero card");
    return card;
  }

  static std::vector<int> PositiveInts(const Fields& fields, const char* field, int high) {
    // The length is checked before the entries. The values become int without loss, because `high`
    // is an int and the entries have been tested against it by then.
    const json& list = fields.ArrayAtLeast(field, kMinLevelTable);
    std::vector<int> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Unsigned first: a number above the signed range reads back negative as long long.
      const bool inRange = list[i].is_number_unsigned()
                               ? list[i].get<std::uint64_t>() >= 1 && list[i].get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                               : list[i].is_number_integer() && list[i].get<long long>() >= 1 && list[i].get<long long>() <= high;
      if (!inRange)
        fields.At().Fail(Indexed(field, i), "must be an integer between 1 and " + std::to_string(high));
      values.push_back(list[i].get<int>());
    }
    return values;
  }

  static std::vector<bool> Bools(const Fields& fields, const char* field) {
    const json& list = fields.ArrayAtLeast(field, kMinLevelChoices);
    std::vector<bool> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_boolean()) fields.At().Fail(Indexed(field, i), "must be true or false");
      values.push_back(list[i].get<bool>());
    }
    return values;
  }

  // Builds a template for a card or a default card; the caller takes ownership and enters it in
  // its tables. Field order counts: minDicey, maxDicey and typeCell are tested together, and
  // LimitationEvent is read before "counter" is judged.
  std::unique_ptr<CardTemplate> Template(const Fields& fields, const std::string& name,
                                         const std::string& face, const std::string& cell) {
    const Where& where = fields.At();
    auto pattern = std::make_unique<CardTemplate>();
    pattern->name = name;
    pattern->pictureFace = face;
    pattern->pictureCell = cell;
    pattern->minDicey = fields.IntIn("minDicey", 1, 6);
    pattern->maxDicey = fields.IntIn("maxDicey", 1, 6);
    if (pattern->minDicey > pattern->maxDicey)
      where.Fail("minDicey", "must not be above maxDicey");
    const std::string typeName = fields.String("typeCell");
    const auto type = TypeCellFromName(typeName);
    if (!type) where.Fail("typeCell", "must be \"All\", \"Even\" or \"Odd\", got \"" + typeName + "\"");
    pattern->typeCell = *type;
    bool playable = false;
    // Tries each value of the range against the card's type. A range of 3 to 3 with "Even" accepts
    // nothing, and such a card could not be played at all; 3 to 4 with "Even" passes because of
    // the 4.
    for (int v = pattern->minDicey; v <= pattern->maxDicey; ++v) playable |= pattern->Accepts(v);
    if (!playable)
      where.Fail("typeCell", "no " + typeName + " value lies between minDicey and maxDicey");
    pattern->CountLifeCard = fields.IntIn("CountLifeCard", -kMaxAmount, kMaxAmount);
    pattern->MinWorthCard = fields.IntIn("MinWorthCard", 0, kMaxAmount);
    pattern->LimitationEvent = ParseActionList(fields, "LimitationEvent", ListenerRole::Dispatch);
    if (pattern->LimitationEvent.empty())
      where.Fail("LimitationEvent", "needs at least one dispatch operation");
    pattern->EventCard = ParseActionList(fields, "EventCard", ListenerRole::Action);
    pattern->EffectEvent = ParseActionList(fields, "EffectEvent", ListenerRole::Action);
    // Start_Counter and "counter" must come together. The two branches below refuse either one
    // without the other, so a template with the operation has an asset to count on, and a template
    // without it has no idle counter.
    const bool countdown = UsesName(pattern->LimitationEvent, "Start_Counter");
    if (fields.Has("counter")) {
      if (!countdown) where.Fail("counter", "set, but LimitationEvent has no Start_Counter");
      auto counter = std::make_unique<AssetEffect>();
      counter->_name = "Counter_" + name;
      counter->_MaxValue = fields.IntIn("counter", 1, kMaxAmount);
      // The count starts at its maximum, the value from the file.
      counter->_countEffect = counter->_MaxValue;
      pattern->isCardCounter = true;
      // The template only points at the counter. It is owned by counters_, which is why the
      // pointer is taken before the move.
      pattern->assetCounter = counter.get();
      content_.counters_.push_back(std::move(counter));
    } else if (countdown) {
      where.Fail("counter", "missing: Start_Counter needs the countdown's start value");
    }
    return pattern;
  }

  // Follows the improvements from each card and fails when a card turns up twice. For A to B to C
  // to B, the walk from A holds A, B and C when B comes again. Each step adds a new card or
  // throws, so the walk ends even on a circle, where code that follows nextCard to its end would
  // not.
  void CheckUpgradeChains(const std::string& file) const {
    for (const auto& card : content_.cards_) {
      std::set<const AssetItem*> seen{card.get()};
      for (const AssetItem* next = card->NextCard(); next != nullptr; next = next->NextCard())
        if (!seen.insert(next).second)
          Where{file, Quoted("card", card->Name_En())}.Fail("nextCard", "improvements run in a circle");
    }
  }

  Content& content_;
  // Names of all cards, both sides and the empty card, filled in the first pass of Cards. Enemies
  // and Heroes depend on it through CardRef.
  std::map<std::string, const AssetItem*, std::less<>> cardsByName_;
  std::map<std::string, const CardTemplate*, std::less<>> defaultCardsByName_;
};

Content::Content() = default;
Content::~Content() = default;
// Moving a Content keeps the links between records intact: the records lie on the heap behind
// unique_ptrs, and a move hands over those owners without moving the records themselves.
Content::Content(Content&&) noexcept = default;
Content& Content::operator=(Content&&) noexcept = default;

namespace {
// Goes through the list from the start and returns the first match, or null. Names were checked to
// be unique at load, so the order does not decide the result. `nameOf` picks the text to compare,
// which lets FindStoryOf search by hero instead of by story name.
template <typename T, typename Name>
const T* FindByName(const std::vector<std::unique_ptr<T>>& records, std::string_view name,
                    Name nameOf) {
  for (const auto& record : records)
    if (nameOf(*record) == name) return record.get();
  return nullptr;
}

// Gives a new vector of plain pointers in file order. They stay good as long as the Content that
// owns the records lives.
template <typename T>
std::vector<const T*> Pointers(const std::vector<std::unique_ptr<T>>& records) {
  std::vector<const T*> result;
  for (const auto& record : records) result.push_back(record.get());
  return result;
}
}  // namespace

const AssetHeroes* Content::FindHero(std::string_view nameEn) const {
  return FindByName(heroes_, nameEn, [](const AssetHeroes& h) { return h.Name_en(); });
}
const AssetEnemy* Content::FindEnemy(std::string_view nameEn) const {
  return FindByName(enemies_, nameEn, [](const AssetEnemy& e) { return e.Name_En(); });
}
const AssetItem* Content::FindCard(std::string_view nameEn) const {
  return FindByName(cards_, nameEn, [](const AssetItem& c) { return c.Name_En(); });
}
const CardTemplate* Content::FindDefaultCard(std::string_view name) const {
  return FindByName(defaultCards_, name, [](const CardTemplate& t) { return t.name; });
}
const AssetSpecials& Content::Specials() const {
  // A content without specials answers with this one empty record, so callers get a reference to
  // read in both cases. Being static, it outlives the call.
  static const AssetSpecials kNone;
  return specials_ ? *specials_ : kNone;
}

const AssetStory* Content::FindStoryOf(std::string_view heroNameEn) const {
  return FindByName(stories_, heroNameEn, [](const AssetStory& s) { return s.Hero(); });
}

// Returns the one shared record of that kind and side, and a change to it is seen by all who ask
// for it. The slot is used without a null test, so it needs a loaded Content.
AssetEffect& Content::Effect(EffectKind kind, bool isHero) {
  return *(isHero ? heroEffects_ : enemyEffects_)[static_cast<std::size_t>(kind)];
}

std::vector<const AssetHeroes*> Content::Heroes() const { return Pointers(heroes_); }
std::vector<const AssetEnemy*> Content::Enemies() const { return Pointers(enemies_); }
std::vector<const AssetItem*> Content::Cards() const { return Pointers(cards_); }
std::vector<const AssetStory*> Content::Stories() const { return Pointers(stories_); }
std::vector<const AssetMap*> Content::Maps() const { return Pointers(maps_); }

const AssetMap* Content::FindMap(std::string_view id) const {
  return FindByName(maps_, id, [](const AssetMap& m) -> const std::string& { return m.id; });
}

// Hands the battle's tables plain pointers into this Content, which must outlive them. The pattern
// tables are copied whole, with null at unused numbers, so that a card's number still is its
// position. Assigning and clearing first means a second call replaces the entries instead of
// doubling them.
void Content::FillDataCards(DataCards& dataCards) const {
  dataCards.Hero_PatternsCards = heroPatterns_;
  dataCards.Enemy_PatternsCards = enemyPatterns_;
  dataCards.Hero_ItemCards.clear();
  for (const auto& card : cards_)
    if (card->isHeroCard()) dataCards.Hero_ItemCards.push_back(card.get());
}

std::vector<std::string> Content::PictureNames() const {
  // A set, because many cards share backgrounds: each name comes out once, in sorted order.
  std::set<std::string> names;
  const auto add = [&](const std::string& name) {
    // The empty card's picture fields are not read from the file, so blank names are skipped here.
    if (!name.empty()) names.insert(name);
  };
  for (const auto& hero : heroes_)
    for (const auto& picture : hero->Mov()) add(picture);
  for (const auto& card : cards_) {
    add(card->UIIcon());
    add(card->BackGroundCard());
    add(card->BackGroundCell());
  }
  for (const auto& pattern : defaultCards_) {
    add(pattern->pictureFace);
    add(pattern->pictureCell);
  }
  for (const auto& enemy : enemies_) {
    add(enemy->Sprite());
    if (enemy->Figure()) add(*enemy->Figure());
  }
  for (const auto& map : maps_) add(map->background);
  // The hero's effects suffice: Effects gave the enemy's records the same pictures.
  for (const auto& effect : heroEffects_) add(effect->bgEffect());
  return {names.begin(), names.end()};
}

namespace {
// Runs one file's step; whatever else it throws (a reader's exception, an allocation that
// fails) becomes that file's ContentError, so start-up always ends with the usual message.
template <typename Step>
void FileStep(const std::string& file, Step&& step) {
  // Used around each reading or building step so that callers have one exception type to handle.
  try {
    step();
  } catch (const ContentError&) {
    // ContentError is itself a std::exception. Without this handler in front, the next one would
    // wrap it and lose its record and field.
    throw;
  } catch (const std::exception& e) {
    throw ContentError(file, "", "", std::string("cannot be read: ") + e.what());
  }
}
}  // namespace

// Builds from texts alone, without touching the disk. If a step throws, the partly built content
// is destroyed and the caller gets nothing of it.
Content LoadContentFromText(const ContentTexts& texts) {
  Content content;
  ContentBuilder builder(content);
  FileStep("effects.json", [&] { builder.Effects(ParseFile("effects.json", texts.effects)); });
  FileStep("cards.json", [&] { builder.Cards(ParseFile("cards.json", texts.cards)); });
  FileStep("enemies.json", [&] { builder.Enemies(ParseFile("enemies.json", texts.enemies)); });
  FileStep("heroes.json", [&] { builder.Heroes(ParseFile("heroes.json", texts.heroes)); });
  FileStep("stories.json", [&] { builder.Stories(ParseFile("stories.json", texts.stories)); });
  // Language files are parsed in steps of their own before the localization step, so that a syntax
  // error is charged to the language file that has it.
  std::map<std::string, json> languages;
  for (const auto& [code, text] : texts.languages)
    FileStep(LanguageFileName(code), [&] { languages.emplace(code, ParseFile(LanguageFileName(code), text)); });
  FileStep("localization.json", [&] { builder.Localization(ParseFile("localization.json", texts.localization), languages); });
  FileStep("specials.json", [&] { builder.Specials(texts.specials); });
  // Map ids are compared across files here, because LoadMap is given one file at a time. FindMap
  // and the stories' level lists go by these ids.
  std::set<std::string> mapIds;
  for (const MapText& text : texts.maps) {
    FileStep(text.file, [&] {
      auto map = LoadMap(text, content);
      if (!mapIds.insert(map->id).second) throw ContentError(text.file, "", "", "another map has the id \"" + map->id + "\"");
      content.maps_.push_back(std::move(map));
    });
  }
  // The story check waits for the last map. An unexpected exception in it is charged to
  // stories.json, where the references stand.
  FileStep("stories.json", [&] { CheckStoryMaps(content); });
  return content;
}

namespace {
std::string ReadFile(const std::string& dir, const std::string& name) {
  const std::string path = dir + "/" + name;
  // A regular file of at most kContentFileMaxBytes: a pipe, a device or a huge file is refused
  // at once instead of hanging or exhausting memory.
  auto text = engine::ReadRegularFile(path, kContentFileMaxBytes);
  // Reports the name within the content folder and not the full path, so a failed read and a
  // failed parse of one file carry the same label.
  if (!text) throw ContentError(name, "", "", text.error());
  return std::move(*text);
}
}  // namespace

// Serves as the path below the content folder and as the label in errors; code "de" gives the
// language folder, a slash and "de.json".
std::string LanguageFileName(std::string_view code) {
  return std::string(kLanguageFolder) + "/" + std::string(code) + ".json";
}

ContentTexts ReadContentTexts(const std::string& dir) {
  ContentTexts texts;
  texts.heroes = ReadFile(dir, "heroes.json");
  texts.cards = ReadFile(dir, "cards.json");
  texts.enemies = ReadFile(dir, "enemies.json");
  texts.effects = ReadFile(dir, "effects.json");
  texts.stories = ReadFile(dir, "stories.json");
  texts.localization = ReadFile(dir, "localization.json");
  // A content folder without specials.json has no hero specials.
  std::error_code absent;
  // The other files are required and fail in ReadFile when absent; this one is looked for first.
  // When it is not there the text stays empty and goes to the loader like that.
  if (std::filesystem::exists(dir + "/specials.json", absent)) texts.specials = ReadFile(dir, "specials.json");
  FileStep("maps/", [&] { texts.maps = ReadMapFiles(dir); });
  // English and Russian have no file of their own, as their texts stand in localization.json. The
  // codes become the keys by which Localization finds each language again.
  for (const std::string_view code : LANGUAGE_CODES)
    if (code != "en" && code != "ru") texts.languages.emplace(code, ReadFile(dir, LanguageFileName(code)));
  return texts;
}

Content LoadContent(const std::string& dir) { return LoadContentFromText(ReadContentTexts(dir)); }

}  // namespace game
