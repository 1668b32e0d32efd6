// The episode selection's label (or event list) for the chosen hero: a term per hero shown in the
// label, or, when no text is wanted, the hero's event list raised when the screen starts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class ILocalization;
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

}  // namespace game
