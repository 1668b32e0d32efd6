/*
 * Holds the fixed table of names that card templates may list, with the role and argument kind of
 * each, and answers lookups in it. The content loader looks a name up, then uses the entry's role
 * to refuse it in the wrong list and its argument kind to parse the text in brackets. The table is
 * a compile-time constant, so it needs no set-up and is not changed while the game runs.
 */
#include "game/content/CardVocabulary.h"

#include <array>

namespace game {

namespace {

using enum ArgumentKind;
using enum ListenerRole;
// Marks an entry without an argument; the loader then expects zero argument texts.
constexpr std::optional<ArgumentKind> kNone = std::nullopt;

// "side" arguments are true for the hero's side.
constexpr std::array kVocabulary = {
    VocabularyEntry{"Start_AllEvents", Dispatch, kNone},
    VocabularyEntry{"Start_OneEvent", Dispatch, Bool},  // true: EventCard, false: EffectEvent
    VocabularyEntry{"Start_Parity", Dispatch, kNone},
    VocabularyEntry{"FixedStart_Events", Dispatch, Int},
    VocabularyEntry{"Start_Counter", Dispatch, kNone},

    VocabularyEntry{"DiceFixed", Action, Int},
    VocabularyEntry{"DiceyAdditional", Action, Int},
    VocabularyEntry{"DiceFlip", Action, kNone},
    VocabularyEntry{"DiceyDemage", Action, Bool},  // true: the hero attacks the enemy
    VocabularyEntry{"EffectRectoreHealth", Action, Bool},
    VocabularyEntry{"EffectReduceHealth", Action, kNone},
    VocabularyEntry{"EffectDamageLowHp", Action, kNone},
    VocabularyEntry{"EffectStealMoney", Action, kNone},
    VocabularyEntry{"EffectDefense", Action, Bool},
    VocabularyEntry{"EffectWeaken", Action, Bool},
    VocabularyEntry{"EffectFire", Action, Bool},
    VocabularyEntry{"EffectPoison", Action, Bool},
    VocabularyEntry{"EffectBlind", Action, Bool},
    VocabularyEntry{"EffectFreeze", Action, Bool},
    VocabularyEntry{"EffectThorn", Action, Bool},
    VocabularyEntry{"EffectShock", Action, Bool},
    VocabularyEntry{"EffectLock", Action, Bool},
    VocabularyEntry{"EffectDodges", Action, Bool},
    VocabularyEntry{"EventFixedSpawnDice", Action, Bool},
    VocabularyEntry{"DiceyRandomReturn", Action, Int},
    VocabularyEntry{"DiceyFixedReturn", Action, Bool},
    VocabularyEntry{"DiceyLowerReturn", Action, Bool},
    VocabularyEntry{"DiceyDublicate", Action, Bool},
    VocabularyEntry{"DiceyPlusOneAndReturn", Action, Bool},
    VocabularyEntry{"DiceMinusOneAndReturn", Action, Bool},
    VocabularyEntry{"DiceCut", Action, kNone},
    VocabularyEntry{"DiceClear", Action, kNone},
    VocabularyEntry{"DestroyCard", Action, Float},  // delay in seconds
    VocabularyEntry{"LookThorn", Action, Bool},
};

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const VocabularyEntry> CardVocabulary() { return kVocabulary; }

// Compares the exact spelling, case included. Content must therefore use the names just as the
// table has them, such as "DiceyDemage"; changing one here makes the cards that list it fail to
// load.
const VocabularyEntry* FindVocabularyEntry(std::string_view name) {
  for (const auto& entry : kVocabulary)
    if (entry.name == name) return &entry;
  return nullptr;
}

// The words complete an error sentence: "DiceFixed" takes an integer, got "x".
std::string_view ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    case Int: return "an integer";
    case Bool: return "true or false";
    case Float: return "a number";
  }
  // Reached only by a value outside the enum; it keeps the function returning on all paths.
  return "?";
}

}  // namespace game
