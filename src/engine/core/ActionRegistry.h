// One registry that binds an action name plus constant arguments from content to a callable.
// Binding checks the name and the arguments against the registered signature and fails with a
// message naming the action, so bad content is caught at load time rather than in play.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using ActionArg = std::variant<int, bool, float, std::string>;
enum class ArgKind { Int, Bool, Float, String };

inline const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::Int: return "int";
    case ArgKind::Bool: return "bool";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "text";
  }
  return "?";
}

template <class Context>
class ActionRegistry {
 public:
  using Callable = std::function<void(Context&, const std::vector<ActionArg>&)>;
  using Bound = std::function<void(Context&)>;

  struct BindResult {
    Bound action;
    std::string error;  // empty on success
    explicit operator bool() const { return error.empty(); }
  };

  void Register(std::string name, std::vector<ArgKind> params, Callable fn) {
    entries_[std::move(name)] = Entry{std::move(params), std::move(fn)};
  }
  bool Has(const std::string& name) const { return entries_.count(name) != 0; }
  const std::vector<ArgKind>* Signature(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.params;
  }

  // Checks the arguments (an int is accepted where a float is expected) and returns the bound call.
  BindResult Bind(const std::string& name, std::vector<ActionArg> args) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return {{}, "unknown action \"" + name + "\""};
    const auto& params = it->second.params;
    if (params.size() != args.size())
      return {{}, "action \"" + name + "\" takes " + std::to_string(params.size()) + " argument(s), got " +
                      std::to_string(args.size())};
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (params[i] == ArgKind::Float && std::holds_alternative<int>(args[i]))
        args[i] = static_cast<float>(std::get<int>(args[i]));
      if (!Matches(params[i], args[i]))
        return {{}, "action \"" + name + "\": argument " + std::to_string(i + 1) + " must be " +
                        ArgKindName(params[i])};
    }
    Callable fn = it->second.fn;
    return {[fn, args = std::move(args)](Context& ctx) { fn(ctx, args); }, {}};
  }

 private:
  static bool Matches(ArgKind k, const ActionArg& a) {
    switch (k) {
      case ArgKind::Int: return std::holds_alternative<int>(a);
      case ArgKind::Bool: return std::holds_alternative<bool>(a);
      case ArgKind::Float: return std::holds_alternative<float>(a);
      case ArgKind::String: return std::holds_alternative<std::string>(a);
    }
    return false;
  }
  struct Entry {
    std::vector<ArgKind> params;
    Callable fn;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
