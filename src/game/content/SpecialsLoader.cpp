/*
 * Turns the text of specials.json into an AssetSpecials holding the combination card, the spell
 * book and the heroes' episode modifiers. LoadSpecials parses the text and passes each section
 * that is present to its own reader. The readers look names up in the Content, so its cards,
 * default cards and heroes must be loaded first, and they check spell and operation names against
 * the vocabulary functions. A Record travels with the checks, so the first fault ends the load
 * with a ContentError naming the section and the field.
 */
#include "game/content/SpecialsLoader.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>

#include <nlohmann/json.hpp>

#include "game/content/ContentLoader.h"
#include "game/content/SpecialsVocabulary.h"

namespace game {

using nlohmann::json;

namespace {

constexpr const char* kFile = "specials.json";
// The shortest cardForLevel list accepted. These lists have no upper limit, unlike the startCard
// lists of 1 to 6 entries.
constexpr int kMinLevelChoices = 7;
// The shortest startHealth_Episode_3 list accepted, one entry longer than the minimum for the card
// choices.
constexpr int kMinLevelTable = 8;

// One record of the file: every failure names it and the field.
struct Record {
  // For example modifier "Knight"; empty for the fields at the top of the file.
  std::string name;
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(kFile, name, field, problem);
  }
};

// Calls can be nested to build a full path, such as "episodes[1].OnStartGame[0]".
std::string At(const std::string& field, std::size_t index) { return field + "[" + std::to_string(index) + "]"; }

// `where` is the path of a nested object and is put before the key: an unknown key "x" in the
// second episode is reported as "episodes[1].x", and at the top of a record just as "x". A known
// key holding null passes here and is later treated as absent by Find.
const json& Object(const Record& record, const json& value, std::initializer_list<const char*> allowed,
                   const std::string& where = {}) {
  if (!value.is_object()) record.Fail(where, "must be a JSON object");
  for (const auto& [key, unused] : value.items())
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      record.Fail(where.empty() ? key : where + "." + key, "unknown field");
  return value;
}

// Makes null and a missing key the same, so a section or an optional field can be turned off by
// writing null. The pointer refers into `object` and lives no longer than the document.
const json* Find(const json& object, const char* field) {
  const auto it = object.find(field);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

const json& Require(const Record& record, const json& object, const char* field) {
  const json* value = Find(object, field);
  if (!value) record.Fail(field, "missing");
  return *value;
}

// Checks the form only; whether the name exists is for the caller to look up.
std::string Name(const Record& record, const json& object, const char* field) {
  const json& value = Require(record, object, field);
  if (!value.is_string() || value.get<std::string>().empty()) record.Fail(field, "must be a name");
  return value.get<std::string>();
}

// Takes the finished path as its field, since the list may lie deep inside a record.
const json& List(const Record& record, const json& value, const std::string& field) {
  if (!value.is_array()) record.Fail(field, "must be a list");
  return value;
}

// The exact size matters because callers use an entry's index to write into arrays of fixed size.
const json& ListOfSize(const Record& record, const json& object, const char* field, std::size_t size) {
  const json& value = List(record, Require(record, object, field), field);
  if (value.size() != size)
    record.Fail(field, "needs exactly " + std::to_string(size) + " entries, has " + std::to_string(value.size()));
  return value;
}

// A hero card by name (null allowed where `mayBeEmpty`).
const AssetItem* HeroCard(const Record& record, const Content& content, const json& value, const std::string& field,
                          bool mayBeEmpty) {
  // Where null is allowed it becomes a null pointer, so users of such lists must expect one.
  // Elsewhere it falls through to the string test and fails.
  if (value.is_null() && mayBeEmpty) return nullptr;
  if (!value.is_string()) record.Fail(field, mayBeEmpty ? "must be a card name or null" : "must be a card name");
  const std::string name = value.get<std::string>();
  const AssetItem* card = content.FindCard(name);
  if (!card) record.Fail(field, "no card \"" + name + "\" in cards.json");
  // The name was found, but the record is the null item or an enemy's card, so the message differs
  // from that for an unknown name.
  if (card->IsNullItem() || !card->isHeroCard()) record.Fail(field, "\"" + name + "\" is not a hero card");
  return card;
}

// A missing field gives an empty list and no fault; Modifier decides afterwards whether the data
// was needed. A list that is present must have between minEntries and maxEntries entries.
std::vector<const AssetItem*> HeroCards(const Record& record, const Content& content, const json& object,
                                        const char* field, std::size_t minEntries, std::size_t maxEntries) {
  std::vector<const AssetItem*> cards;
  const json* value = Find(object, field);
  if (!value) return cards;
  const json& list = List(record, *value, field);
  // SIZE_MAX stands for no upper limit and is left out of the message: 5 entries against a minimum
  // of 7 give "needs at least 7 entries, has 5", while an empty list against 1 to 6 gives "needs 1
  // to 6 entries, has 0".
  if (list.size() < minEntries || list.size() > maxEntries)
    record.Fail(field, maxEntries == SIZE_MAX ? "needs at least " + std::to_string(minEntries) + " entries, has " +
                                                    std::to_string(list.size())
                                              : "needs " + std::to_string(minEntries) + " to " +
                                                    std::to_string(maxEntries) + " entries, has " +
                                                    std::to_string(list.size()));
  // Null entries are kept as null pointers, so each card stays at the index it has in the file.
  for (std::size_t i = 0; i < list.size(); ++i) cards.push_back(HeroCard(record, content, list[i], At(field, i), true));
  return cards;
}

AssetCombinationCard CombinationCard(const json& value, const Content& content) {
  const Record record{"combination card"};
  Object(record, value, {"defaultCard", "oddValues", "evenValues", "spells_1", "spells_2", "spells_3"});
  AssetCombinationCard card;
  card.defaultCard = Name(record, value, "defaultCard");
  // Only the name is stored in the card; the look-up just proves that it exists.
  if (!content.FindDefaultCard(card.defaultCard))
    record.Fail("defaultCard", "no default card \"" + card.defaultCard + "\" in cards.json");
  // Parity is 1 for the odd list and 0 for the even one, the remainder each value must leave when
  // divided by 2.
  const auto values = [&](const char* field, std::array<int, 3>& out, int parity) {
    const json& list = ListOfSize(record, value, field, out.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = At(field, i);
      if (!list[i].is_number_integer()) record.Fail(where, "must be a die value");
      const long long v = list[i].get<long long>();
      // Comes before the parity test, which relies on a positive value: in C++ the remainder of a
      // negative odd number is -1, not 1.
      if (v < 1 || v > 6) record.Fail(where, "must be a die value between 1 and 6, got " + std::to_string(v));
      // A 4 as the second odd value leaves 0 instead of 1, so "oddValues[1]" fails with "4 is not
      // odd".
      if (v % 2 != parity) record.Fail(where, std::to_string(v) + (parity ? " is not odd" : " is not even"));
      out[i] = static_cast<int>(v);
    }
  };
  values("oddValues", card.oddValues, 1);
  values("evenValues", card.evenValues, 0);
  // Takes the needed number of names from the array it fills, so the count follows the type of
  // spells_1 to spells_3.
  const auto spells = [&](const char* field, auto& out) {
    const json& list = ListOfSize(record, value, field, out.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = At(field, i);
      if (!list[i].is_string()) record.Fail(where, "must be a spell action name");
      out[i] = list[i].get<std::string>();
      // The name is stored before it is checked, which does no harm: a failure throws and the
      // half-filled card is dropped.
      if (!IsCombinationSpell(out[i])) record.Fail(where, "unknown spell action \"" + out[i] + "\"");
    }
  };
  spells("spells_1", card.spells_1);
  spells("spells_2", card.spells_2);
  spells("spells_3", card.spells_3);
  return card;
}

AssetSpellBook SpellBook(const json& value, const Content& content) {
  const Record record{"spell book"};
  Object(record, value, {"hero", "defaultCard"});
  AssetSpellBook book;
  book.hero = Name(record, value, "hero");
  const AssetHeroes* hero = content.FindHero(book.hero);
  if (!hero) record.Fail("hero", "no hero \"" + book.hero + "\" in heroes.json");
  book.defaultCard = Name(record, value, "defaultCard");
  // Tested before the comparison with the hero's own card, so a misspelt name gets the message
  // that it does not exist.
  if (!content.FindDefaultCard(book.defaultCard))
    record.Fail("defaultCard", "no default card \"" + book.defaultCard + "\" in cards.json");
  // The default card is stated both here and in heroes.json, and the two must agree. A hero with
  // no default card fails as well.
  if (!hero->DefaultCard() || hero->DefaultCard()->name != book.defaultCard)
    record.Fail("defaultCard", "\"" + book.hero + "\" has another default card in heroes.json");
  return book;
}

// Reads one hook list of one episode and appends its operation names to `out` in file order. A
// missing or null list leaves `out` as it was.
void HookList(const Record& record, const std::string& hero, const json& episode, HookMoment moment,
              const std::string& where, std::vector<std::string>& out) {
  // The copy gives Find a null-terminated name to look up.
  const std::string listName(HookListName(moment));
  const json* value = Find(episode, listName.c_str());
  if (!value) return;
  const std::string field = where + "." + listName;
  const json& list = List(record, *value, field);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = At(field, i);
    if (!list[i].is_string()) record.Fail(at, "must be an operation name");
    const std::string name = list[i].get<std::string>();
    // The look-up depends on the hero, so a name known for one hero can fail for another; the
    // message below tells that case from a plain misspelling.
    const ModifierOperation* op = FindModifierOperation(hero, name);
    if (!op)
      record.Fail(at, IsAnyHerosOperation(name) ? "\"" + name + "\" is another hero's operation"
                                                : "unknown operation \"" + name + "\"");
    // `hooks` is a set of bits, one for each moment the operation may run at, so an operation with
    // several bits is accepted in several lists.
    if ((op->hooks & moment) == 0) record.Fail(at, "\"" + name + "\" does not belong in " + listName);
    out.push_back(name);
  }
}

// Like HeroCards, gives an empty list for a missing field and leaves it to Modifier to say whether
// that is a fault.
std::vector<int> PositiveInts(const Record& record, const json& object, const char* field) {
  std::vector<int> values;
  const json* value = Find(object, field);
  if (!value) return values;
  const json& list = List(record, *value, field);
  if (list.size() < static_cast<std::size_t>(kMinLevelTable))
    record.Fail(field, "needs at least " + std::to_string(kMinLevelTable) + " entries, has " + std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The type is tested first, then the range on the wide value, so get<int> below cannot cut a
    // number short. 2147483647 is the largest accepted.
    if (!list[i].is_number_integer() || list[i].get<long long>() < 1 || list[i].get<long long>() > INT32_MAX)
      record.Fail(At(field, i), "must be a positive integer");
    values.push_back(list[i].get<int>());
  }
  return values;
}

// Searches all four hook lists of every episode. A new hook list must be added here too, or
// operations named only in it would escape the check for their data.
bool Lists(const AssetHeroModifier& modifier, std::string_view operation) {
  for (const auto& episode : modifier.episodes)
    for (const auto* list : {&episode.OnStartGame, &episode.OnStartBattle, &episode.OnStartTurnBattle,
                             &episode.OnStartSpawnDice})
      if (std::find(list->begin(), list->end(), operation) != list->end()) return true;
  return false;
}

// The checks run in a fixed order: the hero, the fields allowed for that hero, the episodes, the
// data lists, and last whether the listed operations have their data.
AssetHeroModifier Modifier(const json& value, std::size_t index, const Content& content) {
  std::string hero;
  // The hero is read ahead of the other checks because it labels the record and decides the
  // allowed fields. An entry that is not an object leaves it empty and so fails as a missing hero.
  if (value.is_object())
    if (const json* h = Find(value, "hero"); h && h->is_string()) hero = h->get<std::string>();
  // The index counts from 0, so the third entry without a hero is "modifier 2".
  const Record record{hero.empty() ? "modifier " + std::to_string(index) : "modifier \"" + hero + "\""};
  if (hero.empty()) record.Fail("hero", "missing");
  if (!content.FindHero(hero)) record.Fail("hero", "no hero \"" + hero + "\" in heroes.json");
  // The card and health tables are accepted only for the Knight and the card pool only for the
  // Enchantress; for another hero they are unknown fields.
  if (hero == "Knight")
    Object(record, value, {"hero", "episodes", "startCard_Episode_2", "startCard_Episode_3", "startCard_Episode_6",
                           "cardForLevel_option1_Episode2", "cardForLevel_option2_Episode2",
                           "cardForLevel_option1_Episode3", "cardForLevel_option2_Episode3", "startHealth_Episode_3"});
  else if (hero == "Enchantress")
    Object(record, value, {"hero", "episodes", "AllCardsEnchantress"});
  else
    Object(record, value, {"hero", "episodes"});

  AssetHeroModifier modifier;
  modifier.hero = hero;
  // Every episode needs its entry, even one without hooks, which is written as an empty object.
  const json& episodes = ListOfSize(record, value, "episodes", kModifierEpisodes);
  for (std::size_t e = 0; e < episodes.size(); ++e) {
    const std::string where = At("episodes", e);
    Object(record, episodes[e], {"OnStartGame", "OnStartBattle", "OnStartTurnBattle", "OnStartSpawnDice"}, where);
    AssetHookLists& lists = modifier.episodes[e];
    // HookList takes the key from the moment, so the names HookListName gives must be among the
    // fields allowed just above.
    HookList(record, hero, episodes[e], kHookStartGame, where, lists.OnStartGame);
    HookList(record, hero, episodes[e], kHookStartBattle, where, lists.OnStartBattle);
    HookList(record, hero, episodes[e], kHookStartTurnBattle, where, lists.OnStartTurnBattle);
    HookList(record, hero, episodes[e], kHookStartSpawnDice, where, lists.OnStartSpawnDice);
  }
  // These reads run for every hero. Where the field is not allowed, the check above has already
  // refused it, so here it can only be absent and the list stays empty.
  modifier.startCard_Episode_2 = HeroCards(record, content, value, "startCard_Episode_2", 1, 6);
  modifier.startCard_Episode_3 = HeroCards(record, content, value, "startCard_Episode_3", 1, 6);
  modifier.startCard_Episode_6 = HeroCards(record, content, value, "startCard_Episode_6", 1, 6);
  modifier.cardForLevel_option1_Episode2 = HeroCards(record, content, value, "cardForLevel_option1_Episode2", kMinLevelChoices, SIZE_MAX);
  modifier.cardForLevel_option2_Episode2 = HeroCards(record, content, value, "cardForLevel_option2_Episode2", kMinLevelChoices, SIZE_MAX);
  modifier.cardForLevel_option1_Episode3 = HeroCards(record, content, value, "cardForLevel_option1_Episode3", kMinLevelChoices, SIZE_MAX);
  modifier.cardForLevel_option2_Episode3 = HeroCards(record, content, value, "cardForLevel_option2_Episode3", kMinLevelChoices, SIZE_MAX);
  modifier.startHealth_Episode_3 = PositiveInts(record, value, "startHealth_Episode_3");
  // Unlike the lists above, null entries are refused. An empty list passes here, but fails below
  // if "SetNewSpell" is listed.
  if (const json* pool = Find(value, "AllCardsEnchantress")) {
    const json& list = List(record, *pool, "AllCardsEnchantress");
    for (std::size_t i = 0; i < list.size(); ++i)
      modifier.AllCardsEnchantress.push_back(HeroCard(record, content, list[i], At("AllCardsEnchantress", i), false));
  }

  // An operation listed in a hook needs the data it works with.
  const auto needs = [&](const char* operation, bool present, const char* field) {
    // Works in one direction only: an operation without its data is a fault, while data that no
    // operation uses is accepted.
    if (Lists(modifier, operation) && !present) record.Fail(field, std::string("missing: ") + operation + " needs it");
  };
  // Operation names are compared letter by letter, and their patterns differ ("_episode2" here,
  // "_Episode_3" next). A misspelling in these calls would make Lists return false and turn the
  // check off without a message.
  needs("SetStartCard_episode2", !modifier.startCard_Episode_2.empty(), "startCard_Episode_2");
  needs("SetStartCard_Episode_3", !modifier.startCard_Episode_3.empty(), "startCard_Episode_3");
  needs("SetStartCard_Episode_6", !modifier.startCard_Episode_6.empty(), "startCard_Episode_6");
  // This operation works with both options, so each list is checked by a call of its own and
  // reported under its own field.
  needs("SetCardForLevels_Episode_2", !modifier.cardForLevel_option1_Episode2.empty(), "cardForLevel_option1_Episode2");
  needs("SetCardForLevels_Episode_2", !modifier.cardForLevel_option2_Episode2.empty(), "cardForLevel_option2_Episode2");
  needs("SetCardForLevels_Episode_3", !modifier.cardForLevel_option1_Episode3.empty(), "cardForLevel_option1_Episode3");
  needs("SetCardForLevels_Episode_3", !modifier.cardForLevel_option2_Episode3.empty(), "cardForLevel_option2_Episode3");
  needs("SetHealth_Episode_3", !modifier.startHealth_Episode_3.empty(), "startHealth_Episode_3");
  needs("SetNewSpell", !modifier.AllCardsEnchantress.empty(), "AllCardsEnchantress");
  return modifier;
}

}  // namespace

std::unique_ptr<AssetSpecials> LoadSpecials(const std::string& text, const Content& content) {
  auto specials = std::make_unique<AssetSpecials>();
  // Returns before the parser, which would reject empty text as invalid JSON. The result then
  // holds no sections.
  if (text.empty()) return specials;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // Turns the parser's exception into the one error type that callers expect; record and field
    // stay empty because no part of the document is known yet.
    throw ContentError(kFile, "", "", std::string("not valid JSON: ") + e.what());
  }
  const Record top{""};
  Object(top, doc, {"combinationCard", "spellBook", "modifiers"});
  // A missing or null section leaves its member as AssetSpecials created it.
  if (const json* card = Find(doc, "combinationCard")) specials->combinationCard = CombinationCard(*card, content);
  if (const json* book = Find(doc, "spellBook")) specials->spellBook = SpellBook(*book, content);
  if (const json* modifiers = Find(doc, "modifiers")) {
    const json& list = List(top, *modifiers, "modifiers");
    // Allows one modifier for each hero. The test runs after the entry has been read, so a fault
    // inside a repeated entry is reported before the repetition.
    std::set<std::string> heroes;
    for (std::size_t i = 0; i < list.size(); ++i) {
      AssetHeroModifier modifier = Modifier(list[i], i, content);
      if (!heroes.insert(modifier.hero).second)
        Record{"modifier \"" + modifier.hero + "\""}.Fail("hero", "the hero already has a modifier");
      // Moving the modifier leaves its card pointers valid, since they point at the Content's
      // records and not into the modifier.
      specials->modifiers.push_back(std::move(modifier));
    }
  }
  return specials;
}

}  // namespace game
