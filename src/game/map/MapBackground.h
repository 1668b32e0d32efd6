// The map's ground: the episode's background picture, drawn behind every platform and kept
// under the camera (the camera moves it as it pans).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphics.h"
#include "game/data/Plot.h"

namespace game {

class MapBackground : public engine::Component {
 public:
  explicit MapBackground(const Plot& plotRecord) : plot(plotRecord) {}
  const Plot& plot;
  engine::Ref<engine::SpriteRenderer> _background;
  std::vector<std::string> _sprites;  // one per episode, in order

 protected:
  void Start() override;
};

}  // namespace game
