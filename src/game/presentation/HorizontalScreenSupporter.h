// The landscape layout adapter. The portrait game always keeps its 9:16 column (the
// canvas fits it to the screen's height); at start and then once a second this compares the
// screen's width and height: wider than tall shows the side panels beside the column (made on
// first use), taller than wide takes them away again. It runs on real time, so a paused game
// adapts too.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SidePanels;
}

namespace game {

class HorizontalScreenSupporter : public engine::Component {
 public:
  static constexpr float kCheckSeconds = 1.f;

  // The screen's size in pixels; the front end tells the device on every frame.
  explicit HorizontalScreenSupporter(std::function<engine::Vec2()> screenSize) : screenSize_(std::move(screenSize)) {}

  bool isApplied = false;
  float timer = 0.f;
  engine::Ref<engine::SidePanels> fitter;  // created on first use

  // Compares the sides now and applies or undoes the adaptation.
  void Check();

 protected:
  void Start() override { Check(); }
  void Update() override;

 private:
  std::function<engine::Vec2()> screenSize_;
};

}  // namespace game
