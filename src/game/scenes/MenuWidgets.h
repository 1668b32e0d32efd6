// What the menu screens add to the shared UI helpers (UiKit.h): texts that show a localization
// term and follow the language, buttons captioned with one, and emoji icons.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/menus/LocalizedTerm.h"
#include "game/scenes/UiKit.h"

namespace game::menu_ui {

inline constexpr engine::Color kCream = engine::Color::Hex(0xf3e9d2);
inline constexpr engine::Color kGold = engine::Color::Hex(0xffd36b);
inline constexpr engine::Color kMuted = engine::Color::Hex(0xc9b99a);

inline engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           const std::string& picture, engine::Color tint = engine::Color::White()) {
  return ui::Panel(*parent, name, pos, size, picture, tint);
}

inline engine::Text* Label(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           std::string text, float fontSize, engine::Color color = kCream, bool bold = false) {
  ui::TextStyle style{fontSize, color};
  style.bold = bold;
  return ui::Label(*parent, name, pos, size, std::move(text), style);
}

// A text showing a term (and shown again when the language changes).
inline engine::Text* Term(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                          engine::ILocalization& localization, const std::string& term, float fontSize,
                          engine::Color color = kCream, bool bold = false) {
  engine::Text* text = Label(parent, name, pos, size, localization.Get(term), fontSize, color, bold);
  text->node()->AddComponent<LocalizedTerm>(localization, term);
  return text;
}

// An emoji picture ("emoji:<hex code points>") that lets taps through to what is under it.
inline engine::Image* Icon(engine::Node* parent, const std::string& name, engine::Vec2 pos, float size,
                           const std::string& codepoints, engine::Color tint = engine::Color::White()) {
  engine::Image* image = ui::Decoration(*parent, name, pos, {size, size}, "emoji:" + codepoints, tint);
  image->preserveAspect = true;
  return image;
}

inline engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                  const std::string& picture) {
  return ui::MakeButton(*parent, name, pos, size, picture, "", ui::ButtonStyle{});
}

// A button with a bold caption child named "Text" showing a term.
inline engine::Button* TermButton(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                  const std::string& picture, engine::ILocalization& localization,
                                  const std::string& term, float fontSize = 52.f) {
  engine::Button* button = MakeButton(parent, name, pos, size, picture);
  Term(button->node(), "Text", {0, 0}, size, localization, term, fontSize, kCream, true);
  return button;
}

// A square button showing an emoji (the settings gear, ...).
inline engine::Button* IconButton(engine::Node* parent, const std::string& name, engine::Vec2 pos, float size,
                                  const std::string& codepoints) {
  engine::Button* button = MakeButton(parent, name, pos, {size, size}, "button");
  Icon(button->node(), "Icon", {0, 0}, size * 0.7f, codepoints);
  return button;
}

}  // namespace game::menu_ui
