// Where everything of the battle window stands, in canvas units (1080 x 1920, origin at the
// centre, y up): the enemy's header and stage at the top, the card table in the middle, the dice
// tray, the hero's panel and the two controls at the bottom. Card places are in the card row's
// coordinates; the row rests at x = -840, so row x 840 is the middle of the screen.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace game::layout {

using engine::Vec2;

inline constexpr Vec2 kCanvas{1080.f, 1920.f};

// Hero table places in the row: six places 270 apart, the default card after them (x = 1100
// with fewer than three cards, where places 2 and 3 then stand, else 1640 = place 5 + 270), so
// three cards at the rest position stand centred and four fit the screen's width.
inline constexpr float kHeroRowY = 0.f;
inline constexpr float kHeroPlaceStep = 270.f;
inline constexpr std::array<Vec2, 6> kPosCards = {{
    {20.f, kHeroRowY}, {290.f, kHeroRowY}, {560.f, kHeroRowY},
    {830.f, kHeroRowY}, {1100.f, kHeroRowY}, {1370.f, kHeroRowY}}};
inline constexpr Vec2 kHeroCardSize{240.f, 440.f};

// Enemy places: 0 the centre; 1-4, 5-8, 9-12 the upper, middle and lower rows.
inline constexpr float kEnemyColumnX[4] = {465.f, 715.f, 965.f, 1215.f};
inline constexpr float kEnemyRowY[3] = {252.f, 23.f, -206.f};
inline constexpr std::array<Vec2, 13> kPosCardsEnemy = {{
    {840.f, 0.f},
    {kEnemyColumnX[0], kEnemyRowY[0]}, {kEnemyColumnX[1], kEnemyRowY[0]}, {kEnemyColumnX[2], kEnemyRowY[0]}, {kEnemyColumnX[3], kEnemyRowY[0]},
    {kEnemyColumnX[0], kEnemyRowY[1]}, {kEnemyColumnX[1], kEnemyRowY[1]}, {kEnemyColumnX[2], kEnemyRowY[1]}, {kEnemyColumnX[3], kEnemyRowY[1]},
    {kEnemyColumnX[0], kEnemyRowY[2]}, {kEnemyColumnX[1], kEnemyRowY[2]}, {kEnemyColumnX[2], kEnemyRowY[2]}, {kEnemyColumnX[3], kEnemyRowY[2]}}};
// Three rows of cards fit the table's cloth (the table view sits 30 below the centre): laid by the
// enemy the upper row's top meets the cloth's top; flipped to (30 lower) the lower row's foot
// meets its foot, clear of the dice tray.
inline constexpr Vec2 kEnemyCardSize{230.f, 216.f};
inline constexpr Vec2 kEnemyTallCardSize{230.f, 674.f};  // a size-2 card takes its whole column

// The card row's view and its snap pages (page 0 at x -415 + 840 j; snap points are negated):
// with three or four cards the row snaps to -425 (places 0 to 3 on screen) or -1265 (the
// default card's page); the rest position -840 lies nearer the first.
inline constexpr Vec2 kTableViewPosition{0.f, -30.f};
inline constexpr Vec2 kTableViewSize{1080.f, 800.f};
inline constexpr Vec2 kStandardPagePosition{-415.f, 0.f};
inline constexpr float kStandardPageWidth = 840.f;

// Dice slots (canvas coordinates: the pool sits at the origin): the hero's in the tray below the
// table, the enemy's at the foot of the enemy's stage.
inline constexpr std::array<Vec2, 6> kDiceHero = {{
    {-375.f, -478.f}, {-225.f, -478.f}, {-75.f, -478.f}, {75.f, -478.f}, {225.f, -478.f}, {375.f, -478.f}}};
inline constexpr std::array<Vec2, 6> kDiceEnemy = {{
    {-375.f, 454.f}, {-225.f, 454.f}, {-75.f, 454.f}, {75.f, 454.f}, {225.f, 454.f}, {375.f, 454.f}}};
inline constexpr Vec2 kDieSize{128.f, 128.f};
inline constexpr Vec2 kEnemyDieSize{104.f, 104.f};

// The frames drawn behind the elements.
inline constexpr Vec2 kHeaderPanel{0.f, 872.f};
inline constexpr Vec2 kHeaderPanelSize{1064.f, 168.f};
inline constexpr Vec2 kEnemyStage{0.f, 590.f};
inline constexpr Vec2 kEnemyStageSize{1064.f, 396.f};
inline constexpr Vec2 kTablePanel{0.f, -22.f};
inline constexpr Vec2 kTablePanelSize{1076.f, 740.f};
// The cloth inside the table's frame: every card of either side stays on it (the four hero places
// of a page span 1050 units).
inline constexpr Vec2 kClothSize = kTablePanelSize - Vec2{24.f, 24.f};
inline constexpr Vec2 kDiceTray{0.f, -478.f};
inline constexpr Vec2 kDiceTraySize{960.f, 156.f};
inline constexpr Vec2 kHeroPanel{0.f, -662.f};
inline constexpr Vec2 kHeroPanelSize{1064.f, 196.f};

// Header and combatants.
inline constexpr Vec2 kTurnCounter{-408.f, 904.f};
inline constexpr Vec2 kEnemyName{0.f, 904.f};
inline constexpr Vec2 kEnemyHpBar{0.f, 836.f};
inline constexpr Vec2 kHpBarSize{640.f, 48.f};
inline constexpr Vec2 kEnemyDiceCount{440.f, 836.f};
inline constexpr Vec2 kEnemyPicture{0.f, 642.f};
inline constexpr Vec2 kEnemyPictureSize{290.f, 290.f};
inline constexpr std::array<Vec2, 6> kEnemyEffects = {{
    {-300.f, 740.f}, {-300.f, 650.f}, {-300.f, 560.f}, {300.f, 740.f}, {300.f, 650.f}, {300.f, 560.f}}};
inline constexpr std::array<Vec2, 6> kHeroEffects = {{
    {-450.f, -604.f}, {-340.f, -604.f}, {-230.f, -604.f}, {230.f, -604.f}, {340.f, -604.f}, {450.f, -604.f}}};
inline constexpr Vec2 kHeroHpBar{0.f, -668.f};
inline constexpr Vec2 kHeroDiceCount{440.f, -668.f};
inline constexpr Vec2 kAbilityBar{0.f, -727.f};
inline constexpr Vec2 kAbilityBarSize{640.f, 30.f};

// Controls.
inline constexpr Vec2 kEndOfTurn{290.f, -862.f};
inline constexpr Vec2 kEndOfTurnSize{440.f, 144.f};
inline constexpr Vec2 kLookEnemy{-300.f, -862.f};
inline constexpr Vec2 kLookEnemySize{420.f, 144.f};
// Over the controls and the ability bar during the enemy's turn; the hero's health stays in view.
inline constexpr Vec2 kEndStepPanel{0.f, -837.f};
inline constexpr Vec2 kEndStepPanelSize{1080.f, 254.f};

// End panels.
inline constexpr Vec2 kEndPanelSize{860.f, 1000.f};
inline constexpr Vec2 kExperienceBarSize{600.f, 44.f};

}  // namespace game::layout
