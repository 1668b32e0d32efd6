// The face of a card element in the inventory: its name, its icon and how many cells it takes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphics.h"

namespace game {

class InventoryCell : public engine::Component {
 public:
  engine::Ref<engine::Text> _nameFiled;
  engine::Ref<engine::Image> _iconFild;
  int _sizeFild = 1;

  void Show(const std::string& name, const std::string& icon, int size) {
    if (_nameFiled) _nameFiled->text = name;
    if (_iconFild) _iconFild->sprite = icon;
    _sizeFild = size;
  }
};

}  // namespace game
