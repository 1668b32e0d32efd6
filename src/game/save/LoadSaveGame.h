// The continue window's component, on the first screen: when its screen starts with a
// saved run in the store it shows the window `winSave`; "continue" rebuilds the story, episode
// and six maps from the store and opens the map scene, which installs the rest (InstalSaveGame);
// "decline" erases the saved run. A saved run that no longer matches the content (an old save
// after a content change, a damaged store) is never half-continued: the window says it cannot be
// continued, the run's keys are erased ("SaveHeroMenu" stays) and the log names the key and value.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphics.h"
#include "game/save/RunSave.h"

namespace game {

struct GameContext;

// The continue routine's records (steps 2 to 5): the hero and story, the episode, the six maps,
// the map entered last; and the map scene is told to install the saved run when it starts.
void PrepareContinue(GameContext& ctx, const runsave::SavedRun& run);

// Reads the saved run and prepares it (PrepareContinue). When it cannot be continued, erases the
// run's keys, makes the store durable, logs the fault and answers it; nothing else changes.
std::optional<runsave::RunSaveFault> ContinueSavedRun(GameContext& ctx);

// Erases a saved run that cannot be continued and logs why.
void DropBrokenRun(GameContext& ctx, const runsave::RunSaveFault& fault);

class LoadSaveGame : public engine::Component {
 public:
  static constexpr double kFadeSeconds = 0.9;

  explicit LoadSaveGame(GameContext& ctx) : ctx_(ctx) {}

  engine::Ref<engine::Node> winSave;        // the continue window
  engine::Ref<engine::Animator> dacay;      // the fade: "Fast_Blackout_Start"
  engine::Ref<engine::Text> textSave;       // what the saved run is, or why it cannot be continued
  engine::Ref<engine::Node> btnOpen;        // continue
  engine::Ref<engine::Node> btnClose;       // decline
  engine::Ref<engine::Node> btnOk;          // shown instead of the two when it cannot be continued

  // The continue button: the continue routine (or the cannot-continue message).
  void OnOpen();
  // The decline button: after 0.9 s the run's keys and "SaveHeroMenu" are erased and the window hides.
  void OnClose();
  // The cannot-continue message's button: hides the window.
  void OnOk();
  // Deletes every key of the store (a reset control; not bound on our screens).
  void Clear();

  bool Busy() const { return busy_; }
  // True while the window says the saved run cannot be continued.
  bool ShowsBroken() const { return broken_; }

 protected:
  void Start() override;

 private:
  engine::Routine Open();
  engine::Routine Close();
  void ShowBroken(const runsave::RunSaveFault& fault);
  void Show(bool shown);

  GameContext& ctx_;
  bool busy_ = false;
  bool broken_ = false;
};

}  // namespace game
