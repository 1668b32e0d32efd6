// Stand-in for a UI element that a content record points at while a battle runs (an effect's
// icon). The battle screen joins later and replaces the id with a safe node reference.
#pragma once

namespace game {

struct UiElementHandle {
  int id = -1;  // -1: no element
  bool IsSet() const { return id >= 0; }
  friend bool operator==(const UiElementHandle&, const UiElementHandle&) = default;
};

}  // namespace game
