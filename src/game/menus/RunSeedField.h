// The episode screen's seed field: tap it and type a run seed a friend shared (digits, Backspace,
// Enter or a second tap to keep it); the next run started from a door plays from that seed. Shows
// "random" while no seed is typed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class ILocalization;
}

namespace game {

class DataMap;
class LocalizedTerm;

class RunSeedField : public engine::Component {
 public:
  static constexpr std::size_t kMaxDigits = 9;

  RunSeedField(engine::Event<const std::string&>& keys, DataMap& map, engine::ILocalization& localization)
      : keys_(keys), map_(map), localization_(localization) {}

  engine::Ref<LocalizedTerm> caption;  // "Run seed" and ": 1234"

  // A tap: starts typing, or keeps what was typed.
  void Tap();
  // One key while typing; true when the field used it.
  bool OnKey(const std::string& key);
  bool Typing() const { return typing_; }
  const std::string& Digits() const { return digits_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Keep();
  void Show();
  engine::Event<const std::string&>& keys_;
  engine::Event<const std::string&>::ListenerId listener_ = 0;
  DataMap& map_;
  engine::ILocalization& localization_;
  std::string digits_;
  bool typing_ = false;
};

}  // namespace game
