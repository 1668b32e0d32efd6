// The hero selection's cursor and its two buttons: the cursor glides to the tapped hero
// button along an authored curve (one move at a time: a new tap replaces the move), and the main
// and information buttons fade to full opacity and take taps only for a hero whose story file
// exists; for a locked or missing hero they fade to half and ignore taps. Creating the cursor
// creates the Knight's story file on a first start.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Curve.h"

namespace engine {
class Button;
class IDataFolder;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class LoadHeroMenu;
class LoadStoryMenu;

class Cursor : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 0.5f;

  explicit Cursor(engine::IDataFolder& folder) : folder_(folder) {}

  engine::Ref<LoadStoryMenu> loadStoryMenu;
  engine::Ref<LoadHeroMenu> loadHeroMenu;
  engine::Ref<engine::Node> cursor;
  engine::Ref<engine::Button> mainButton;
  engine::Ref<engine::Text> textMainButton;
  engine::Ref<engine::Button> informationButton;
  engine::Ref<engine::Text> textInformationButton;
  std::vector<engine::Vec2> allButtonHeroes;  // positions of the hero buttons (the cursor's parent space)
  std::vector<engine::Ref<engine::Image>> allImageButton;
  engine::AnimationCurve curveCursor = engine::AnimationCurve::EaseInOut(0.f, 0.f, kMoveSeconds, 1.f);

  void StartCursore(int idxHero);
  void ActivMainBtn(bool isActiv);
  void ActivBtnsIcons(bool isActiv);

  // Cursor moves started so far and whether one runs now (tests).
  int MovesStarted() const { return movesStarted_; }
  bool Moving() const { return move_.Running(); }
  bool Fading() const { return fade_.Running(); }

 protected:
  void Awake() override;

 private:
  engine::Routine Move(engine::Vec2 target);
  engine::Routine FadeButtons(bool isActiv);
  void SetButtonsOpacity(float b);
  engine::IDataFolder& folder_;
  engine::RoutineHandle move_;
  engine::RoutineHandle fade_;
  int movesStarted_ = 0;
};

}  // namespace game
