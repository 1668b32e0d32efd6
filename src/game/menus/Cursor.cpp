/*
 * Reacts to a hero being picked by running two independent routines, one moving the cursor and one
 * fading the buttons. StartCursore takes the hero's name from loadHeroMenu, asks loadStoryMenu
 * whether that hero is open, and passes the answer to ActivMainBtn. Each routine has its own
 * handle, so a new request stops the earlier routine of its kind before starting another.
 */
#include "game/menus/Cursor.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/menus/LoadHeroMenu.h"
#include "game/menus/LoadStoryMenu.h"
#include "game/save/XmlFileSupport.h"

namespace game {

// The file's existence is the only test, so a story already on disk is never overwritten here.
void Cursor::Awake() {
  // The first start: the Knight is always open.
  if (folder_.Exists(StoryFileName("Knight"))) return;
  const EpisodeFlags flags{true, false, false, false, false, false};
  if (auto st = folder_.WriteText(StoryFileName("Knight"), XmlToText(MakeStoryDocument(StoryRootName("Knight"), flags))); !st)
    engine::Log::Error(StoryFileName("Knight") + ": " + st.error());
}

void Cursor::StartCursore(int idxHero) {
  const std::string name = loadHeroMenu ? loadHeroMenu->TakeNameHero(idxHero) : std::string("Null");
  // Runs before the range check below, so the buttons are updated even for an index the cursor
  // cannot move to.
  ActivMainBtn(loadStoryMenu && loadStoryMenu->SearchXmlHero(name));
  if (move_.Running()) StopRoutine(move_);
  if (idxHero < 0 || idxHero >= static_cast<int>(allButtonHeroes.size()) || !cursor || !IsActiveAndEnabled()) return;
  ++movesStarted_;
  move_ = StartRoutine(Move(allButtonHeroes[static_cast<std::size_t>(idxHero)]), "Cursor.Move");
}

void Cursor::ActivBtnsIcons(bool isActiv) {
  for (auto& image : allImageButton)
    if (image) image->raycastTarget = isActiv;
}

engine::Routine Cursor::Move(engine::Vec2 target) {
  ActivBtnsIcons(false);
  bool released = false;
  float t = 0.f;
  while (t < kMoveSeconds && cursor) {
    // The buttons take taps again from the move's first frame on: a tap during a move replaces it.
    if (!released && t < 0.4f) {
      ActivBtnsIcons(true);
      released = true;
    }
    engine::Vec2& p = cursor->transform.position;
    // The curve value is a share of the gap still left, not of the whole path: at 0.25 a cursor
    // 100 units away moves 25, and the next frame works on the remaining 75.
    p = p + (target - p) * std::clamp(curveCursor.Evaluate(t), 0.f, 1.f);
    co_await engine::NextFrame();
    t += runtime().time.deltaTime;
  }
  // Reached with released still false only when the cursor was already gone and the loop never
  // ran.
  if (!released) ActivBtnsIcons(true);
}

void Cursor::SetButtonsOpacity(float b) {
  if (mainButton)
    if (auto* image = mainButton->node()->GetComponent<engine::Image>()) image->color = {1.f, 1.f, 1.f, b};
  if (textMainButton) textMainButton->color = {1.f, 1.f, 1.f, b};
  if (informationButton)
    if (auto* image = informationButton->node()->GetComponent<engine::Image>()) image->color.a = b;
  if (textInformationButton) textInformationButton->color.a = b;
}

void Cursor::ActivMainBtn(bool isActiv) {
  // Two fades at once would both write the opacity and pull it in different directions.
  if (fade_.Running()) StopRoutine(fade_);
  if (mainButton) mainButton->interactable = isActiv;
  if (informationButton) informationButton->interactable = isActiv;
  if (!IsActiveAndEnabled()) {
    SetButtonsOpacity(isActiv ? 1.f : 0.5f);
    return;
  }
  fade_ = StartRoutine(FadeButtons(isActiv), "Cursor.FadeButtons");
}

engine::Routine Cursor::FadeButtons(bool isActiv) {
  const engine::Image* image = mainButton ? mainButton->node()->GetComponent<engine::Image>() : nullptr;
  // Starting from the current alpha lets a reversed fade continue without a jump: from 0.7 to 1
  // takes about 0.3 s at 1 per second.
  float a = image ? image->color.a : 1.f;
  while ((isActiv && a < 1.f) || (!isActiv && a > 0.5f)) {
    SetButtonsOpacity(std::clamp(a, 0.5f, 1.f));
    co_await engine::NextFrame();
    a += (isActiv ? 1.f : -1.f) * runtime().time.deltaTime;
  }
  // The loop stops one step short of its end; the end value is written, so "bright" is 1.
  SetButtonsOpacity(isActiv ? 1.f : 0.5f);
}

}  // namespace game
