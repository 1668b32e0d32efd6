// The game's state as JSON for testers and scripts: the scene and frame, the hero and enemy
// records, the inventory, the effect counters, the battle table, the preferences and a compact
// tree of active nodes. Same seed, content and inputs give the same text byte for byte.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace game {
struct GameContext;
}

namespace game::scripting {

// Named pieces of the dump that subsystems supply (the battle table: "dice", "cards", "step").
// A provider's value replaces the default under its key.
class StateProviders {
 public:
  using Provider = std::function<nlohmann::json()>;
  StateProviders() = default;
  StateProviders(const StateProviders&) = delete;
  StateProviders& operator=(const StateProviders&) = delete;

  // Replaces any provider under the key.
  void Register(std::string key, Provider provider);
  void Remove(const std::string& key);
  bool Has(const std::string& key) const { return providers_.count(key) != 0; }
  // Writes each provider's value under its key. A provider that throws gives {"error": why}.
  void FillInto(nlohmann::json& dump) const;

 private:
  std::map<std::string, Provider> providers_;
};

// The whole dump; `providers` may be null.
nlohmann::json BuildStateDump(GameContext& context, const StateProviders* providers = nullptr);
// The active nodes: [{name, x, y, alpha, children}], positions rounded to hundredths.
nlohmann::json DumpNodeTree(const engine::Runtime& runtime);
// Two-space indented text with a final newline, the form dump files take.
std::string StateDumpText(const nlohmann::json& dump);

}  // namespace game::scripting
