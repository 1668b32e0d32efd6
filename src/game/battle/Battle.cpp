/*
 * Runs the battle window from opening to close. OnEnable resets the window and starts the music,
 * and EffectPoison applies one side's poison tick. An ending takes two calls: a StartEndAnimation
 * method marks the battle as ended and shows its panel, then an EndBattle method does the clean-up
 * and starts a delayed close. Rewards go into the hero's record in the first call, so the panel
 * and experience bar show totals already stored. Ended reports the first stage, while closing_
 * keeps the second from running twice.
 */
#include "game/battle/Battle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/battle/AttackEnemy.h"
#include "game/battle/Dicey.h"
#include "game/battle/ParametersEffects.h"
#include "engine/ui/Animator.h"
#include "game/battle/UICounter.h"
#include "game/battle/Cards.h"
#include "game/battle/ScrollCards.h"
#include "game/rules/EffectProcedures.h"
#include "game/save/XMLSaveEpisode.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}
}  // namespace

const DataEnemy& Battle::GetDataEnemy() const { return env_->records.dataEnemy; }

// The window can be opened again after a won battle, so both ending flags, the panels and the
// prize button go back to their starting state here.
void Battle::OnEnable() {
  ended_ = false;
  closing_ = false;
  if (parametersEffects) parametersEffects->ClearOnBattleOpen();
  Show(panel_EndStep, false);
  Show(Panel_EndBattle_HeroWin, false);
  Show(Panel_EndBattle_EnemyWin, false);
  Show(Panel_EndBattle_NewEpisode, false);
  if (Btn_Take_Prize) Btn_Take_Prize->interactable = true;
  if (animHeroWin) animHeroWin->SetBool("EndAnimation", false);
  const auto& enemy = env_->records.dataEnemy;
  if (enemyPicture) enemyPicture->sprite = enemy.Figure ? *enemy.Figure : enemy._sprite;
  env_->PlaySound("battle_start");
  if (env_->map) env_->map->FadeMapMusic(0.f);
  // The looping voice starts silent and is kept in musicVoice_, so a later opening fades the same
  // voice up instead of starting a second one.
  if (!musicVoice_) musicVoice_ = env_->audio.PlayNamed("music_battle", "Music", 0.f, true);
  StartRoutine(FadeMusic(kMusicVolume), "Battle.Music");
}

// Moves the volume by 0.05 every 0.05 s from wherever it stands now, so 0 to 0.3 takes six steps,
// about 0.3 s. The min and max stop the last step from passing the target.
engine::Routine Battle::FadeMusic(float to) {
  while (musicVoice_ && std::abs(musicVolume_ - to) > 1e-4f) {
    musicVolume_ = musicVolume_ < to ? std::min(to, musicVolume_ + 0.05f) : std::max(to, musicVolume_ - 0.05f);
    env_->audio.SetVolume(musicVoice_, musicVolume_);
    co_await engine::Wait(0.05);
  }
}

bool Battle::QuickBattle() const { return env_->runSave == nullptr; }

// The tick is worked out from the side's effect state and its current health. Health is reduced
// first and the effect state changes after it; a tick that did not happen touches neither.
void Battle::EffectPoison(bool isHero) {
  if (!parametersEffects || !uiCounter) return;
  const int hp = isHero ? env_->records.dataHero.HP : env_->records.dataEnemy._hp;
  const rules::PoisonTick tick = rules::TickPoison(parametersEffects->State(isHero), hp);
  if (!tick.ticked) return;
  uiCounter->ApplyRawDamage(isHero, tick.health, true);
  parametersEffects->Apply(tick.change, isHero);
}

void Battle::StartEndAnimation_EnemyDead() {
  ended_ = true;
  Show(Panel_EndBattle_HeroWin, true);
  if (IsActiveAndEnabled()) StartRoutine(FadeMusic(0.f), "Battle.Music");
  if (env_->map) env_->map->FadeMapMusic(kMusicVolume);
  auto& dataHero = env_->records.dataHero;
  const auto& enemy = env_->records.dataEnemy;
  if (Text_Counter_Money) Text_Counter_Money->text = std::to_string(enemy._money);
  dataHero.Money += enemy._money;
  // The reward reads as what is gained: "+5" on the experience row.
  if (Text_Counter_Ex) Text_Counter_Ex->text = "+" + std::to_string(enemy._expirience);
  dataHero.Experience += enemy._expirience;
  SetExpirienceBar();
}

void Battle::StartEndAnimation_HeroDead() {
  ended_ = true;
  Show(Panel_EndBattle_EnemyWin, true);
}

// Works out the fill's right edge, from -width (empty) to 0 (full). Level 1 reads entry 0 of
// LevelExperience. With width 200, 10 needed and 4 owned, each point adds 20, so the edge stops at
// -120 and the fill is 80 wide. A level beyond the table, or a need of 0, gives a full bar.
void Battle::SetExpirienceBar() {
  const auto& dataHero = env_->records.dataHero;
  const float width = expirienceBlackBar ? expirienceBlackBar->transform.size.x : 0.f;
  const std::size_t level = static_cast<std::size_t>(std::max(dataHero.Level, 1) - 1);
  const int need = level < dataHero.LevelExperience.size() ? dataHero.LevelExperience[level] : 0;
  float x = -width;
  if (need > 0) {
    const float step = width / static_cast<float>(need);
    for (int i = 0; i < dataHero.Experience && x < 0.f; ++i) x += step;
    // Rounding of the running sum must not leave a sliver of an earned full bar.
    if (dataHero.Experience >= need) x = std::max(x, 0.f);
  } else {
    x = 0.f;
  }
  // The summed steps can end slightly above 0, so the target is capped at the full bar. The drawn
  // edge restarts from empty on every call.
  expTarget_ = std::min(x, 0.f);
  expEdge_ = -width;
  DrawExperience();
  if (IsActiveAndEnabled()) StartRoutine(AnimateExperience(), "Battle.Experience");
}

void Battle::DrawExperience() {
  const float width = expirienceBlackBar ? expirienceBlackBar->transform.size.x : 0.f;
  if (expirienceRedBar) expirienceRedBar->transform.size.x = std::max(0.f, width + expEdge_);
}

// After a 0.6 s pause the edge moves linearly to its target at 1.5 per second, so the fill takes
// about 0.67 s whatever its length.
engine::Routine Battle::AnimateExperience() {
  const float from = expEdge_;
  co_await engine::Wait(0.6);
  float t = 0.f;
  while (t < 1.f) {
    t = std::clamp(t + runtime().time.deltaTime * 1.5f, 0.f, 1.f);
    expEdge_ = from + (expTarget_ - from) * t;
    DrawExperience();
    if (t >= 1.f) break;
    co_await engine::NextFrame();
  }
  expEdge_ = expTarget_;
  DrawExperience();
}

void Battle::ClearGameData() {
  if (env_->records.dataHero.Name_En == "Enchantress" && env_->spellBook) env_->spellBook->ClearCells();
}

// A second tap does nothing once closing_ is set. A beaten boss ends the run: the save is cleared,
// the finished episode is recorded and the method returns without CloseWin, leaving the window
// open on the new-episode panel, where TapNewEpisode leads on.
void Battle::EndBattle_HeroWin() {
  if (closing_) return;
  closing_ = true;
  if (Btn_Take_Prize) Btn_Take_Prize->interactable = false;
  ClearGameData();
  const AssetEnemy* enemy = env_->records.dataEnemy.NowEnemy;
  if (enemy && enemy->isBoss()) {
    if (env_->runSave) env_->runSave->Clear();
    Show(Panel_EndBattle_NewEpisode, true);
    if (episodeMarker && env_->records.plot.nowHero) episodeMarker->SaveNewEpisode(env_->records.plot.nowHero->Name_en());
    return;
  }
  StartRoutine(CloseWin(), "Battle.CloseWin");
}

// The decay node and end animation get one second before anything is torn down. The map removes
// its enemy object while the enemy record is still filled; only then is the record cleared.
// Listeners of battleClosed run after the clean-up, and switching off this window's own node comes
// last.
engine::Routine Battle::CloseWin() {
  auto& records = env_->records;
  if (animHeroWin) animHeroWin->SetBool("EndAnimation", true);
  if (hero) hero->transform.position = records.dataHero.heroPosition;
  Show(_decay, true);
  co_await engine::Wait(1.0);
  if (env_->map) env_->map->RemoveEnemyObject();
  records.dataEnemy.ClearData();
  if (_dicey) _dicey->ClearDicey();
  // Stretches the enemy's health bar back to its parent's full width, so the next enemy does not
  // start with the beaten one's drained bar.
  if (uiCounter && uiCounter->uiHP_Enemy && uiCounter->uiHP_Enemy->Parent())
    uiCounter->uiHP_Enemy->transform.size.x = uiCounter->uiHP_Enemy->Parent()->transform.size.x;
  if (scrollCards) scrollCards->DestroyCards();
  if (env_->mapCounters) env_->mapCounters->UpdateCounters();
  if (parametersEffects) parametersEffects->GlobalClearEffect();
  Show(Panel_EndBattle_HeroWin, false);
  Show(_decay, false);
  battleClosed.Invoke();
  if (returnSceneIndex) runtime().LoadScene(*returnSceneIndex);
  if (env_->map) env_->map->CameraOn();
  node()->SetActive(false);
}

// A loss clears the run save if there is one; a quick battle has none. Scene 0 loads a second
// later.
void Battle::EndBattle_EnemyWin() {
  if (closing_) return;
  closing_ = true;
  ClearGameData();
  if (animEnemyWin) animEnemyWin->Play("HeroDead_EndAnim");
  if (env_->runSave) env_->runSave->Clear();
  StartRoutine(CloseLoss(), "Battle.CloseLoss");
}

engine::Routine Battle::CloseLoss() {
  co_await engine::Wait(1.0);
  runtime().LoadScene(0);
}

void Battle::TapNewEpisode() {
  if (animNewEpisode) animNewEpisode->Play("NewEpisode_End");
  StartRoutine(NewEpisodeLater(), "Battle.NewEpisode");
}

engine::Routine Battle::NewEpisodeLater() {
  co_await engine::Wait(1.0);
  if (returnSceneIndex)
    runtime().LoadScene(*returnSceneIndex);
  else if (runtime().HasScene(scenes::kLevelSelection))
    runtime().LoadScene(scenes::kLevelSelection);
  else
    runtime().LoadScene(0);  // until the episode menu exists, the first scene
}

}  // namespace game
