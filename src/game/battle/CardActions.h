// The card action vocabulary bound to ActivationCards: every name a card template may list, with
// its argument kinds, in one engine::ActionRegistry. Binding a template checks every entry, so a
// card naming an unknown action or the wrong arguments fails when the battle's templates are
// built, with an error naming the card.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ActionRegistry.h"
#include "game/data/CardTemplate.h"

namespace game {

class ActivationCards;

struct BoundCardActions {
  using Bound = std::function<void(ActivationCards&)>;
  std::vector<Bound> LimitationEvent, EventCard, EffectEvent;
};

class CardBindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const engine::ActionRegistry<ActivationCards>& CardActionRegistry();

// Binds the template's three lists; throws CardBindingError ("card \"Sword\": EventCard[0]: ...").
BoundCardActions BindCardActions(const CardTemplate& pattern);

}  // namespace game
