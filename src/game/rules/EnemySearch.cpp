/*
 * Turns the cards and dice of one step into an enemy move and keeps nothing between calls.
 * ChooseEnemyMove draws a card weighted by worth and tries the highest die on it; LongCheck takes
 * over when that die does not fit. The sorts return positions, not sorted values, so the card and
 * die of a move index the caller's own spans, whose order must not change before the move is used.
 * ContinueOrEnd and PlanScrolls work from plain numbers alone.
 */
#include "game/rules/EnemySearch.h"

#include <numeric>
#include <utility>

namespace game::rules {
namespace {

// Ascending by key: for each i, for each j after it, exchange when key(i) > key(j).
template <typename Key>
std::vector<std::size_t> ExchangeSort(std::vector<Key> keys) {
  // Keys and positions are swapped together, so order[k] ends as the original index of the key at
  // sorted place k. Equal keys can change places: {2, 2, 1} gives {2, 1, 0}, and LongCheck's ties
  // follow that order.
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size(); ++j) {
      if (keys[i] > keys[j]) {
        std::swap(keys[i], keys[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

}  // namespace

float CardWorth(const TableCard& card) {
  float worth = static_cast<float>(card.MinWorthCard);
  if (card.isCardCounter) {
    const int count = card.counter.countEffect;
    const int maxValue = card.counter.MaxValue;
    // The test for 0 avoids a modulo by zero. With MaxValue 3, a count of 5 gives 5 % 3 + 1 = 3,
    // and a count of 3 wraps back to 1.
    const int factor = maxValue == 0 ? count + 1 : count % maxValue + 1;
    worth *= static_cast<float>(factor);
  }
  return worth;
}

SearchCard::SearchCard(std::span<const TableCard> cards) {
  worths_.reserve(cards.size());
  for (const TableCard& card : cards) {
    worths_.push_back(CardWorth(card));
    sum_ += worths_.back();
  }
}

std::optional<std::size_t> SearchCard::CardSelection(engine::IRandom& random) const {
  // Worths 1 and 3 give running shares 25 and 100, so draws 0 to 25 pick the first card and 26 to
  // 99 the second.
  std::vector<float> shares(worths_.size());
  for (std::size_t i = 0; i < worths_.size(); ++i) {
    shares[i] = worths_[i] / sum_ * 100.0f;
    if (i > 0) shares[i] += shares[i - 1];
  }
  // With worths >= 0 the running shares already ascend and nothing moves; a zero total gives
  // NaN shares, which never compare, so card 0 is drawn.
  std::vector<std::size_t> order = ExchangeSort(shares);
  std::vector<float> sortedShares(shares.size());
  for (std::size_t i = 0; i < order.size(); ++i) sortedShares[i] = shares[order[i]];

  const int draw = random.Range(0, 100);
  if (worths_.empty()) return std::nullopt;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (sortedShares[i] >= static_cast<float>(draw)) return order[i];
  return std::size_t{0};
}

std::vector<std::size_t> SearchCard::SortCards() const { return ExchangeSort(worths_); }

SearchDice::SearchDice(std::span<const Die> dice) {
  values_.reserve(dice.size());
  for (std::size_t i = 0; i < dice.size(); ++i) {
    values_.push_back(dice[i].value);
    // The strict comparison keeps the first of equal dice; the !highest_ part lets the first die
    // in even when its value is not above the starting 0.
    if (!highest_ || dice[i].value > sizeDice_) {
      highest_ = i;
      sizeDice_ = dice[i].value;
    }
  }
}

std::vector<std::size_t> SearchDice::SortDice() const { return ExchangeSort(values_); }

bool FastCheck(const TableCard& card, const Die& die) { return Fits(card, die.value); }

std::optional<CardAndDie> LongCheck(std::span<const TableCard> cards, std::span<const Die> dice) {
  const std::vector<std::size_t> cardOrder = SearchCard(cards).SortCards();
  const std::vector<std::size_t> dieOrder = SearchDice(dice).SortDice();
  for (std::size_t c = cardOrder.size(); c-- > 0;) {
    const TableCard& card = cards[cardOrder[c]];
    std::optional<std::size_t> chosen;
    // From the highest die down, every fit replaces the choice: the smallest fitting one stays.
    for (std::size_t d = dieOrder.size(); d-- > 0;)
      if (FastCheck(card, dice[dieOrder[d]])) chosen = dieOrder[d];
    if (chosen) return CardAndDie{cardOrder[c], *chosen};
  }
  return std::nullopt;
}

EnemyMove ChooseEnemyMove(std::span<const TableCard> cards, std::span<const Die> dice,
                          engine::IRandom& random) {
  EnemyMove move;
  const SearchDice searchDice(dice);
  const std::optional<std::size_t> drawn = SearchCard(cards).CardSelection(random);
  if (!drawn) {
    move.choice = EnemyChoice::NoCards;
    return move;
  }
  const std::optional<std::size_t> highest = searchDice.MaxDicey();
  if (highest && FastCheck(cards[*drawn], dice[*highest])) {
    move.choice = EnemyChoice::Play;
    move.card = *drawn;
    move.die = *highest;
    move.value = searchDice.SizeDicey();
    move.quick = true;
    return move;
  }
  // The drawn card has no priority here: the search starts afresh from the highest worth. With no
  // dice it finds nothing, so the step ends as NoFit.
  const std::optional<CardAndDie> found = LongCheck(cards, dice);
  if (!found) {
    move.choice = EnemyChoice::NoFit;
    return move;
  }
  move.choice = EnemyChoice::Play;
  move.card = found->card;
  move.die = found->die;
  move.value = dice[found->die].value;
  return move;
}

AfterPlay ContinueOrEnd(int diceLeft, int cardsInArea, int usedCardLife) {
  if (diceLeft == 0) return AfterPlay::EndTurn;
  if (cardsInArea > 0) return AfterPlay::NextStep;
  if (usedCardLife > 0) return AfterPlay::NextStep;  // the card comes back
  return AfterPlay::EndTurn;
}

bool CheckPosCard(float x) { return (x > 540.0f && x < 590.0f) || (x > 1065.0f && x < 1115.0f); }

std::vector<float> PlanScrolls(std::span<const float> cardXs, std::size_t chosen) {
  std::vector<float> scrolls;
  if (chosen >= cardXs.size() || static_cast<int>(cardXs.size()) < enemy_turn::kMinCardsToScroll)
    return scrolls;
  float x = cardXs[chosen];
  // The cap also ends the walk for a card that no shift brings into a window: 800 would swing to
  // 1320 and back without end. A card at 1610 needs one shift, to 1090.
  while (static_cast<int>(scrolls.size()) < enemy_turn::kMaxScrolls && !CheckPosCard(x)) {
    const float delta = x < enemy_turn::kScrollPivotX ? enemy_turn::kScrollDistance
                                                      : -enemy_turn::kScrollDistance;
    scrolls.push_back(delta);
    x += delta;
  }
  return scrolls;
}

}  // namespace game::rules
