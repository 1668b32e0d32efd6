/*
 * Offers a saved run for continuing or declining, and turns a readable save into the records the
 * map scene starts from. Start reads the store to choose between a hidden window, the offer and
 * the broken message; Open reads it again and either prepares the records and changes scene, or
 * falls back to the message or to hiding. ShowBroken erases the run before it explains, so the
 * message stands for a run that is already gone. busy_ holds off both choices while a routine
 * runs, and broken_ also blocks continuing.
 */
#include "game/save/LoadSaveGame.h"

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/content/ContentLoader.h"
#include "game/core/GameContext.h"
#include "game/core/SceneNames.h"

namespace game {

namespace {

// A lookup that answers the term itself counts as having no translation, so the fallback is shown
// instead of a raw key such as "Menu/Level".
std::string Term(const engine::ILocalization& loc, const std::string& term, const std::string& fallback) {
  std::string text = loc.Get(term);
  return text == term ? fallback : text;
}

// "Continue your run?" over "Knight · EPISODE 1 · Level 3": what continuing gives back.
std::string Summary(const engine::ILocalization& loc, const runsave::SavedRun& run) {
  const std::string hero = Term(loc, "Hero/Name_" + run.hero->name_en, run.hero->name_en);
  // nowMap counts from 0 while the player sees levels from 1, so a stored 2 is shown as level 3.
  return Term(loc, "Menu/Continue run", "Continue your run?") + "\n" + hero + " \u00b7 " +
         Term(loc, "Menu/EPISODE", "Episode") + " " + std::to_string(run.episode) + " \u00b7 " +
         Term(loc, "Menu/Level", "Level") + " " + std::to_string(run.nowMap + 1);
}

}  // namespace

void PrepareContinue(GameContext& ctx, const runsave::SavedRun& run) {
  GameRecords& records = ctx.records;
  records.plot.nowHero = run.hero;
  records.plot.nowStory = run.story;
  records.plot.nowEpisode = run.episode;
  records.dataMap.NowListMaps.assign(run.maps.begin(), run.maps.end());
  // The index needs no check here because ReadRunSave accepts only 0 to 5 and fills all six maps;
  // a SavedRun built another way must keep to that.
  records.dataMap.NowMap = run.maps[static_cast<std::size_t>(run.nowMap)];
  records.dataMap.RunSeed = run.runSeed;  // shown on the pause panel again
  ctx.options.runLevel = 1;  // all six maps are built; the install removes those already left
  ctx.options.continueRun = true;
}

void DropBrokenRun(GameContext& ctx, const runsave::RunSaveFault& fault) {
  engine::Log::Error(fault.Message() + "; the saved run cannot be continued and was erased");
  runsave::EraseRun(ctx.services.prefs, ctx.content);
  if (engine::Status st = ctx.services.prefs.Save(); !st) engine::Log::Error("run save: " + st.error());
}

std::optional<runsave::RunSaveFault> ContinueSavedRun(GameContext& ctx) {
  runsave::RunSaveRead read = runsave::ReadRunSave(ctx.services.prefs, ctx.content, ctx.records.plot, ctx.records.dataCards);
  if (!read.run) {
    // ReadRunSave also reports a fault when no run is stored. Only a run that is present but
    // unreadable is logged and erased; a plain absence is just answered to the caller.
    if (runsave::HasSavedRun(ctx.services.prefs)) DropBrokenRun(ctx, *read.fault);
    return read.fault;
  }
  PrepareContinue(ctx, *read.run);
  return std::nullopt;
}

void LoadSaveGame::Start() {
  if (!runsave::HasSavedRun(ctx_.services.prefs)) return Show(false);
  runsave::RunSaveRead read = runsave::ReadRunSave(ctx_.services.prefs, ctx_.content, ctx_.records.plot, ctx_.records.dataCards);
  if (!read.run) return ShowBroken(*read.fault);
  if (textSave) textSave->text = Summary(ctx_.services.localization, *read.run);
  if (btnOpen) btnOpen->SetActive(true);
  if (btnClose) btnClose->SetActive(true);
  if (btnOk) btnOk->SetActive(false);
  Show(true);
}

void LoadSaveGame::Show(bool shown) {
  if (winSave) winSave->SetActive(shown);
}

void LoadSaveGame::ShowBroken(const runsave::RunSaveFault& fault) {
  DropBrokenRun(ctx_, fault);
  broken_ = true;
  if (textSave)
    textSave->text = Term(ctx_.services.localization, "Menu/Saved run broken",
                          "Your saved run cannot be continued: it no longer matches the game.");
  if (btnOpen) btnOpen->SetActive(false);
  if (btnClose) btnClose->SetActive(false);
  if (btnOk) btnOk->SetActive(true);
  Show(true);
}

void LoadSaveGame::OnOpen() {
  if (busy_ || broken_) return;
  busy_ = true;
  StartRoutine(Open(), "LoadSaveGame.Open");
}

engine::Routine LoadSaveGame::Open() {
  // The run parsed in Start was not kept, so the store is read afresh and may have lost or changed
  // the run since the window opened.
  runsave::RunSaveRead read = runsave::ReadRunSave(ctx_.services.prefs, ctx_.content, ctx_.records.plot, ctx_.records.dataCards);
  if (!read.run) {
    busy_ = false;
    if (runsave::HasSavedRun(ctx_.services.prefs))
      ShowBroken(*read.fault);
    else
      Show(false);
    co_return;
  }
  // From here busy_ stays set on purpose: the fade plays for 0.9 seconds before the scene loads,
  // and a second press in that time must not start another routine.
  if (dacay) dacay->Play("Fast_Blackout_Start");
  PrepareContinue(ctx_, *read.run);
  co_await engine::Wait(kFadeSeconds);
  runtime().LoadScene(scenes::kGameMap);
}

void LoadSaveGame::OnClose() {
  if (busy_) return;
  busy_ = true;
  StartRoutine(Close(), "LoadSaveGame.Close");
}

engine::Routine LoadSaveGame::Close() {
  co_await engine::Wait(kFadeSeconds);
  // Declining forgets the run and the hero last shown; keys that are not a run's stay.
  runsave::EraseRun(ctx_.services.prefs, ctx_.content);
  ctx_.services.prefs.DeleteKey(runsave::kSaveHeroMenu);
  if (engine::Status st = ctx_.services.prefs.Save(); !st) engine::Log::Error("run save: " + st.error());
  Show(false);
  busy_ = false;
}

void LoadSaveGame::OnOk() {
  broken_ = false;
  Show(false);
}

void LoadSaveGame::Clear() {
  ctx_.services.prefs.DeleteAll();
  if (engine::Status st = ctx_.services.prefs.Save(); !st) engine::Log::Error("preferences: " + st.error());
}

}  // namespace game
