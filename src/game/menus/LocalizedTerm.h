// A text that shows a term of the localization table and shows it again whenever the display
// language changes (optionally with words around it, e.g. "Menu/EPISODE" + " 3").
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/services/Localization.h"

namespace engine {
class Text;
}

namespace game {

class LocalizedTerm : public engine::Component {
 public:
  LocalizedTerm(engine::ILocalization& localization, std::string termKey, std::string suffixText = {})
      : term(std::move(termKey)), suffix(std::move(suffixText)), localization_(localization) {}

  std::string term;
  std::string suffix;  // appended after the term's text

  // Writes the text of the term into the node's Text now.
  void Refresh();
  void SetTerm(std::string termKey, std::string suffixText = {});

 protected:
  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

 private:
  engine::ILocalization& localization_;
  engine::ILocalization::ListenerId listener_ = 0;
};

}  // namespace game
