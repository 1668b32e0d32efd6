/*
 * Picks the background entry by the chosen hero's name and splits it into picture and tint.
 */
#include "game/menus/DefinitionBackground.h"

#include <cstdlib>

#include "engine/ui/Graphics.h"
#include "game/data/Plot.h"

namespace game {

void DefinitionBackground::Start() {
  if (!mainBg || !plot.nowHero) return;
  const std::string& hero = plot.nowHero->name_en;
  const int index = hero == "Knight" ? 0 : hero == "Enchantress" ? 1 : hero == "Sharper" ? 2 : -1;
  if (index < 0) return;
  const std::string& entry = spritesBg[static_cast<std::size_t>(index)];
  const auto hash = entry.find('#');
  // "cave#ff8000" gives the picture "cave" and the tint ff8000; without a '#' the whole entry is
  // the picture and the color stays untouched.
  mainBg->sprite = entry.substr(0, hash);
  if (hash != std::string::npos)
    mainBg->color = engine::Color::Hex(static_cast<unsigned>(std::strtoul(entry.c_str() + hash + 1, nullptr, 16)));
}

}  // namespace game
