/*
 * Builds a card face as a small tree of nodes under the given parent: background, name, icon, dice
 * slot and, where a text exists, a description. The battle template's pictures take precedence
 * over the card's own, and the slot's text comes from asking the template about each die value, so
 * it follows the same rule as the dice check.
 */
#include "game/inventory/CardView.h"

#include "engine/core/Prefab.h"
#include "engine/services/Localization.h"
#include "engine/ui/Graphics.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {
Node* Child(Node& parent, const char* name, Vec2 position, Vec2 size) { return parent.CreateChild(name, position, size); }
}  // namespace

std::string AcceptedValuesText(const CardTemplate& pattern) {
  std::string text;
  // Range and value class both count: a slot for 2 to 5 that takes odd values yields "3 5". The
  // space is added only once the text has content, so none leads or trails.
  for (int value = 1; value <= 6; ++value)
    if (pattern.Accepts(value)) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

Node* BuildCardView(Node& parent, const AssetItem& card, const CardTemplate* pattern,
                    const engine::ILocalization& localization) {
  Node* view = Child(parent, "CardView", {}, kCardViewSize);
  // Three steps of fallback: the template's picture, then the card's background, then the plain
  // "panel" image if both names are empty.
  const std::string& face = pattern && !pattern->pictureFace.empty() ? pattern->pictureFace : card.BackGroundCard();
  view->AddComponent<engine::Image>(face.empty() ? "panel" : face);

  Node* name = Child(*view, "Name", {0.f, 290.f}, {480.f, 90.f});
  auto* nameText = name->AddComponent<engine::Text>(localization.Get("Card/Name_" + card.Name_En()), 46.f,
                                                    Color::Hex(0xfff4dc));
  nameText->bold = true;
  nameText->outline = Color::Hex(0x1a1410);

  Child(*view, "Icon", {0.f, 110.f}, {230.f, 230.f})->AddComponent<engine::Image>(card.UIIcon());

  const std::string& cellPicture = pattern && !pattern->pictureCell.empty() ? pattern->pictureCell : card.BackGroundCell();
  Node* slot = Child(*view, "Slot", {0.f, -110.f}, {170.f, 170.f});
  slot->AddComponent<engine::Image>(cellPicture.empty() ? "panel_dark" : cellPicture);
  auto* values = Child(*slot, "Values", {}, {160.f, 160.f})
                     ->AddComponent<engine::Text>(pattern ? AcceptedValuesText(*pattern) : std::string(), 40.f);
  values->bold = true;
  values->outline = Color::Hex(0x1a1410);

  const std::string descriptionTerm = "Card/Descr_" + card.Name_En();
  // The term is checked first, so a card without a description gets no text node at all.
  if (localization.HasTerm(descriptionTerm)) {
    auto* text = Child(*view, "Description", {0.f, -280.f}, {470.f, 150.f})
                     ->AddComponent<engine::Text>(localization.Get(descriptionTerm), 30.f, Color::Hex(0xfff4dc));
    text->outline = Color::Hex(0x1a1410);
  }
  return view;
}

}  // namespace game
