/*
 * Dresses the episode selection once, at start, from the hero held in the shared Plot record. Both
 * components compare the same three English names and work independently of each other, so the
 * hero has to be chosen before they start; a later change is not picked up.
 */
#include "game/menus/LevelSelectionDecor.h"

#include <cstdlib>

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
    // A hero without a key leaves the label's present text alone.
    if (!key) return;
    if (!_textLabel) {
      engine::Log::Warning("_textLabel is null. Object name: " + node()->Name());
      return;
    }
    _textLabel->text = localization_.Get(*key);
    return;
  }
  if (hero == "Knight") Door_Knight.Invoke();
  else if (hero == "Enchantress") Door_Enchantress.Invoke();
  else if (hero == "Sharper") Door_Sharper.Invoke();
}

void DefinitionBackground::Start() {
  if (!mainBg || !plot.nowHero) return;
  const std::string& hero = plot.nowHero->name_en;
  // The numbers are positions in spritesBg, so they must keep its order.
  const int index = hero == "Knight" ? 0 : hero == "Enchantress" ? 1 : hero == "Sharper" ? 2 : -1;
  if (index < 0) return;
  const std::string& entry = spritesBg[static_cast<std::size_t>(index)];
  const auto hash = entry.find('#');
  mainBg->sprite = entry.substr(0, hash);
  // The digits after '#' are read as hexadecimal: "hall#0000ff" yields 255, which Color::Hex turns
  // into the tint.
  if (hash != std::string::npos)
    mainBg->color = engine::Color::Hex(static_cast<unsigned>(std::strtoul(entry.c_str() + hash + 1, nullptr, 16)));
}

}  // namespace game
