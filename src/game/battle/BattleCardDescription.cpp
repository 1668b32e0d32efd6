/*
 * Fills the description panel from a card's template and opens or closes it. Show writes every
 * text and the picture before it activates the panel, and each label goes through TermOr, so a
 * missing translation or localization service still leaves usable English words. Parts that are
 * not wired up are skipped.
 */
#include "game/battle/BattleCardDescription.h"

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"
#include "game/battle/ActivationCards.h"
#include "game/data/CardTemplate.h"

namespace game {

namespace {

std::string TermOr(const engine::ILocalization* loc, const std::string& term, const std::string& fallback) {
  return loc && loc->HasTerm(term) ? loc->Get(term) : fallback;
}

}  // namespace

// Tries the values 1 to 6 against the template. A card accepting 2, 4 and 6 reads "Takes: 2 4 6",
// and one accepting none reads "Takes: -".
std::string BattleCardDescription::RuleText(const ActivationCards& card) const {
  const CardTemplate& p = card.Pattern();
  std::string values;
  for (int v = 1; v <= 6; ++v)
    if (p.Accepts(v)) values += (values.empty() ? "" : " ") + std::to_string(v);
  return TermOr(localization, "Battle/Takes", "Takes") + ": " + (values.empty() ? "-" : values);
}

void BattleCardDescription::Show(const ActivationCards& card) {
  const CardTemplate& p = card.Pattern();
  shown_ = p.name;
  if (title) title->text = TermOr(localization, "Card/Name_" + p.name, p.name);
  if (rule) rule->text = RuleText(card);
  if (description) description->text = TermOr(localization, "Card/Descr_" + p.name, "");
  if (side)
    side->text = card.IsHeroCard() ? TermOr(localization, "Battle/Your card", "Your card")
                                   : TermOr(localization, "Battle/Enemy card", "Enemy's card");
  if (face) face->sprite = p.pictureFace.empty() ? (card.IsHeroCard() ? "card_default" : "card_enemy") : p.pictureFace;
  if (panel) {
    // Moving the panel to the end of its siblings draws it over those beside it.
    panel->SetActive(true);
    panel->SetAsLastSibling();
  }
}

void BattleCardDescription::Close() {
  if (panel) panel->SetActive(false);
}

bool BattleCardDescription::Showing() const { return panel && panel->ActiveSelf(); }

}  // namespace game
