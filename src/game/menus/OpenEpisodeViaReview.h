// Opening a locked episode door by visiting the game's store page: coming back 4 s or more after
// opening it unlocks, sooner shows a "too soon" message for 2.5 s. Not offered without a store
// address (or with one that is not http or https).
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/menus/OpenEpisodeVia.h"

namespace engine {
class Button;
class IUrlOpener;
class Node;
}  // namespace engine

namespace game {

class OpenEpisodeViaReview : public OpenEpisodeVia {
 public:
  static constexpr float kCheckAfterSeconds = 1.f;
  static constexpr double kMinimumAwaySeconds = 4.0;
  static constexpr float kNoReviewSeconds = 2.5f;

  OpenEpisodeViaReview(engine::IUrlOpener& urls, std::string storePage) : urls_(urls), storePage_(std::move(storePage)) {}

  engine::Ref<engine::Node> noReview;
  engine::Ref<engine::Button> ownButton;  // the review button
  engine::Ref<engine::Button> btnEvent;   // a second control doing the same
  double time = 0.0;                      // when the store page was opened (real time)

  // Bound to the review button.
  void LoadURL();
  bool Offered() const;

 protected:
  void Start() override;

 private:
  engine::Routine Check();
  engine::Routine ShowNoReview();
  engine::IUrlOpener& urls_;
  std::string storePage_;
  engine::RoutineHandle check_;
};

}  // namespace game
