// A pick-one list: the closed control shows the chosen option's label; a click opens the list
// (one button per option, built when it opens, over a blocker that closes it when tapped
// outside), and picking an option closes it and reports the new index if it changed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Text;

class Dropdown : public Component, public IPointerClickHandler {
 public:
  // The option labels, in order. Changing them takes effect at the next Show / RefreshShownValue.
  std::vector<std::string> options;
  // Fired with the new index when a pick (or SetValue) changes the value.
  Event<int> onValueChanged;
  // Shows the chosen option's label (may be empty).
  Ref<Text> captionText;
  // The open list's holder (inactive while closed); items are laid out top-down inside its rectangle.
  Ref<Node> list;
  bool interactable = true;
  // Look of the items.
  std::string itemPicture = "button";
  float itemHeight = 84.f;
  float itemFontSize = 40.f;
  Color itemTextColor = Color::White();
  Color chosenItemTint = Color::Hex(0xffd36b);

  // The chosen index: within the options (0 when there are none).
  int Value() const { return value_; }
  // Sets the index (clamped into the options); fires onValueChanged when it changed.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Clamps the value into the options and writes the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override { RefreshShownValue(); }
  void Start() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }

 private:
  int Clamped(int value) const;
  int value_ = 0;
};

}  // namespace engine
