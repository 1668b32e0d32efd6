// A status-effect counter: one record per effect kind and side, and one per countdown card.
// Authored picture and start value, plus two live fields the battle writes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/NonCopyable.h"
#include "game/data/UiElementHandle.h"

namespace game {

enum class EffectKind {
  Defense, Weaken, Fire, Poison, Blind, Freeze, Thorn, Shock, Lock, Dodges, Curse, FixedSpawnDice
};

inline constexpr std::array<std::string_view, 12> kEffectKindNames = {
    "Defense", "Weaken", "Fire",  "Poison", "Blind", "Freeze",
    "Thorn",   "Shock",  "Lock",  "Dodges", "Curse", "FixedSpawnDice"};

inline std::string_view EffectKindName(EffectKind kind) {
  return kEffectKindNames[static_cast<std::size_t>(kind)];
}

inline std::optional<EffectKind> EffectKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kEffectKindNames.size(); ++i)
    if (kEffectKindNames[i] == name) return static_cast<EffectKind>(i);
  return std::nullopt;
}

class IEffect {
 public:
  virtual ~IEffect() = default;
  virtual const std::string& bgEffect() const = 0;  // the effect's icon picture
  virtual int countEffect() const = 0;              // live stack, or a countdown's remaining count
  virtual int MaxValue() const = 0;                 // a countdown's start value
  virtual UiElementHandle objEffect() const = 0;    // live: the icon showing this effect
  virtual void SetCountEffect(int value) = 0;
  virtual void SetObjEffect(UiElementHandle element) = 0;
};

class AssetEffect final : public IEffect, private NonCopyable {
 public:
  // Record name; the description window shows the text of "Effect/" + this name.
  std::string _name;
  std::string _bgEffect;
  int _countEffect = 0;
  int _MaxValue = 0;
  UiElementHandle _objEffect;

  const std::string& Name() const { return _name; }
  const std::string& bgEffect() const override { return _bgEffect; }
  int countEffect() const override { return _countEffect; }
  int MaxValue() const override { return _MaxValue; }
  UiElementHandle objEffect() const override { return _objEffect; }
  void SetCountEffect(int value) override { _countEffect = value; }
  void SetObjEffect(UiElementHandle element) override { _objEffect = element; }
};

}  // namespace game
