// The templates of the heroes' specials, built in code: the default card laid each hero turn is
// the Sharper's combination card or the Enchantress's spell book when the content says so, and
// an ordinary default card otherwise.
#pragma once

#include <memory>

#include "engine/core/Prefab.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class Animator;
class ILocalization;
class Node;
}  // namespace engine

namespace game {

struct AssetCombinationCard;
struct MapEnvironment;
struct CardTemplate;

// The hero's default card: a combination card, the spell book or a plain card (named
// "_DefaultCard" so the card rules know it).
engine::Prefab MakeDefaultCardPrefab(const BattleEnv& env, const CardTemplate& pattern);

// The combination card: the card's activation, four cells with hints, the cast button and the
// descriptions of every tier.
engine::Prefab MakeCombinationCardPrefab(const BattleEnv& env, const CardTemplate& pattern,
                                         const AssetCombinationCard& authored);

// The spell book laid in place of the default card: its page of six spells, four slots, the slot
// window and the throw control (the page moves onto the card row's last page).
engine::Prefab MakeSpellBookPrefab(const BattleEnv& env);

// The episode modifier of the run (a "Modifier" node with the three heroes' rule components under
// it) for the chosen hero and episode; env.modifier is pointed at it.
class Modifier;
Modifier* BuildEpisodeModifier(engine::Node& parent, const std::shared_ptr<BattleEnvironment>& env);

// A food room of a coin map: the Knight's coin (its marker and the component that pays it).
void DressCoinRoom(engine::Node& roomObject, const std::shared_ptr<MapEnvironment>& env);

// The spell chest window (hidden) under `parent`: the new spell, the six die values to set it on,
// SET / REPLACE and skip. `blackout` is the scene's quick fade.
class SpellBookChest;
struct GameRecords;
SpellBookChest* BuildSpellBookChest(engine::Node& parent, GameRecords& records, const engine::ILocalization& localization,
                                    engine::Animator* blackout);

// The Enchantress's inventory window: her spell book's six spells (a tap opens a spell's
// description) and the close control. Copies are named "SpellBookView(Clone)".
engine::Prefab MakeSpellBookViewTemplate(const BattleEnv& env);

}  // namespace game
