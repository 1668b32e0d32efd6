// A card's display data on the table or in a window: its name (from the localization table,
// "Card/Name_" + English name), face picture and slot background.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Image;
class ILocalization;
}  // namespace engine

namespace game {

class AssetItem;

class TakeDataCards : public engine::Component {
 public:
  explicit TakeDataCards(const engine::ILocalization& localization) : localization_(localization) {}

  bool _refreshName = true;
  engine::Ref<engine::Text> _nameCard;
  engine::Ref<engine::Image> _bgCard;
  engine::Ref<engine::Image> _bgCell;
  const AssetItem* _nowCards = nullptr;

  const AssetItem* NowCards() const { return _nowCards; }
  void NowCards(const AssetItem* item) { _nowCards = item; }
  void Render(const AssetItem& item);

 private:
  const engine::ILocalization& localization_;
};

}  // namespace game
