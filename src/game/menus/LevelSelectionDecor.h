// The hero-dependent decoration of the episode selection: a label or event list per
// hero (DefinitionAction) and the background picture per hero (DefinitionBackground).
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class ILocalization;
class Image;
class Text;
}  // namespace engine

namespace game {

class Plot;

class DefinitionAction : public engine::Component {
 public:
  DefinitionAction(Plot& plotRecord, engine::ILocalization& localization) : plot(plotRecord), localization_(localization) {}

  Plot& plot;
  engine::Event<> Door_Knight;
  engine::Event<> Door_Enchantress;
  engine::Event<> Door_Sharper;
  bool _needLocalization = true;
  std::string Door_Knight_Key;
  std::string Door_Enchantress_Key;
  std::string Door_Sharper_Key;
  engine::Ref<engine::Text> _textLabel;

 protected:
  void Start() override;

 private:
  engine::ILocalization& localization_;
};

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
