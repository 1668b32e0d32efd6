// Escape and the phone's back key ("AC Back") open and close the settings panel; an open
// language list closes first.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class Pause;

class PauseKeys : public engine::Component {
 public:
  explicit PauseKeys(engine::Event<const std::string&>& keys) : keys_(keys) {}
  engine::Ref<Pause> pause;
  // Handles one key; returns whether it was a pause key.
  bool OnKey(const std::string& key);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<const std::string&>& keys_;
  engine::Event<const std::string&>::ListenerId listener_ = 0;
};

}  // namespace game
