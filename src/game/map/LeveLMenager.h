// The level-up rule, used for one refresh of the map counters: at most one level per call, the
// excess experience kept for the next; leaving a level heals to the new level's maximum and
// grants a die (with its event) or offers a choice of two cards, as the hero's tables say.
#pragma once

#include "game/map/MapEnvironment.h"

namespace game {

class LeveLMenager {
 public:
  static constexpr int kLastLevelUp = 7;  // levels 1 to 7 can be left

  explicit LeveLMenager(MapEnvironment& env);

  void SetLevel(int level, int experience);
  void NewLeveL(bool isNewDicey, bool isNewCard, int experience, int idxArray);
  // What the given level still needs: arrayMaxEx[level] - Experience.
  int SetExp(int level) const;

 private:
  MapEnvironment& env_;
  const std::vector<int>& arrayMaxEx;
  const std::vector<int>& arrayMaxHP;
  const std::vector<bool>& arrayExtraditionDice;
  const std::vector<bool>& arrayExtraditionCards;
};

}  // namespace game
