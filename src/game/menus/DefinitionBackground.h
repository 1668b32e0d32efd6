// The episode selection's background picture for the chosen hero.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class Plot;

class DefinitionBackground : public engine::Component {
 public:
  explicit DefinitionBackground(Plot& plotRecord) : plot(plotRecord) {}

  Plot& plot;
  engine::Ref<engine::Image> mainBg;
  // Knight, Enchantress, Sharper. A picture may carry a tint: "name#rrggbb".
  std::array<std::string, 3> spritesBg;

 protected:
  void Start() override;
};

}  // namespace game
