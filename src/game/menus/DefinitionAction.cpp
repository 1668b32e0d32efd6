/*
 * When the screen starts, the chosen hero's name selects either a text key for the label or an
 * event list to raise, and an unknown hero changes nothing.
 */
#include "game/menus/DefinitionAction.h"

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphics.h"
#include "game/data/Plot.h"

namespace game {

void DefinitionAction::Start() {
  const std::string hero = plot.nowHero ? plot.nowHero->name_en : std::string();
  if (_needLocalization) {
    const std::string* key = hero == "Knight"        ? &Door_Knight_Key
                             : hero == "Enchantress" ? &Door_Enchantress_Key
                             : hero == "Sharper"     ? &Door_Sharper_Key
                                                     : nullptr;
    if (!key) return;
    // Checked after the key, so the warning appears only when there was a text to show.
    if (!_textLabel) {
      engine::Log::Warning("_textLabel is null. Object name: " + node()->Name());
      return;
    }
    _textLabel->text = localization_.Get(*key);
    // Text mode ends here, so the event lists are not raised as well.
    return;
  }
  if (hero == "Knight") Door_Knight.Invoke();
  else if (hero == "Enchantress") Door_Enchantress.Invoke();
  else if (hero == "Sharper") Door_Sharper.Invoke();
}

}  // namespace game
