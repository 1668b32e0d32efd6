// Conditions of `until` and `expect`: a state path of the dump or a node property compared with
// a literal. Parsing belongs to the script reader; evaluation reads a live dump and the tree.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scripting/Script.h"

namespace engine {
class Runtime;
}

namespace game::scripting {

// The longest state path or node path a condition may name (its cost, every frame of an
// `until`, stays bounded).
inline constexpr std::size_t kMaxConditionPathLength = 4096;

// From words: ["hero.HP", ">=", "10"] or ["node", "Btn.active", "==", "true"], starting at
// `first`; `quoted` tells which words were written in quotes (a quoted literal is always text).
// Returns the number of words used (3 or 4), or nullopt with `error` set.
std::optional<std::size_t> ParseCondition(const std::vector<std::string>& words, const std::vector<bool>& quoted,
                                          std::size_t first, Condition& out, std::string& error);

struct ConditionOutcome {
  bool held = false;
  std::string actual;  // the value found, as text ("(missing)" when the path leads nowhere)
};

// The value a state path names in a dump; null when a part of it is missing. Segments are
// separated by '.', array places are numbers ("cards.0.name"), and a key that itself holds dots
// ("prefs.Story.Knight") is matched whole when it exists. Linear in the path and the dump.
const nlohmann::json* FindStatePath(const nlohmann::json& dump, std::string_view path);

// Evaluates against the tree of `runtime` (node properties) or the dump `state` builds (state
// paths; called only when needed). A missing value never holds, whatever the comparison.
ConditionOutcome Evaluate(const Condition& condition, const engine::Runtime& runtime,
                          const std::function<nlohmann::json()>& state);

const char* CompareOpText(CompareOp op);

}  // namespace game::scripting
