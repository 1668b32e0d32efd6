/*
 * Looks a term up in the localization table and writes it, with its suffix, into the Text on the
 * same node, on enabling, on a language change and on SetTerm.
 */
#include "game/menus/LocalizedTerm.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphics.h"

namespace game {

void LocalizedTerm::Awake() {
  listener_ = localization_.AddLanguageListener([this](const std::string&) { Refresh(); });
}

void LocalizedTerm::OnDestroy() {
  // The listener captures this, so it must be removed before the component goes; 0 means none is
  // registered.
  if (listener_) localization_.RemoveLanguageListener(listener_);
  listener_ = 0;
}

void LocalizedTerm::SetTerm(std::string termKey, std::string suffixText) {
  term = std::move(termKey);
  suffix = std::move(suffixText);
  Refresh();
}

void LocalizedTerm::Refresh() {
  if (auto* text = node()->GetComponent<engine::Text>()) text->text = localization_.Get(term) + suffix;
}

}  // namespace game
