/*
 * Keeps two constant tables, the combination spell names and the hero operations with their hook
 * masks, and answers lookups by scanning them from the front. Matching is exact and
 * case-sensitive, so "SetStartCard_episode2" is found but "SetStartCard_Episode2" is not. The
 * spans, views and pointers handed out refer to static storage, so callers may keep them for the
 * whole run.
 */
#include "game/content/SpecialsVocabulary.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// The size is written out (4 + 3 + 3 names) and must follow the list: one name too few would leave
// an empty view at the end, which an empty name would then match.
constexpr std::array<std::string_view, 10> kCombinationSpells = {
    "Combination_1_Spell_1", "Combination_1_Spell_2", "Combination_1_Spell_3", "Combination_1_Spell_4",
    "Combination_2_Spell_1", "Combination_2_Spell_2", "Combination_2_Spell_3",
    "Combination_3_Spell_1", "Combination_3_Spell_2", "Combination_3_Spell_3",
};

// Short names for the hook bits, so that a row can join them: kBattle | kTurn is 2 | 4 = 6 and
// allows both lists.
constexpr unsigned kRun = kHookStartGame;
constexpr unsigned kBattle = kHookStartBattle;
constexpr unsigned kTurn = kHookStartTurnBattle;
constexpr unsigned kSpawn = kHookStartSpawnDice;

// Run records (start cards, level tables, spells) change at the run start; an enemy's HP raise
// counts only before the battle reads it; the spawn operations replace the roll; the Sharper's
// limited cards watch the cards dealt at battle start.
constexpr std::array kOperations = {
    ModifierOperation{"Knight", "SetStartCard_episode2", kRun},
    ModifierOperation{"Knight", "SetCardForLevels_Episode_2", kRun},
    ModifierOperation{"Knight", "SetStartCard_Episode_3", kRun},
    ModifierOperation{"Knight", "SetHealth_Episode_3", kRun},
    ModifierOperation{"Knight", "SetCardForLevels_Episode_3", kRun},
    ModifierOperation{"Knight", "SetUpHpEnemy_Episode_5", kBattle},
    ModifierOperation{"Knight", "SetUpHpEnemy_Episode_6", kBattle},
    ModifierOperation{"Knight", "SetStartCard_Episode_6", kRun},
    ModifierOperation{"Knight", "SetEffectCurse", kBattle | kTurn},
    ModifierOperation{"Enchantress", "SetNewSpell", kRun | kBattle},
    ModifierOperation{"Enchantress", "SetStartSpawnDice", kSpawn},
    ModifierOperation{"Enchantress", "SetUpHpEnemy_Episode_5", kBattle},
    ModifierOperation{"Enchantress", "SetUpHpEnemy_Episode_6", kBattle},
    ModifierOperation{"Sharper", "SetStartSpawnDice", kSpawn},
    ModifierOperation{"Sharper", "SaveSystemCard", kBattle},
    ModifierOperation{"Sharper", "SetUpHpEnemy_Episode_5", kBattle},
    ModifierOperation{"Sharper", "SetUpHpEnemy_Episode_6", kBattle},
};

}  // namespace

std::span<const std::string_view> CombinationSpellNames() { return kCombinationSpells; }

bool IsCombinationSpell(std::string_view name) {
  return std::find(kCombinationSpells.begin(), kCombinationSpells.end(), name) != kCombinationSpells.end();
}

std::span<const ModifierOperation> ModifierOperations() { return kOperations; }

// Both keys must match because heroes share names: "SetUpHpEnemy_Episode_5" has a row for each of
// the three. "Sharper" with "SetNewSpell" gives null, although IsAnyHerosOperation finds that name
// under "Enchantress".
const ModifierOperation* FindModifierOperation(std::string_view hero, std::string_view name) {
  for (const auto& op : kOperations)
    if (op.hero == hero && op.name == name) return &op;
  return nullptr;
}

bool IsAnyHerosOperation(std::string_view name) {
  return std::any_of(kOperations.begin(), kOperations.end(), [&](const ModifierOperation& op) { return op.name == name; });
}

// Expects a single bit; a joined mask such as 6 matches no case and gives "?".
std::string_view HookListName(HookMoment moment) {
  switch (moment) {
    case kHookStartGame: return "OnStartGame";
    case kHookStartBattle: return "OnStartBattle";
    case kHookStartTurnBattle: return "OnStartTurnBattle";
    case kHookStartSpawnDice: return "OnStartSpawnDice";
  }
  return "?";
}

}  // namespace game
