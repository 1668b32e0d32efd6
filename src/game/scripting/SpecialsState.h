// The heroes' specials in the state dump: "combination" (the Sharper's card: its cells, what they
// hold and need, the pattern's spells and the offer) and "spellbook" (the Enchantress's six spells,
// her slots and which are improved). Each reads null while its special is not on the table.
#pragma once

namespace engine {
class Runtime;
}

namespace game::scripting {

class StateProviders;

void RegisterSpecialsState(StateProviders& providers, const engine::Runtime& runtime);

}  // namespace game::scripting
