// The names content/specials.json may use: the combination card's spell actions and each hero
// modifier's operations with the hook lists they belong in. The loader checks the file against
// these tables and the specials bind their handlers to the same names (a test keeps both equal).
#pragma once

#include <span>
#include <string_view>

namespace game {

// The four hook moments of an episode modifier, as bits.
enum HookMoment : unsigned {
  kHookStartGame = 1u << 0,        // OnStartGame: run start
  kHookStartBattle = 1u << 1,      // OnStartBattle: battle start, before the enemy's HP is read
  kHookStartTurnBattle = 1u << 2,  // OnStartTurnBattle: each hero turn
  kHookStartSpawnDice = 1u << 3,   // OnStartSpawnDice: replaces the hero's roll
};

struct ModifierOperation {
  std::string_view hero;       // the hero whose modifier component has the operation
  std::string_view name;
  unsigned hooks;              // the hook lists it may be listed in
};

std::span<const std::string_view> CombinationSpellNames();
bool IsCombinationSpell(std::string_view name);

std::span<const ModifierOperation> ModifierOperations();
// The operation of that hero, or null.
const ModifierOperation* FindModifierOperation(std::string_view hero, std::string_view name);
// True when some hero has an operation of that name (for the "another hero's operation" error).
bool IsAnyHerosOperation(std::string_view name);
std::string_view HookListName(HookMoment moment);

}  // namespace game
