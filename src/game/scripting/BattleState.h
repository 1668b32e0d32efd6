// The battle table's part of the state dump: the dice in the pool, the cards on the table and
// the half-turn counter, read from the battle's components wherever they are in the tree.
#pragma once

namespace engine {
class Runtime;
}

namespace game::scripting {

class StateProviders;

// Registers "dice", "cards" and "step"; outside a battle they read as empty (and step as null).
void RegisterBattleState(StateProviders& providers, const engine::Runtime& runtime);

}  // namespace game::scripting
