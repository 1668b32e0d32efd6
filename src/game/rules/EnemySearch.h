// How the enemy chooses its plays: each card's worth, the weighted draw of a card, the quick try
// with the highest die, the full search, the continue-or-end rule and bringing a card into view.
// The enemy's turn routine calls these once per step and animates the result.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/services/Random.h"
#include "game/rules/BattlePieces.h"

namespace game::rules {

// The step chain's timings (seconds) and the card area's geometry.
namespace enemy_turn {
inline constexpr float kFirstStepDelay = 2.0f;    // turn start -> first step
inline constexpr float kScrollWait = 1.2f;        // after each scroll
inline constexpr float kCardGlideSeconds = 1.0f;  // a card's glide (scroll or clearing)
inline constexpr float kDieMoveWait = 1.0f;       // die moving onto the card
inline constexpr float kDieGlideRate = 1.4f;      // the die's glide timer per second
inline constexpr float kActivationWait = 0.3f;    // activation -> continue-or-end
inline constexpr float kNextStepDelay = 2.2f;
// The turn-end sequence, in order.
inline constexpr float kEndStartWait = 1.0f;
inline constexpr float kClearGlideUp = 2000.0f;   // the cards leave upwards ...
inline constexpr float kClearRemoveAfter = 1.0f;  // ... and are removed after this
inline constexpr float kAfterClearWait = 1.0f;
inline constexpr float kLookEnemyStartWait = 0.8f;  // after "Btn_LookEnemy_Start"
inline constexpr float kAfterHeroDealWait = 1.0f;
inline constexpr float kAfterHeroSpawnWait = 1.0f;
// Scrolling: one card width, direction by which half the chosen card is in.
inline constexpr float kScrollDistance = 520.0f;
inline constexpr float kScrollPivotX = 845.0f;
inline constexpr int kMinCardsToScroll = 3;
inline constexpr int kMaxScrolls = 2;
// A turn ends after this many plays, and after a card that gives dice back hands the enemy
// dice it already held this turn: a card that turns dice round in a circle never loops.
inline constexpr int kMaxPlaysPerTurn = 30;
}  // namespace enemy_turn

// A card's worth: MinWorthCard, times (count mod MaxValue) + 1 for a countdown card
// (count + 1 when MaxValue is 0).
float CardWorth(const TableCard& card);

// The cards as one step sees them: the enemy area's cards in child order, without the
// scroll view's "PanelForScrollView(Clone)" child.
class SearchCard {
 public:
  explicit SearchCard(std::span<const TableCard> cards);
  const std::vector<float>& arrayWorthCards() const { return worths_; }
  float sumScoresCards() const { return sum_; }
  // The weighted draw: one integer in [0, 100), compared with each card's running share of
  // the total worth. Index into the cards; none when there are no cards (the draw still
  // happens); card 0 when no share reaches the draw (a zero total).
  std::optional<std::size_t> CardSelection(engine::IRandom& random) const;
  // Card indices ascending by worth, by the exchange sort (strictly greater swaps).
  std::vector<std::size_t> SortCards() const;

 private:
  std::vector<float> worths_;
  float sum_ = 0.0f;
};

// The dice area's dice as one step sees them, in child order.
class SearchDice {
 public:
  explicit SearchDice(std::span<const Die> dice);
  // The first die in child order with the highest value; none when the area is empty.
  std::optional<std::size_t> MaxDicey() const { return highest_; }
  // That highest value; 0 when the area is empty.
  int SizeDicey() const { return sizeDice_; }
  // Die indices ascending by value, by the exchange sort.
  std::vector<std::size_t> SortDice() const;

 private:
  std::vector<int> values_;
  std::optional<std::size_t> highest_;
  int sizeDice_ = 0;
};

struct CardAndDie {
  std::size_t card = 0;
  std::size_t die = 0;
};

// The quick try: the die fits the card's range and value class. Marks are not consulted.
bool FastCheck(const TableCard& card, const Die& die);
// The full search: cards from the highest worth down, each with its smallest fitting die (of
// equal values, the one the sort put first); the first card with any fit wins.
std::optional<CardAndDie> LongCheck(std::span<const TableCard> cards, std::span<const Die> dice);

enum class EnemyChoice { NoCards, NoFit, Play };
struct EnemyMove {
  EnemyChoice choice = EnemyChoice::NoFit;
  std::size_t card = 0;  // indices into the step's cards and dice, for Play
  std::size_t die = 0;
  int value = 0;         // the value the card is activated with
  bool quick = false;    // the highest die fitted the drawn card
};
// One step's choice: draw a card, try the highest die on it, else the full search.
// NoCards and NoFit both end the turn through the turn-end sequence.
EnemyMove ChooseEnemyMove(std::span<const TableCard> cards, std::span<const Die> dice,
                          engine::IRandom& random);

// A side at 0 HP stops the turn: no further step, activation or turn-end sequence.
constexpr bool EnemyTurnStops(int enemyHp, int heroHp) { return enemyHp <= 0 || heroHp <= 0; }

enum class AfterPlay { NextStep, EndTurn };
// 0.3 s after an activation: dice left, cards still in the area (the played card has left it)
// and the played card's remaining uses (negative: unlimited).
AfterPlay ContinueOrEnd(int diceLeft, int cardsInArea, int usedCardLife);

// A card is in view in one of the area's two windows.
bool CheckPosCard(float x);
// The scrolls (each moving every card by +-520) that bring the chosen card into view, at
// most two; none with fewer than three cards or when it is already in view.
std::vector<float> PlanScrolls(std::span<const float> cardXs, std::size_t chosen);

}  // namespace game::rules
