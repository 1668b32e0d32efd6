/*
 * Runs a pick-one control whose list is rebuilt from the options each time it opens. A click
 * toggles the list; tapping an item closes it and hands its index to SetValue, which clamps it,
 * rewrites the caption and then notifies. The button listeners hold a Ref to the control and test
 * it before use.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"

namespace engine {

int Dropdown::Clamped(int value) const {
  // An empty list would give std::clamp a high bound of -1, below its low bound, which is
  // undefined. With three options, 7 becomes 2 and -1 becomes 0.
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  const int v = Clamped(value);
  const bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  // Comes last, so listeners already see the new value and caption.
  if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamped(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  value_ = Clamped(value_);
  if (captionText) captionText->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
}

bool Dropdown::IsExpanded() const { return list && list->ActiveSelf(); }

void Dropdown::Show() {
  if (!list || !interactable || !IsActiveAndEnabled()) return;
  Node& holder = *list;
  for (auto& child : holder.Children()) {
    // Inactive nodes are neither drawn nor hit, so old items cannot show or take taps beside the
    // new ones.
    child->SetActive(false);
    child->Destroy();
  }
  // Taps outside the list close it: a large transparent blocker behind the items.
  Node* blocker = holder.CreateChild("Blocker");
  blocker->transform.size = {8000.f, 8000.f};
  blocker->SetWorldPosition({0.f, 0.f});
  blocker->AddComponent<Image>("", Color::Clear());
  Ref<Dropdown> self(this);
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  const Vec2 size = holder.transform.size;
  const float top = size.y * (1.f - holder.transform.pivot.y);
  for (std::size_t i = 0; i < options.size(); ++i) {
    Node* item = holder.CreateChild("Item_" + std::to_string(i));
    item->transform.size = {size.x, itemHeight - 4.f};
    // With a holder 400 high, pivot y 0.5 and itemHeight 84, top is 200 and the items sit at y
    // 158, 74, -10; each is 80 high, leaving a gap of 4.
    item->transform.position = {size.x * (0.5f - holder.transform.pivot.x),
                                top - itemHeight * (static_cast<float>(i) + 0.5f)};
    const bool chosen = static_cast<int>(i) == value_;
    item->AddComponent<Image>(itemPicture, chosen ? chosenItemTint : Color::White());
    Node* label = item->CreateChild("Label");
    label->transform.size = item->transform.size;
    label->AddComponent<Text>(options[i], itemFontSize, itemTextColor);
    const int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([self, index] {
      if (!self) return;
      // Closes before setting, so onValueChanged listeners find the list already hidden.
      self->Hide();
      self->SetValue(index);
    });
  }
  holder.SetActive(true);
  holder.SetAsLastSibling();
}

void Dropdown::Hide() {
  if (list) list->SetActive(false);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!interactable) return;
  if (IsExpanded()) Hide();
  else Show();
}

}  // namespace engine
