// The few calls every screen builder makes: an element with a rectangle, a picture, a label in a
// text style, a button with a caption, a localized term with a fallback. The start, battle,
// inventory and picture-sheet screens build with these instead of keeping copies of their own.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"

namespace game::ui {

using engine::Color;
using engine::Node;
using engine::Vec2;

// How a label is drawn: size in canvas units, colour, weight, outline, alignment.
struct TextStyle {
  float size = 48.f;
  Color color = Color::White();
  bool bold = false;
  Color outline = Color::Clear();
  engine::TextAlign alignment = engine::TextAlign::MiddleCenter;

  TextStyle Sized(float fontSize) const {
    TextStyle s = *this;
    s.size = fontSize;
    return s;
  }
  TextStyle Coloured(Color tint) const {
    TextStyle s = *this;
    s.color = tint;
    return s;
  }
  TextStyle Aligned(engine::TextAlign align) const {
    TextStyle s = *this;
    s.alignment = align;
    return s;
  }
};

// How a button is made: its caption's style and rectangle (offset from the button's centre, and
// how much narrower and lower than the button it is), and whether the button has an opacity group
// of its own (so the rules can dim it and close it to taps).
struct ButtonStyle {
  TextStyle caption;
  Vec2 captionOffset{};
  Vec2 captionInset{};
  bool opacityGroup = false;
};

// A child element with a rectangle and nothing drawn.
inline Node* Element(Node& parent, std::string name, Vec2 position, Vec2 size) {
  return parent.CreateChild(std::move(name), position, size);
}

// A picture on an existing node (an empty name draws a plain rectangle of the tint).
inline engine::Image* Picture(Node& node, std::string sprite, Color tint = Color::White()) {
  return node.AddComponent<engine::Image>(std::move(sprite), tint);
}

// A child element showing a picture; it takes taps, as pictures do.
inline Node* Panel(Node& parent, std::string name, Vec2 position, Vec2 size, std::string sprite,
                   Color tint = Color::White()) {
  Node* node = Element(parent, std::move(name), position, size);
  Picture(*node, std::move(sprite), tint);
  return node;
}

// A drawn element that never takes taps: frames, icons, shading.
inline engine::Image* Decoration(Node& parent, std::string name, Vec2 position, Vec2 size, std::string sprite,
                                 Color tint = Color::White()) {
  auto* image = Picture(*Element(parent, std::move(name), position, size), std::move(sprite), tint);
  image->raycastTarget = false;
  return image;
}

// A text in its own child element, wrapped to the element's width.
inline engine::Text* Label(Node& parent, std::string name, Vec2 position, Vec2 size, std::string text,
                           const TextStyle& style) {
  auto* label = Element(parent, std::move(name), position, size)
                    ->AddComponent<engine::Text>(std::move(text), style.size, style.color);
  label->bold = style.bold;
  label->outline = style.outline;
  label->alignment = style.alignment;
  return label;
}

// A button: a picture that takes taps, an optional opacity group, and a caption child named
// "Text" when the caption is not empty.
inline engine::Button* MakeButton(Node& parent, std::string name, Vec2 position, Vec2 size, std::string picture,
                                  std::string caption, const ButtonStyle& style) {
  Node* node = Panel(parent, std::move(name), position, size, std::move(picture));
  if (style.opacityGroup) node->AddComponent<engine::CanvasGroup>();
  if (!caption.empty())
    Label(*node, "Text", style.captionOffset, size - style.captionInset, std::move(caption), style.caption);
  return node->AddComponent<engine::Button>();
}

// The largest font, from `size` down to `minimum`, at which the text's longest word fits `width`
// (bold letters are taken as 0.72 of the font size wide): a title then wraps only at spaces.
inline float FontForWords(const std::string& text, float width, float size, float minimum) {
  std::size_t longest = 0, run = 0;
  for (unsigned char c : text) {
    if (c == ' ' || c == '\n') {
      run = 0;
      continue;
    }
    if ((c & 0xC0) != 0x80) longest = std::max(longest, ++run);  // count letters, not UTF-8 bytes
  }
  const float needed = static_cast<float>(longest) * 0.72f;
  if (needed <= 0.f) return size;
  return std::clamp(width / needed, minimum, size);
}

// The text of a localization term, or the fallback when the table lacks it.
inline std::string Term(const engine::ILocalization& localization, const std::string& term, std::string fallback) {
  return localization.HasTerm(term) ? localization.Get(term) : std::move(fallback);
}

}  // namespace game::ui
