// A random source that answers integer draws from a script, so a test can choose exactly which
// die, card or branch a rule picks, and checks the ranges the rule asked for.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "engine/services/Random.h"

namespace game::rules::test_support {

class ScriptedRandom final : public engine::IRandom {
 public:
  explicit ScriptedRandom(std::vector<int> answers = {}) : answers_(answers.begin(), answers.end()) {}

  void Seed(std::uint64_t) override {}
  int Range(int min, int maxExclusive) override {
    ranges.emplace_back(min, maxExclusive);
    if (answers_.empty()) {
      ADD_FAILURE() << "unscripted draw in [" << min << ", " << maxExclusive << ")";
      return min;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    EXPECT_GE(answer, min);
    EXPECT_LT(answer, maxExclusive);
    return answer;
  }
  float Range(float min, float) override { return min; }
  float Value() override { return 0.0f; }

  std::size_t Left() const { return answers_.size(); }
  std::vector<std::pair<int, int>> ranges;  // every integer range asked for, in order

 private:
  std::deque<int> answers_;
};

}  // namespace game::rules::test_support
