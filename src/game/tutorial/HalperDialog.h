// The guide's speech bubble: each TextSpawn puts the next numbered line on screen in a fresh
// bubble, typed in letter by letter. For 0.8 s after a line appears the click-catcher over the
// bubble takes no taps (a quick double tap cannot skip a line unread); then the tap hint shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class CanvasGroup;
class ILocalization;
class Node;
class Text;
}  // namespace engine

namespace game {

class TutorialEventFireBase;

class HalperDialog : public engine::Component {
 public:
  static constexpr double kClickGuardSeconds = 0.8;
  static constexpr double kLeaveSeconds = 0.35;
  static constexpr float kTypingRate = 55.f;  // letters per second

  explicit HalperDialog(const engine::ILocalization& localization) : localization_(localization) {}

  int numberDialog = 0;
  std::vector<std::string> mainDialog_Ru;  // authored Russian lines (the table's "ru" texts win)
  std::vector<std::string> mainDialog_En;  // the lines' localization terms
  // Builds a bubble under the folder: a node with a child "Text" (a Text) and, optionally, a child
  // "Hint" with an opacity group (the tap hint).
  std::function<engine::Node*(engine::Node& folder)> objDialog;
  engine::Ref<engine::Node> folderDialog;
  engine::Ref<engine::Node> nowDialogObj;
  engine::Ref<engine::Animator> helperAnim;
  std::string reactionAnimName = "Reaction";
  engine::Ref<engine::Animator> btnSwipe;
  std::string startSwipeAnimName = "StartSwipe";
  std::string endSwipeAnimName = "EndSwipe";
  engine::Ref<engine::CanvasGroup> btnClick;
  engine::Ref<TutorialEventFireBase> firebase;

  int NumberDialog() const { return numberDialog; }
  void NumberDialog(int value) { numberDialog = value; }
  int MaxNumberDialog() const { return static_cast<int>(mainDialog_En.size()); }

  // Shows line numberDialog (nothing once every line was shown) and moves on to the next.
  void TextSpawn();
  void TextSpawn(float width, float height);
  // The bubble leaves (0.35 s) if one is on screen.
  void TextDelete();
  // Leaves after a delay.
  void TextDeleteAfter(double seconds);
  // Shows the next line after a delay (the script's "show next after t").
  void TextSpawnAfter(double seconds, engine::Vec2 size = {});

  // The analytics name of a line: "HelperDialog-" + the first five letters of the term's name
  // (after its "Tutorial/" category, without spaces and full stops) + "...", or empty for an
  // empty term, which is never reported.
  static std::string LineEventName(const std::string& term);
  // The whole text of the line on screen (typed or not), and how much of it is typed so far.
  const std::string& LineText() const { return lineText_; }
  bool Typing() const;
  bool GuardUp() const { return guardUp_; }

 protected:
  void Update() override;

 private:
  engine::Routine Guard();
  engine::Routine Leave(engine::Ref<engine::Node> bubble, double delay);
  engine::Routine SpawnLater(double delay, engine::Vec2 size);

  const engine::ILocalization& localization_;
  std::string lineText_;
  engine::Ref<engine::Text> typed_;
  float typedLetters_ = 0.f;
  bool guardUp_ = false;
  engine::RoutineHandle guard_;
};

}  // namespace game
