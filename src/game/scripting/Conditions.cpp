/*
 * Turns a few script words into a Condition and later checks it against the running game.
 * ParseCondition settles what can be known without a game: node or state path, operator, literal
 * and whether the literal was quoted. Evaluate fetches one JSON value, either from a node of the
 * scene or through FindStatePath from a dump it has built on the spot, and hands it to Compare,
 * where the kind of that value decides how the literal is read. When the value can't be fetched,
 * the outcome is not held and carries a note in place of the value.
 */
#include "game/scripting/Conditions.h"

#include <charconv>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/scripting/SceneQuery.h"

namespace game::scripting {

namespace {

// ParseCondition accepts only these names and Evaluate has a branch for each; a name added here
// alone would be compared as null.
constexpr const char* kNodeProperties[] = {"exists", "active", "name", "x", "y", "alpha", "text"};

std::optional<CompareOp> OpFromText(std::string_view t) {
  if (t == "==") return CompareOp::Equal;
  if (t == "!=") return CompareOp::NotEqual;
  if (t == "<") return CompareOp::Less;
  if (t == "<=") return CompareOp::LessEqual;
  if (t == ">") return CompareOp::Greater;
  if (t == ">=") return CompareOp::GreaterEqual;
  return std::nullopt;
}

// The whole text must be a number: "10px" and empty text give nullopt. std::from_chars takes no
// leading plus sign, so one is stripped first and "+5" reads as 5.
std::optional<double> AsNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

template <class T>
bool Order(CompareOp op, const T& a, const T& b) {
  switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return !(a == b);
    case CompareOp::Less: return a < b;
    case CompareOp::LessEqual: return a < b || a == b;
    case CompareOp::Greater: return b < a;
    case CompareOp::GreaterEqual: return b < a || a == b;
  }
  return false;
}

// The tolerance grows with the larger magnitude but never drops below 1e-9: around 1000000 it is
// 0.001.
bool NumbersEqual(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Near-equal values are settled first, so 0.1 + 0.2 counts as equal to 0.3 and not as greater.
bool CompareNumbers(CompareOp op, double a, double b) {
  if (NumbersEqual(a, b)) return op == CompareOp::Equal || op == CompareOp::LessEqual || op == CompareOp::GreaterEqual;
  return Order(op, a, b);
}

// Compares a found value with the literal. Text compares as text; numbers as numbers; true and
// false only for equality. A mismatch of kinds never holds.
bool Compare(const nlohmann::json& actual, const Condition& c) {
  const bool equality = c.op == CompareOp::Equal || c.op == CompareOp::NotEqual;
  const bool wantEqual = c.op == CompareOp::Equal;
  // Text is ordered character by character even when both sides look like numbers: "9" > "10"
  // holds.
  if (actual.is_string()) return Order(c.op, actual.get<std::string>(), c.expected);
  if (actual.is_boolean()) {
    // A quoted literal, or one other than true and false, fails here for == and != alike.
    if (!equality || c.expectedQuoted || (c.expected != "true" && c.expected != "false")) return false;
    return (actual.get<bool>() == (c.expected == "true")) == wantEqual;
  }
  if (actual.is_number()) {
    auto expected = c.expectedQuoted ? std::nullopt : AsNumber(c.expected);
    if (!expected) return c.op == CompareOp::NotEqual;
    return CompareNumbers(c.op, actual.get<double>(), *expected);
  }
  // An ordering operator leaves wantEqual false just as != does, so without the equality check
  // null < 5 would hold.
  if (actual.is_null()) return (c.expected == "null" && !c.expectedQuoted) == wantEqual && equality;
  // Objects and lists compare by their one-line text.
  return equality && ((actual.dump() == c.expected) == wantEqual);
}

// Text gets quotes so that "10" and the number 10 can be told apart in a report.
std::string Describe(const nlohmann::json& v) { return v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump(); }

}  // namespace

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
  }
  return "?";
}

// For node Btn.active == true starting at 0, i moves to 1, the subject, operator and literal sit
// at 1 to 3, and 4 is returned. The condition is filled in as parsing goes, so after a nullopt it
// may be half set. isNode is only ever set to true here, so it has to come in false.
std::optional<std::size_t> ParseCondition(const std::vector<std::string>& words, const std::vector<bool>& quoted,
                                          std::size_t first, Condition& out, std::string& error) {
  std::size_t i = first;
  if (i < words.size() && words[i] == "node") {
    out.isNode = true;
    ++i;
  }
  if (words.size() < i + 3) {
    error = "expected a condition: PATH OP VALUE or node NAME.PROPERTY OP VALUE";
    return std::nullopt;
  }
  const std::string& subject = words[i];
  if (subject.size() > kMaxConditionPathLength) {
    error = "the path '" + subject.substr(0, 40) + "...' is longer than " + std::to_string(kMaxConditionPathLength) +
            " characters";
    return std::nullopt;
  }
  if (out.isNode) {
    // The last dot splits off the property, so a node name may hold dots itself: Btn.1.active
    // gives Btn.1 and active.
    const auto dot = subject.rfind('.');
    if (dot == std::string::npos || dot == 0) {
      error = "'" + subject + "' names no node property (NAME.exists, .active, .name, .x, .y, .alpha or .text)";
      return std::nullopt;
    }
    out.path = subject.substr(0, dot);
    out.property = subject.substr(dot + 1);
    bool known = false;
    for (const char* p : kNodeProperties) known = known || out.property == p;
    if (!known) {
      error = "unknown node property '" + out.property + "' (exists, active, name, x, y, alpha, text)";
      return std::nullopt;
    }
  } else {
    out.path = subject;
    // FindStatePath takes an empty path as the whole dump and would read "hero." as "hero", so
    // such spellings are turned away here.
    if (subject.empty() || subject.front() == '.' || subject.back() == '.') {
      error = "'" + subject + "' is not a state path";
      return std::nullopt;
    }
  }
  auto op = OpFromText(words[i + 1]);
  if (!op) {
    error = "'" + words[i + 1] + "' is not a comparison (==, !=, <, <=, >, >=)";
    return std::nullopt;
  }
  out.op = *op;
  out.expected = words[i + 2];
  out.expectedQuoted = i + 2 < quoted.size() && quoted[i + 2];
  out.text = (out.isNode ? "node " : "") + subject + " " + words[i + 1] + " " +
             (out.expectedQuoted ? "\"" + out.expected + "\"" : out.expected);
  return i + 3 - first;
}

const nlohmann::json* FindStatePath(const nlohmann::json& dump, std::string_view path) {
  const nlohmann::json* at = &dump;
  while (!path.empty()) {
    if (at->is_object()) {
      // The longest key that the path starts with (whole, or followed by a '.'), so keys
      // holding dots are found. Each key is compared once: the cost is the object's size, never
      // the square of the path's length.
      const nlohmann::json* next = nullptr;
      std::size_t cut = 0;
      for (auto it = at->begin(); it != at->end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || (next && key.size() <= cut)) continue;
        if (path.size() < key.size() || path.compare(0, key.size(), key) != 0) continue;
        // A match must end at a segment border: the key "her" does not match "hero.HP".
        if (path.size() != key.size() && path[key.size()] != '.') continue;
        next = &*it;
        cut = key.size();
      }
      if (!next) return nullptr;
      // The longest key is final: if the rest of the path fails below it, a shorter key is not
      // tried.
      at = next;
      // For "hero.HP" cut is 4 and the rest, from 5 on, is "HP".
      path = cut >= path.size() ? std::string_view() : path.substr(cut + 1);
    } else if (at->is_array()) {
      const auto dot = path.find('.');
      const std::string_view part = path.substr(0, dot);
      std::size_t index = 0;
      auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
      // A sign, trailing letters, a number too large for the index or a place past the end all
      // count as missing.
      if (part.empty() || ec != std::errc() || end != part.data() + part.size() || index >= at->size()) return nullptr;
      at = &(*at)[index];
      path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    } else {
      return nullptr;
    }
  }
  return at;
}

ConditionOutcome Evaluate(const Condition& c, const engine::Runtime& runtime,
                          const std::function<nlohmann::json()>& state) {
  ConditionOutcome out;
  nlohmann::json actual;
  if (c.isNode) {
    engine::Node* node = FindNode(runtime, c.path);
    // Tested before the missing-node branch, because this property has an answer without a node:
    // exists == false holds then.
    if (c.property == "exists") {
      actual = node != nullptr;
    } else if (!node) {
      out.actual = "(no node '" + c.path + "' in scene " + runtime.ActiveScene() + ")";
      return out;
    } else if (c.property == "active") {
      actual = node->ActiveInHierarchy();
    } else if (c.property == "name") {
      actual = node->Name();
    } else if (c.property == "x") {
      actual = RoundTo(NodePosition(*node).x, 2);
    } else if (c.property == "y") {
      actual = RoundTo(NodePosition(*node).y, 2);
    } else if (c.property == "alpha") {
      actual = RoundTo(NodeAlpha(*node), 3);
    } else if (c.property == "text") {
      auto text = NodeText(*node);
      if (!text) {
        out.actual = "(node '" + c.path + "' shows no text)";
        return out;
      }
      actual = *text;
    }
  } else {
    // Without a state function the dump is empty, so the path reads as missing.
    const nlohmann::json dump = state ? state() : nlohmann::json::object();
    const nlohmann::json* found = FindStatePath(dump, c.path);
    if (!found) {
      out.actual = "(missing)";
      out.held = false;
      return out;
    }
    // Copied, because found points into dump, which is gone after this block.
    actual = *found;
  }
  out.actual = Describe(actual);
  out.held = Compare(actual, c);
  return out;
}

}  // namespace game::scripting
