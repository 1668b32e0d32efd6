// The battle's templates built in code: one die per face value, and one card per battle
// template (face, slot with its rule shown, name, uses left, countdown). Building a card
// template binds its actions, so a card with a bad action list fails here, naming the card.
#pragma once

#include <array>
#include <string>

#include "engine/core/Prefab.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class ILocalization;
}

namespace game {

struct CardTemplate;

engine::Prefab MakeDiePrefab(const BattleEnv& env, int value);
std::array<engine::Prefab, 6> MakeDicePrefabs(const BattleEnv& env);

// isHero: which side's card (hero cards fly up when played, enemy cards down); sizeIcon 2 makes
// an enemy card as tall as its column. prefabName: "_DefaultCard" for the default card. icon:
// the card's picture shown above its slot where the card has room ("" for none).
engine::Prefab MakeCardPrefab(const BattleEnv& env, const CardTemplate& pattern, bool isHero, int sizeIcon,
                              std::string prefabName, std::string icon = {});

// The smallest text on a card, in canvas units: readable on a 360 x 640 screen (8 pixels).
inline constexpr float kMinimumCardFont = 24.f;

// What a hero card shows under its name: its description without the dice it takes (the slot's
// plaque says that), cut at a space to three short lines. Empty when the card has none.
std::string RulesLine(const engine::ILocalization& localization, const std::string& cardName);

// "any", "even", "odd", "2-5", "4-6 even": what the slot takes, as the card shows it; the words
// from the terms "Battle/Slot any", "Battle/Slot even" and "Battle/Slot odd" when a table is given.
std::string SlotRuleText(const CardTemplate& pattern, const engine::ILocalization* localization = nullptr);


}  // namespace game
