#include "engine/ui/SidePanels.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

template <class T>
std::vector<const T*>& Live() {
  static std::vector<const T*> live;  // enabled ones, most recently enabled last
  return live;
}

template <class T>
void Forget(const T* pass) {
  auto& live = Live<T>();
  live.erase(std::remove(live.begin(), live.end(), pass), live.end());
}

}  // namespace

SidePanels::~SidePanels() { Forget(this); }
void SidePanels::OnEnable() {
  Forget(this);
  Live<SidePanels>().push_back(this);
}
void SidePanels::OnDisable() { Forget(this); }
const SidePanels* SidePanels::Current() {
  const auto& live = Live<SidePanels>();
  return live.empty() ? nullptr : live.back();
}

}  // namespace engine
