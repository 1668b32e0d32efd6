// Named animation states and boolean flags of a panel or button; the front end shows the state,
// the rules only ask for it ("Btn_LookEnemy_Start", "EndAnimation").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class StateAnimator : public engine::Component {
 public:
  void Play(const std::string& state) {
    current = state;
    played.push_back(state);
    if (played.size() > 32) played.erase(played.begin());
  }
  void SetBool(const std::string& name, bool value) { flags[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
  }

  std::string current;
  std::vector<std::string> played;  // the latest states, oldest first
  std::map<std::string, bool> flags;
};

}  // namespace game
