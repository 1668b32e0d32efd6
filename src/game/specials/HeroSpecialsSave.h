// The heroes' specials' part of the run save: the combination card's remembered die, the spell
// book's slots and improvements and the Sharper's worn cards' uses, read from the preferences
// store to be written with a run and written back when the run is continued.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {
class IPreferences;
}

namespace game {

class Content;

struct SpecialsSaveEntry {
  std::string key;
  std::variant<int, std::string> value;
  friend bool operator==(const SpecialsSaveEntry&, const SpecialsSaveEntry&) = default;
};

class HeroSpecialsSave {
 public:
  HeroSpecialsSave(engine::IPreferences& prefs, const Content& content) : prefs_(prefs), content_(content) {}

  // Every key the specials may hold: "SaveDiceInDefauldCard", "SpellBook_Card_1" to "_4",
  // "SpellBook_Slot_1" to "_4", and one per hero card (the Sharper's uses left).
  std::vector<std::string> Keys() const;
  // The keys present now, with their values.
  std::vector<SpecialsSaveEntry> Collect() const;
  // Deletes every specials key, then writes the entries (a continued run).
  void Restore(const std::vector<SpecialsSaveEntry>& entries);
  // Deletes every specials key (a run's end).
  void Clear();

 private:
  engine::IPreferences& prefs_;
  const Content& content_;
};

}  // namespace game
