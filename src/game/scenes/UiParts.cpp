/*
 * Builds UI elements under a given parent: the other builders all get their node from Child, add
 * the components that draw it, and return what a caller goes on to adjust. Decoration and both
 * parts of a bar switch off raycastTarget so that they don't catch taps, while a button's picture
 * keeps it on.
 */
#include "game/scenes/UiParts.h"

namespace game::ui {

using engine::Node;
using engine::Vec2;

Node* Child(Node& parent, const std::string& name, Vec2 position, Vec2 size) { return parent.CreateChild(name, position, size); }

engine::Image* Decoration(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& sprite,
                          engine::Color tint) {
  auto* image = Child(parent, name, position, size)->AddComponent<engine::Image>(sprite, tint);
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(Node& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize, std::string text,
                    engine::Color tint) {
  auto* label = Child(parent, name, position, size)->AddComponent<engine::Text>(std::move(text), fontSize, tint);
  label->bold = true;
  label->outline = engine::Color::Black();
  return label;
}

Bar MakeBar(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& fillPicture) {
  Node* back = Child(parent, name, position, size);
  back->AddComponent<engine::Image>("bar_back")->raycastTarget = false;
  // The fill starts at the back's left edge and is 10 units lower in height: a 200 by 30 bar gets
  // a 200 by 20 fill at x = -100.
  Node* fill = Child(*back, "Fill", {-size.x * 0.5f, 0.f}, {size.x, size.y - 10.f});
  fill->transform.pivot = {0.f, 0.5f};
  fill->AddComponent<engine::Image>(fillPicture)->raycastTarget = false;
  return {back, fill};
}

engine::Button* MakeButton(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& picture,
                           std::string caption, float fontSize) {
  Node* node = Child(parent, name, position, size);
  node->AddComponent<engine::Image>(picture);
  node->AddComponent<engine::CanvasGroup>();
  // An empty caption makes no "Text" child, so code looking for one must expect null.
  if (!caption.empty()) Label(*node, "Text", {0.f, 4.f}, {size.x - 40.f, size.y - 20.f}, fontSize, std::move(caption));
  return node->AddComponent<engine::Button>();
}

}  // namespace game::ui
