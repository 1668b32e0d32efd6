// Which one of several components of a kind is in force: the most recently enabled one still
// enabled. Components such as the colour-grading pass and the side panels register themselves
// here from OnEnable / OnDisable / their destructor, and the front end asks for the current one.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LatestEnabled {
 public:
  static void Enabled(const T* component) {
    Disabled(component);
    Live().push_back(component);
  }
  static void Disabled(const T* component) {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), component), live.end());
  }
  static const T* Current() {
    const auto& live = Live();
    return live.empty() ? nullptr : live.back();
  }

 private:
  static std::vector<const T*>& Live() {
    static std::vector<const T*> live;  // enabled ones, most recently enabled last
    return live;
  }
};

}  // namespace engine
