// The autoplay's player of the hero's side: on the hero's turn, once the dice have settled and
// no card is in flight, it drops the die that suits a card best (the most valuable card first,
// with the largest die it accepts), uses a charged ability, and ends the turn when nothing fits.
// It never loops: a card that gives dice back is left alone for the turn once the dice it gave
// are dice the bot already had this turn (it gained nothing), and a turn has at most
// kMaxDropsPerTurn moves (drops and the specials' moves).
#pragma once

#include <set>
#include <vector>

#include "game/autoplay/SpecialsBot.h"
#include "game/scenes/BattleWindow.h"

namespace engine {
class Runtime;
}

namespace game {

struct GameRecords;
class ActivationCards;
class DragDropForBattle;

class BattleBot {
 public:
  static constexpr double kThinkSeconds = 0.25;  // between two of its actions
  static constexpr int kMaxDropsPerTurn = 60;
  static constexpr int kStallBonus = 15;  // per stalled turn, for cards that hurt the foe

  BattleBot(const BattleWindowParts& parts, GameRecords& records, engine::Runtime& runtime);
  BattleBot(const BattleBot&) = delete;
  BattleBot& operator=(const BattleBot&) = delete;

  // Called once before every frame.
  void Tick();
  int Drops() const { return drops_; }
  int TurnsEnded() const { return turnsEnded_; }

 private:
  bool HeroMayAct() const;
  bool Settled() const;
  bool PlayBestDrop();
  int Score(const ActivationCards& card, const DragDropForBattle& die) const;
  std::vector<int> DiceValues() const;

  const BattleWindowParts& parts_;
  GameRecords& records_;
  engine::Runtime& runtime_;
  SpecialsBot specials_;
  double nextAction_ = 0;
  int drops_ = 0;
  int turnsEnded_ = 0;
  int refusedThisTurn_ = 0;
  int dropsThisTurn_ = 0;
  int lastStep_ = 0;
  int lastFoeHp_ = 1 << 30;  // the foe's health when the last turn began
  int stalledTurns_ = 0;  // turns begun in a row without the foe's health going down
  // This turn: the dice the bot has held (sorted values), the cards that gained nothing, and
  // the last card played when it gives dice back.
  std::set<std::vector<int>> diceSeen_;
  std::set<const ActivationCards*> exhausted_;
  const ActivationCards* lastGiver_ = nullptr;
};

}  // namespace game
