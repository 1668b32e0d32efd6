#include "engine/ui/ColorGradingPass.h"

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

ColorGradingPass::~ColorGradingPass() { Forget(this); }
void ColorGradingPass::OnEnable() {
  Forget(this);
  Live<ColorGradingPass>().push_back(this);
}
void ColorGradingPass::OnDisable() { Forget(this); }
const ColorGradingPass* ColorGradingPass::Current() {
  const auto& live = Live<ColorGradingPass>();
  return live.empty() ? nullptr : live.back();
}

}  // namespace engine
