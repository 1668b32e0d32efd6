// Where everything of the battle window stands, in canvas units (1080 x 1920, origin at the
// centre, y up): the enemy at the top, the card table in the middle, the dice row below it and
// the End-of-turn button at the bottom right. Card places are in the card row's coordinates;
// the row rests at x = -840, so row x 840 is the middle of the screen.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace game::layout {

using engine::Vec2;

inline constexpr Vec2 kCanvas{1080.f, 1920.f};

// Hero table places in the row: six places left to right, the default card after them
// (x = 1100 with fewer than three cards, where places 2 and 3 then stand, else 1640).
inline constexpr float kHeroRowY = 0.f;
inline constexpr std::array<Vec2, 6> kPosCards = {{
    {180.f, kHeroRowY}, {410.f, kHeroRowY}, {640.f, kHeroRowY},
    {870.f, kHeroRowY}, {1100.f, kHeroRowY}, {1330.f, kHeroRowY}}};
inline constexpr Vec2 kHeroCardSize{210.f, 300.f};

// Enemy places: 0 the centre; 1-4, 5-8, 9-12 the upper, middle and lower rows.
inline constexpr float kEnemyColumnX[4] = {465.f, 715.f, 965.f, 1215.f};
inline constexpr float kEnemyRowY[3] = {265.f, 0.f, -265.f};
inline constexpr std::array<Vec2, 13> kPosCardsEnemy = {{
    {840.f, 0.f},
    {kEnemyColumnX[0], kEnemyRowY[0]}, {kEnemyColumnX[1], kEnemyRowY[0]}, {kEnemyColumnX[2], kEnemyRowY[0]}, {kEnemyColumnX[3], kEnemyRowY[0]},
    {kEnemyColumnX[0], kEnemyRowY[1]}, {kEnemyColumnX[1], kEnemyRowY[1]}, {kEnemyColumnX[2], kEnemyRowY[1]}, {kEnemyColumnX[3], kEnemyRowY[1]},
    {kEnemyColumnX[0], kEnemyRowY[2]}, {kEnemyColumnX[1], kEnemyRowY[2]}, {kEnemyColumnX[2], kEnemyRowY[2]}, {kEnemyColumnX[3], kEnemyRowY[2]}}};
inline constexpr Vec2 kEnemyCardSize{200.f, 250.f};
inline constexpr Vec2 kEnemyTallCardSize{200.f, 760.f};  // a size-2 card takes its whole column

// The card row's view and its snap pages (page 0 at x 120 + 660 j; snap points are negated).
inline constexpr Vec2 kTableViewPosition{0.f, -30.f};
inline constexpr Vec2 kTableViewSize{1080.f, 800.f};
inline constexpr Vec2 kStandardPagePosition{-120.f, 0.f};
inline constexpr float kStandardPageWidth = 660.f;

// Dice slots (canvas coordinates: the pool sits at the origin).
inline constexpr std::array<Vec2, 6> kDiceHero = {{
    {-375.f, -470.f}, {-225.f, -470.f}, {-75.f, -470.f}, {75.f, -470.f}, {225.f, -470.f}, {375.f, -470.f}}};
inline constexpr std::array<Vec2, 6> kDiceEnemy = {{
    {-375.f, 440.f}, {-225.f, 440.f}, {-75.f, 440.f}, {75.f, 440.f}, {225.f, 440.f}, {375.f, 440.f}}};
inline constexpr Vec2 kDieSize{124.f, 124.f};
inline constexpr Vec2 kEnemyDieSize{104.f, 104.f};

// Header and combatants.
inline constexpr Vec2 kTurnCounter{-400.f, 900.f};
inline constexpr Vec2 kEnemyName{0.f, 905.f};
inline constexpr Vec2 kEnemyHpBar{0.f, 838.f};
inline constexpr Vec2 kHpBarSize{620.f, 42.f};
inline constexpr Vec2 kEnemyDiceCount{420.f, 838.f};
inline constexpr Vec2 kEnemyPicture{0.f, 640.f};
inline constexpr Vec2 kEnemyPictureSize{300.f, 300.f};
inline constexpr std::array<Vec2, 6> kEnemyEffects = {{
    {-300.f, 730.f}, {-300.f, 620.f}, {-300.f, 510.f}, {300.f, 730.f}, {300.f, 620.f}, {300.f, 510.f}}};
inline constexpr std::array<Vec2, 6> kHeroEffects = {{
    {-450.f, -580.f}, {-340.f, -580.f}, {-230.f, -580.f}, {230.f, -580.f}, {340.f, -580.f}, {450.f, -580.f}}};
inline constexpr Vec2 kHeroHpBar{0.f, -660.f};
inline constexpr Vec2 kHeroDiceCount{420.f, -660.f};
inline constexpr Vec2 kAbilityBar{0.f, -715.f};
inline constexpr Vec2 kAbilityBarSize{620.f, 26.f};

// Controls.
inline constexpr Vec2 kEndOfTurn{330.f, -840.f};
inline constexpr Vec2 kEndOfTurnSize{360.f, 130.f};
inline constexpr Vec2 kLookEnemy{-370.f, -840.f};
inline constexpr Vec2 kLookEnemySize{280.f, 130.f};
inline constexpr Vec2 kEndStepPanel{0.f, -700.f};
inline constexpr Vec2 kEndStepPanelSize{1080.f, 520.f};

// End panels.
inline constexpr Vec2 kEndPanelSize{780.f, 920.f};
inline constexpr Vec2 kExperienceBarSize{560.f, 40.f};

}  // namespace game::layout
