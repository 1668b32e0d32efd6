// The map script: after the opening monologue the guide walks the player through the map, a
// battle, the chest, the backpack and a second battle. Each tap on the dialog button (or a bound
// action, or a check seeing the asked-for move done) runs the step for the number of lines shown
// so far; a number without a step does nothing, so the script waits for the move it asked for.
#pragma once

#include <array>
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
class Node;
}  // namespace engine

namespace game {

struct DataEnemy;
struct DataHero;
class BattleTutorial;
class CheckTutorial;
class Dicey;
class DynamicCamera;
class FirebaseAnalyticsManager;
class HalperDialog;
class InventoryTutorial;
class TutorialEventFireBase;
class TutorialInformationHeroes;
class UICounter;

class ControllerGameMapDialog : public engine::Component {
 public:
  static constexpr int kGroups = 18;  // groups are numbered 1 to 17
  static constexpr double kEndSeconds = 3.0;
  static constexpr int kBattleHealth = 24;
  // The second fight is scripted through its enemy's first roll: four dice whose faces, played on
  // its cards, bring the hero from kBattleHealth down to the health the enemy-attack check waits for.
  static constexpr std::array<int, 4> kSecondEnemyRoll{6, 6, 5, 4};

  ControllerGameMapDialog(DataHero& hero, DataEnemy& enemy) : DataHero_(hero), DataEnemy_(enemy) {}

  DataHero& DataHero_;
  DataEnemy& DataEnemy_;
  engine::Ref<HalperDialog> halperDialog;
  engine::Ref<DynamicCamera> camera;
  engine::Ref<InventoryTutorial> inventoryTutorial;
  engine::Ref<BattleTutorial> battleTutorial;
  engine::Ref<Dicey> dicey;
  engine::Ref<UICounter> uiCounter;  // the battle's half-turn counter
  engine::Ref<TutorialEventFireBase> firebase;
  engine::Ref<FirebaseAnalyticsManager> analytics;
  engine::Ref<CheckTutorial> checkTutorial;  // writes the marker at the end
  engine::Ref<TutorialInformationHeroes> heroInformation;
  engine::Ref<engine::Node> guideContainer, bubbleContainer;
  engine::Ref<engine::CanvasGroup> guideGroup, bubbleGroup;
  engine::Ref<engine::Node> dialogButton, menuButton, inventoryButton, endOfTurnButton, takePrizeButton,
      takePrizeChestButton, takeDiceButton;
  engine::Ref<engine::Node> blackDot, decayPanel, endOfTutorial;
  engine::Ref<engine::Animator> blackout, cameraShaker, menuShaker;
  engine::Ref<engine::CanvasGroup> topMenuPanel, bottomMenuPanel;
  std::array<engine::Ref<engine::CanvasGroup>, kGroups> highlight, cursor;
  // Windows whose opening is a bound action of the script (watched each frame).
  engine::Ref<engine::Node> battleWindow, chestWindow, inventoryWindow;
  // Where the camera glides at the steps that show the counters, the first enemy, the level
  // counters and the second enemy (camera units; the level map sets them for its own layout).
  engine::Vec2 cameraCounters{-5.f, 1.47f}, cameraFirstEnemy{-10.f, -1.f}, cameraLevel{-10.f, -4.f},
      cameraSecondEnemy{-7.2f, 3.f};
  // Groups that stand over something on the map follow it on the screen as the camera moves.
  struct Anchor {
    engine::Ref<engine::Node> group;
    engine::Ref<engine::Node> target;
    engine::Vec2 offset;
  };
  std::vector<Anchor> anchors;
  // Controls over the map (the tutorial's corner buttons) that stand aside while the backpack is
  // open, so that they cover none of its cards.
  struct Aside {
    engine::Ref<engine::Node> node;
    engine::Vec2 usual, inBackpack;
  };
  std::vector<Aside> asideInBackpack;
  // Where the player goes once the tutorial is over or skipped.
  std::function<void()> leave;

  // Bound to the dialog click button: the step for the current line, at once.
  void DialogController();
  // The step for the current line after `time` seconds.
  void Controller(double time);
  void ClickEventCard();
  void OpenChest();
  // Bound to the chest window's take button: once the card is taken the backpack lesson begins.
  void TakeChestCard();
  void OpenInventory();
  void StartBattle();
  // Bound to the take-dice button: the tap the last lesson asks for.
  void TakeDice();
  // Bound to a highlight group that takes clicks: the asked-for control was tapped, the next
  // line comes and the dialog button takes clicks again.
  void GroupClicked(int group);
  // Bound to "Skip tutorial": the marker is written and the player leads on at once.
  void SkipTutorial();
  bool Finished() const { return finished_; }
  // The check routines started so far (for the state dump): the name of the last one.
  const std::string& LastCheck() const { return lastCheck_; }

  // Whether a number of lines shown has a step of its own (the others wait for a move or a check).
  static bool HasStep(int linesShown);
  // The guide's height on the screen for an authored height (the authored values run 962 to 2060).
  static float GuideY(float authored);

 protected:
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Step();
  void FadeIn(int group, double delay = 0.0);
  void FadeOut(int group, double delay = 0.0);
  void RemoveCursor(int group, double delay = 0.0);
  void HighlightIn(int group, bool clicks, double delay = 0.0);
  void GuideFade(bool in, double delay = 0.0);
  void MoveGuide(float authored, double delay = 0.0);
  void MoveCamera(engine::Vec2 to);
  void Later(double delay, std::function<void()> action);
  void ClickableLater(engine::Ref<engine::Node> node, bool on, double delay);
  void StartCheck(engine::Routine routine, std::string name);
  void Finish(double delay);
  void Leave();

  engine::Routine StartScript();
  engine::Routine Run(double time);
  engine::Routine After(double delay, std::function<void()> action);
  engine::Routine DefaultCardCheck();
  engine::Routine AttackCardCheck();
  engine::Routine EnemyAttackCheck();
  engine::Routine AbilityCheck();
  engine::Routine DieOnCardCheck();
  engine::Routine EnemyHealthCheck();
  engine::Routine SecondBattleCheck();
  engine::Routine InventoryCheck();
  engine::Routine EndAfter(double delay);

  bool heroInformationShown_ = false;
  bool finished_ = false;
  bool started_ = false;
  bool cardDescribed_ = false;
  bool battleOpen_ = false, chestOpen_ = false, inventoryOpen_ = false;
  std::string lastCheck_;
};

}  // namespace game
