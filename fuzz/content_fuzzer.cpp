// The content loader, every file kind, and the battle on what loads. Two kinds of input, by the
// first byte:
//   below 0x80: the byte picks which file the rest of the input replaces (byte mod 7: heroes,
//     cards, enemies, effects, stories, localization, a level map of maps/; the others are the
//     shipped ones): the loader meets any text;
//   from 0x80: the rest is a list of edits of the shipped heroes, cards and enemies (a record, a
//     field, a value near its range; an action of the vocabulary with an argument), so that most
//     inputs load and the battle meets card and number combinations no file holds yet.
// Loading never crashes or throws anything but a ContentError; content that loads plays a short
// bot battle (hero and enemy picked by the input), which must not crash, overflow or leave nodes
// behind.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "game/autoplay/Autoplay.h"
#include "game/content/CardVocabulary.h"
#include "game/content/ContentLoader.h"
#include "game/content/MapLoader.h"

namespace {

const game::ContentTexts& Shipped() {
  static const game::ContentTexts texts = game::ReadContentTexts(PIPS_CONTENT_DIR);
  return texts;
}

constexpr std::string game::ContentTexts::*kFiles[] = {
    &game::ContentTexts::heroes,  &game::ContentTexts::cards,   &game::ContentTexts::enemies,
    &game::ContentTexts::effects, &game::ContentTexts::stories, &game::ContentTexts::localization};

// Simulated seconds of the battle played on content that loads: long enough for a few turns.
constexpr double kBattleSeconds = 40.0;

using nlohmann::json;

// A number near the ranges content allows (content/README.md), and now and then far outside.
int NumberNear(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0: return in.ConsumeIntegralInRange<int>(-2, 8);
    case 1: return in.ConsumeIntegralInRange<int>(-100, 100);
    case 2: return in.ConsumeIntegralInRange<int>(9990, 10001);
    case 3: return in.ConsumeBool() ? INT32_MAX : INT32_MIN;
    default: return in.ConsumeIntegral<int>();
  }
}

// "Name(argument)" for an action or dispatch operation of the vocabulary.
std::string ActionText(FuzzedDataProvider& in, game::ListenerRole role) {
  std::vector<const game::VocabularyEntry*> entries;
  for (const auto& entry : game::CardVocabulary())
    if (entry.role == role) entries.push_back(&entry);
  const auto* entry = entries[in.ConsumeIntegralInRange<std::size_t>(0, entries.size() - 1)];
  std::string argument;
  if (entry->argument == game::ArgumentKind::Int) argument = std::to_string(NumberNear(in));
  if (entry->argument == game::ArgumentKind::Bool) argument = in.ConsumeBool() ? "true" : "false";
  if (entry->argument == game::ArgumentKind::Float) argument = std::to_string(in.ConsumeIntegralInRange<int>(0, 61));
  return std::string(entry->name) + "(" + argument + ")";
}

json& PickRecord(FuzzedDataProvider& in, json& list) {
  return list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)];
}

void EditHero(FuzzedDataProvider& in, json& heroes, const json& cards) {
  json& hero = PickRecord(in, heroes["heroes"]);
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: hero["hp"] = NumberNear(in); break;
    case 1: hero["numberDice"] = NumberNear(in); break;
    case 2: hero["levelHealth"][in.ConsumeIntegralInRange<std::size_t>(0, 7)] = NumberNear(in); break;
    default: {  // a card of the content on the hero's table
      json& start = hero["startCard"];
      const json& card = cards["cards"][in.ConsumeIntegralInRange<std::size_t>(0, cards["cards"].size() - 1)];
      if (start.size() < 6) start.push_back(card["name_en"]);
      else start[in.ConsumeIntegralInRange<std::size_t>(0, start.size() - 1)] = card["name_en"];
    }
  }
}

void EditEnemy(FuzzedDataProvider& in, json& enemies, const json& cards) {
  json& enemy = PickRecord(in, enemies["enemies"]);
  static const char* kFields[] = {"hp", "numberDicey", "money", "expirience", "lvl"};
  const int which = in.ConsumeIntegralInRange<int>(0, 5);
  if (which < 5) {
    enemy[kFields[which]] = NumberNear(in);
    return;
  }
  json& list = enemy["listCards"];
  const json& card = cards["cards"][in.ConsumeIntegralInRange<std::size_t>(0, cards["cards"].size() - 1)];
  if (list.size() < 4) list.push_back(card["name_en"]);
  else list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)] = card["name_en"];
}

void EditCard(FuzzedDataProvider& in, json& cards) {
  json& card = PickRecord(in, in.ConsumeBool() ? cards["cards"] : cards["defaultCards"]);
  if (!card.contains("template")) return;
  json& t = card["template"];
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: t["minDicey"] = NumberNear(in); break;
    case 1: t["maxDicey"] = NumberNear(in); break;
    case 2: t["CountLifeCard"] = NumberNear(in); break;
    case 3: t["MinWorthCard"] = NumberNear(in); break;
    case 4: t["typeCell"] = in.PickValueInArray({"All", "Even", "Odd"}); break;
    case 5: t["LimitationEvent"] = json::array({ActionText(in, game::ListenerRole::Dispatch)}); break;
    default: {  // an action put into, or replacing one of, the two action lists
      json& list = t[in.ConsumeBool() ? "EventCard" : "EffectEvent"];
      if (!list.is_array()) list = json::array();
      const std::string action = ActionText(in, game::ListenerRole::Action);
      if (list.empty() || (list.size() < 6 && in.ConsumeBool())) list.push_back(action);
      else list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)] = action;
    }
  }
  if (t.contains("LimitationEvent") && t["LimitationEvent"].dump().find("Start_Counter") != std::string::npos)
    t["counter"] = in.ConsumeIntegralInRange<int>(-1, 101);
  else
    t.erase("counter");
}

// The shipped heroes, cards and enemies with the input's edits.
void ApplyEdits(FuzzedDataProvider& in, game::ContentTexts& texts) {
  static const json kHeroes = json::parse(Shipped().heroes);
  static const json kCards = json::parse(Shipped().cards);
  static const json kEnemies = json::parse(Shipped().enemies);
  json heroes = kHeroes, cards = kCards, enemies = kEnemies;
  const int edits = in.ConsumeIntegralInRange<int>(1, 12);
  for (int e = 0; e < edits && in.remaining_bytes() > 0; ++e) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: EditHero(in, heroes, cards); break;
      case 1: EditEnemy(in, enemies, cards); break;
      default: EditCard(in, cards); break;
    }
  }
  texts.heroes = heroes.dump();
  texts.cards = cards.dump();
  texts.enemies = enemies.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  if (size < 1) return 0;
  const std::uint8_t selector = data[0];
  game::ContentTexts texts = Shipped();
  if (selector < 0x80) {
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (selector % 7 < 6)
      texts.*kFiles[selector % 7] = std::move(text);
    else if (!texts.maps.empty())  // a level map: the first of maps/, or a new one
      texts.maps[(selector / 7) % texts.maps.size()].text = std::move(text);
  } else {
    FuzzedDataProvider edits(data + 1, size - 1);
    ApplyEdits(edits, texts);
  }
  try {
    game::AutoplayRunner runner(texts);  // loads the content, then owns it for the battle
    const game::Content& content = runner.GameContent();
    const auto heroes = content.Heroes();
    const auto enemies = content.Enemies();
    if (heroes.empty() || enemies.empty()) return 0;
    const std::size_t nodes = runner.NodeCount();
    const std::uint64_t seed = size;
    const auto* hero = heroes[(selector / 6) % heroes.size()];
    const auto* enemy = enemies[(size + selector) % enemies.size()];
    const game::BattleOutcome outcome = runner.Play(hero->Name_en(), enemy->Name_En(), seed, kBattleSeconds);
    fuzz::Check(outcome.heroHp >= 0 && outcome.enemyHp >= 0, "health never below 0");
    fuzz::Check(outcome.seconds <= kBattleSeconds + 1.0, "the battle stops at its time limit");
    fuzz::Check(runner.NodeCount() == nodes, "a battle leaves no node behind");
  } catch (const game::ContentError&) {
    // Refused content: the loader's message, as at start-up.
  }
  // Anything else thrown escapes, and libFuzzer reports it as a crash.
  return 0;
}
