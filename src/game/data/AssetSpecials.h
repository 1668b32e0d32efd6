// The heroes' specials as authored (content/specials.json): the Sharper's combination card (its
// value sets and which spell action each tier's entry calls), the Enchantress's spell book, and
// every hero's episode modifier (the four hook lists per episode and the hero's rule data).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/AssetItem.h"
#include "game/data/CardTemplate.h"
#include "game/data/NonCopyable.h"

namespace game {

inline constexpr int kCombinationCells = 4;
inline constexpr int kSpellValues = 6;  // one spell per die value 1 to 6
inline constexpr int kSpellSlots = 4;
inline constexpr int kModifierEpisodes = 6;

struct AssetCombinationCard {
  // The default card (cards.json "defaultCards") that the battle lays as a combination card.
  std::string defaultCard;
  // The two value sets the pattern table draws needed values from (index in [0, 3)).
  std::array<int, 3> oddValues{1, 3, 5};
  std::array<int, 3> evenValues{2, 4, 6};
  // The spell action each entry calls: tier 1 has 4 entries, tiers 2 and 3 have 3.
  std::array<std::string, 4> spells_1;
  std::array<std::string, 3> spells_2;
  std::array<std::string, 3> spells_3;
};

struct AssetSpellBook {
  std::string hero;         // the hero who fights with the book ("Enchantress")
  std::string defaultCard;  // the hero's default card, which the battle lays as the book
};

// The four hook lists of one episode: names of the hero modifier's operations, in order.
struct AssetHookLists {
  std::vector<std::string> OnStartGame;        // run start, after the start cards are placed
  std::vector<std::string> OnStartBattle;      // battle start, before the enemy's HP is read
  std::vector<std::string> OnStartTurnBattle;  // each hero turn, the first included
  std::vector<std::string> OnStartSpawnDice;   // replaces the hero's roll when not empty
};

struct AssetHeroModifier {
  std::string hero;  // "Knight", "Sharper" or "Enchantress"
  std::array<AssetHookLists, kModifierEpisodes> episodes;  // index = episode - 1
  // The Knight's rule data (empty for the other heroes). Start card lists hold one entry per
  // table place they write (null: "Null_Item").
  std::vector<const AssetItem*> startCard_Episode_2, startCard_Episode_3, startCard_Episode_6;
  std::vector<const AssetItem*> cardForLevel_option1_Episode2, cardForLevel_option2_Episode2;
  std::vector<const AssetItem*> cardForLevel_option1_Episode3, cardForLevel_option2_Episode3;
  std::vector<int> startHealth_Episode_3;
  // The Enchantress's pool of possible spells (SetNewSpell).
  std::vector<const AssetItem*> AllCardsEnchantress;
};

class AssetSpecials : private NonCopyable {
 public:
  std::optional<AssetCombinationCard> combinationCard;
  std::optional<AssetSpellBook> spellBook;
  std::vector<AssetHeroModifier> modifiers;

  const AssetHeroModifier* FindModifier(std::string_view hero) const {
    for (const auto& m : modifiers)
      if (m.hero == hero) return &m;
    return nullptr;
  }
  bool IsCombinationCard(const CardTemplate* pattern) const {
    return pattern && combinationCard && pattern->name == combinationCard->defaultCard;
  }
  bool IsSpellBookHero(std::string_view hero) const { return spellBook && spellBook->hero == hero; }
};

}  // namespace game
