// A large face of a card for the description window: its picture, localized name, icon, the die
// values its slot takes and its description text, built from the card and its battle template.
#pragma once

#include "engine/core/Node.h"
#include "game/data/AssetItem.h"
#include "game/data/CardTemplate.h"

namespace engine {
class ILocalization;
}

namespace game {

inline constexpr engine::Vec2 kCardViewSize{520.f, 720.f};

// Builds the view as the last child of `parent`, named "CardView". `pattern` may be null (the
// card's own pictures are used and the slot shows no values).
engine::Node* BuildCardView(engine::Node& parent, const AssetItem& card, const CardTemplate* pattern,
                            const engine::ILocalization& localization);

// The die values 1 to 6 the template accepts, separated by spaces ("2 4 6").
std::string AcceptedValuesText(const CardTemplate& pattern);

}  // namespace game
