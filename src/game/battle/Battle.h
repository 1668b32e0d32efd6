// The battle window's controller: the opening, the poison tick at the start of each side's turn,
// the three endings (win with its rewards and experience bar, loss, finished episode) and the
// clean-up that gives the hero back to the map.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/battle/BattleEnvironment.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
class Image;
}  // namespace engine

namespace game {

class AttackEnemy;
class Cards;
class Dicey;
class ParametersEffects;
class ScrollCards;
class UICounter;
class XMLSaveEpisode;
class DataEnemy;

class Battle : public engine::Component {
 public:
  static constexpr float kMusicVolume = 0.3f;

  explicit Battle(BattleEnv env) : env_(std::move(env)) {}

  engine::Ref<engine::Node> hero;  // the hero's map figure, when there is a map
  engine::Ref<engine::Node> panel_EndStep, _decay;
  engine::Ref<engine::Animator> animHeroWin, animEnemyWin, animNewEpisode;
  engine::Ref<engine::Button> btnEndOfTurn, btnLookEnemyCard;
  engine::Ref<ScrollCards> scrollCards;
  engine::Ref<ParametersEffects> parametersEffects;
  engine::Ref<Dicey> _dicey;
  engine::Ref<Cards> _cards;
  engine::Ref<UICounter> uiCounter;
  engine::Ref<AttackEnemy> attackEnemy;
  engine::Ref<engine::Node> Panel_EndBattle_HeroWin, Panel_EndBattle_EnemyWin, Panel_EndBattle_NewEpisode;
  engine::Ref<engine::Button> Btn_Take_Prize;
  engine::Ref<engine::Text> Text_Counter_Money, Text_Counter_Ex;
  engine::Ref<engine::Node> expirienceBlackBar, expirienceRedBar;
  engine::Ref<engine::Image> enemyPicture;
  // The boss's episode marker (carried by the boss's map object).
  engine::Ref<XMLSaveEpisode> episodeMarker;
  // Where a closed battle leads: none returns to the map in the same scene.
  std::optional<int> returnSceneIndex;
  // Raised when a won battle has closed and the hero is back on the map.
  engine::Event<> battleClosed;

  Dicey* FolderDice() const { return _dicey.Get(); }
  Cards* FolderCard() const { return _cards.Get(); }
  ParametersEffects* FolderEffect() const { return parametersEffects.Get(); }
  engine::Button* BtnEndOfTurn() const { return btnEndOfTurn.Get(); }
  engine::Button* BtnLookEnemyCard() const { return btnLookEnemyCard.Get(); }
  const DataEnemy& GetDataEnemy() const;

  void EffectPoison(bool isHero);
  void StartEndAnimation_EnemyDead();
  void StartEndAnimation_HeroDead();
  void EndBattle_HeroWin();
  void EndBattle_EnemyWin();
  void TapNewEpisode();

  // An ending has started (a side reached 0 health).
  bool Ended() const { return ended_; }
  // A battle fought from the start screen, with no run (no run save) under way: a loss ends no run.
  bool QuickBattle() const;
  // The experience bar: fill's right edge (-width empty, 0 full) now and where it is heading.
  float ExperienceFillEdge() const { return expEdge_; }
  float ExperienceTarget() const { return expTarget_; }

 protected:
  void OnEnable() override;

 private:
  void ClearGameData();
  void DrawExperience();
  void SetExpirienceBar();
  engine::Routine AnimateExperience();
  engine::Routine FadeMusic(float to);
  engine::Routine CloseWin();
  engine::Routine CloseLoss();
  engine::Routine NewEpisodeLater();

  BattleEnv env_;
  bool ended_ = false;
  bool closing_ = false;
  float expEdge_ = 0.f;
  float expTarget_ = 0.f;
  std::uint64_t musicVoice_ = 0;
  float musicVolume_ = 0.f;
};

}  // namespace game
