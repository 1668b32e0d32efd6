// The battle's card description: a tap on any card of the table (the hero's or the enemy's)
// opens a large panel with the card's name, the values its slot takes and what it does, in
// words; a tap anywhere closes it. The battle goes on underneath.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ILocalization;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class ActivationCards;

class BattleCardDescription : public engine::Component {
 public:
  engine::Ref<engine::Node> panel;  // the full-screen panel shown while a description is open
  engine::Ref<engine::Image> face;
  engine::Ref<engine::Text> title, rule, description, side;
  const engine::ILocalization* localization = nullptr;
  std::string RuleText(const ActivationCards& card) const;

  // Opens the panel for the card (names, slot rule and description from its template).
  void Show(const ActivationCards& card);
  void Close();
  bool Showing() const;
  // The English name of the card shown last.
  const std::string& ShownCard() const { return shown_; }

 private:
  std::string shown_;
};

}  // namespace game
