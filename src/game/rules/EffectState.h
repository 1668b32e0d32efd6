// One side's status effects as plain numbers: laying, raising, lowering and ending each kind,
// and the two clearings. The battle's effect folder mirrors this state with icons and sounds.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/rules/EffectKinds.h"

namespace game::rules {

enum class EffectChangeKind {
  None,     // nothing changed (nothing to lower, or nothing to lay)
  Created,  // the side had no such effect; an icon appears
  Changed,  // raised or lowered, still on
  Ended     // taken off; its icon fades and its place is freed
};

// What one change did, so the caller can create or fade the icon, play the kind's sound and
// its hit visual on the holder.
struct EffectChange {
  EffectKind kind = EffectKind::Defense;
  EffectChangeKind change = EffectChangeKind::None;
  int before = 0;  // value before the change; 0 when the side did not have it
  int after = 0;   // value after; 0 when it ended or was never laid
  bool playSound = false;
  std::optional<HitVisualEffectType> visual;  // to play on the holder, when set
};

class EffectState {
 public:
  bool Has(EffectKind kind) const { return counts_[Index(kind)].has_value(); }
  // The current value; 0 when the side does not have the kind.
  int Count(EffectKind kind) const { return counts_[Index(kind)].value_or(0); }

  // Lays `value` of a kind (negative lowers). A kind the side lacks starts at `value`; one it
  // has moves by `value` and ends at 0 or below. Defense adds and ends only through hits while
  // it stays positive. FixedSpawnDice laid while one is pending cancels both. A side never
  // holds a kind at 0 or below: laying 0 or less of a missing kind lays nothing.
  EffectChange Lay(EffectKind kind, int value);
  // Takes a kind off whatever its value (no sound, no visual); None when the side lacks it.
  EffectChange End(EffectKind kind);

  // The battle window opens: Defense and Weaken are gone.
  void ClearOnBattleOpen();
  // A won battle: every kind but a pending FixedSpawnDice is gone.
  void GlobalClear();

 private:
  static std::size_t Index(EffectKind kind) { return static_cast<std::size_t>(kind); }
  std::array<std::optional<int>, kEffectKindCount> counts_{};
};

// Which of a folder's authored icon positions each kind's icon holds. A new icon takes the
// first free position; with all taken it sits at the origin and takes none.
class EffectIconPlaces {
 public:
  explicit EffectIconPlaces(int placeCount);
  // The position index for a newly created icon, or none (place it at (0,0)).
  std::optional<int> Take(EffectKind kind);
  // Frees the position the kind's icon took, if it took one.
  void Free(EffectKind kind);
  // Every position free, as after a won battle.
  void Clear();
  std::optional<int> PlaceOf(EffectKind kind) const;
  bool IsTaken(int place) const;

 private:
  std::vector<bool> isEffects_;
  std::array<std::optional<int>, kEffectKindCount> placeOf_{};
};

}  // namespace game::rules
