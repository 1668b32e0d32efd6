// Small builders of UI elements shared by the screens built in code: a child at a place, a
// picture that never takes taps, an outlined label, a bar with its fill, a button with a caption.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"

namespace game::ui {

inline constexpr engine::Color kPale = engine::Color::Hex(0xf3e9d2);

engine::Node* Child(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
engine::Image* Decoration(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          const std::string& sprite, engine::Color tint = engine::Color::White());
engine::Text* Label(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size, float fontSize,
                    std::string text = {}, engine::Color tint = kPale);
struct Bar {
  engine::Node* back;
  engine::Node* fill;  // pivot at its left edge: its width is the filled part
};
Bar MakeBar(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
            const std::string& fillPicture);
engine::Button* MakeButton(engine::Node& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                           const std::string& picture, std::string caption, float fontSize = 50.f);

}  // namespace game::ui
