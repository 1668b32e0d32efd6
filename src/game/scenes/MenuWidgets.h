// Small makers of the menu screens' elements: panels, texts (plain or following the language),
// buttons and emoji icons. (The scenes' shared UI helper replaces these once it is in.)
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/menus/LocalizedText.h"

namespace game::menu_ui {

inline constexpr engine::Color kCream = engine::Color::Hex(0xf3e9d2);
inline constexpr engine::Color kGold = engine::Color::Hex(0xffd36b);
inline constexpr engine::Color kMuted = engine::Color::Hex(0xc9b99a);

inline engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           const std::string& picture, engine::Color tint = engine::Color::White()) {
  engine::Node* n = parent->CreateChild(name, pos, size);
  n->AddComponent<engine::Image>(picture, tint);
  return n;
}

inline engine::Text* Label(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           std::string text, float fontSize, engine::Color color = kCream) {
  return parent->CreateChild(name, pos, size)->AddComponent<engine::Text>(std::move(text), fontSize, color);
}

// A text showing a term (and shown again when the language changes).
inline engine::Text* Term(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                          engine::ILocalization& localization, const std::string& term, float fontSize,
                          engine::Color color = kCream) {
  engine::Text* text = Label(parent, name, pos, size, localization.Get(term), fontSize, color);
  text->node()->AddComponent<LocalizedText>(localization, term);
  return text;
}

// An emoji picture ("emoji:<hex code points>") that lets taps through to what is under it.
inline engine::Image* Icon(engine::Node* parent, const std::string& name, engine::Vec2 pos, float size,
                           const std::string& codepoints, engine::Color tint = engine::Color::White()) {
  engine::Node* n = parent->CreateChild(name, pos, {size, size});
  auto* image = n->AddComponent<engine::Image>("emoji:" + codepoints, tint);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

inline engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                  const std::string& picture) {
  engine::Node* n = Panel(parent, name, pos, size, picture);
  return n->AddComponent<engine::Button>();
}

// A button with a text child named "Text" showing a term.
inline engine::Button* TermButton(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                  const std::string& picture, engine::ILocalization& localization,
                                  const std::string& term, float fontSize = 52.f) {
  engine::Button* button = MakeButton(parent, name, pos, size, picture);
  Term(button->node(), "Text", {0, 0}, size, localization, term, fontSize)->bold = true;
  return button;
}

}  // namespace game::menu_ui
