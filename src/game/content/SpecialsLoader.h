// Reads content/specials.json (the combination card, the spell book, the episode modifiers) and
// checks it against the rest of the content and the specials' vocabulary. Any fault throws a
// ContentError naming "specials.json", the record and the field.
#pragma once

#include <memory>
#include <string>

#include "game/data/AssetSpecials.h"

namespace game {

class Content;

// `content` holds every other file already. An empty text gives no specials at all.
std::unique_ptr<AssetSpecials> LoadSpecials(const std::string& text, const Content& content);

}  // namespace game
