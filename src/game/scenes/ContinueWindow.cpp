/*
 * Builds the saved-run window and its black veil under the caller's canvas and hands their nodes
 * to one LoadSaveGame component. That component sits on the canvas itself, so hiding the window
 * node does not switch it off. Button taps reach it through a checked Ref, and it gets the text,
 * the buttons and the veil's animator through its fields. The window is returned hidden, with the
 * text still blank.
 */
#include "game/scenes/ContinueWindow.h"

#include <memory>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/core/GameContext.h"
#include "game/save/LoadSaveGame.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;

const ui::TextStyle kText{52.f, Color::Hex(0xf3e9d2)};
const ui::ButtonStyle kButton{{56.f, Color::Hex(0xf3e9d2), true}};

// A black veil that closes in 0.25 s and stays closed when "Fast_Blackout_Start" plays.
engine::Animator* BuildVeil(Node& canvas) {
  Node* veil = ui::Element(canvas, "Save_Blackout", {0.f, 0.f}, engine::Canvas::kReferenceSize);
  veil->AddComponent<engine::Image>("white", Color::Black())->raycastTarget = false;
  auto* group = veil->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.f;
  // The veil covers the full canvas, so it has to let taps through, or the buttons below would
  // stop answering even while it is transparent.
  group->blocksRaycasts = false;
  auto* animator = veil->AddComponent<engine::Animator>();
  auto idle = std::make_shared<engine::AnimationClip>();
  idle->tracks.push_back({"", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Constant(0.f, 0.1f, 0.f)});
  auto fade = std::make_shared<engine::AnimationClip>();
  fade->tracks.push_back({"", engine::AnimatedProperty::Alpha, engine::AnimationCurve::Linear(0.f, 0.f, 0.25f, 1.f)});
  animator->AddState("Idle", idle);
  animator->AddState("Fast_Blackout_Start", fade);
  return animator;
}

}  // namespace

LoadSaveGame* BuildContinueWindow(Node& canvas, GameContext& ctx) {
  const engine::ILocalization& loc = ctx.services.localization;
  auto* load = canvas.AddComponent<LoadSaveGame>(ctx);

  // The shade over the screen takes every tap while the window is up.
  Node* window = ui::Panel(canvas, "WinSave", {0.f, 0.f}, engine::Canvas::kReferenceSize, "white",
                           Color::Hex(0x000000, 0.7f));
  Node* box = ui::Panel(*window, "Box", {0.f, 0.f}, {900.f, 720.f}, "panel");
  auto* title = ui::Label(*box, "Title", {0.f, 250.f}, {820.f, 110.f}, ui::Term(loc, "Menu/Saved run", "Saved run"),
                          kText.Sized(72.f).Coloured(Color::Hex(0xffd36b)));
  title->bold = true;
  load->textSave = ui::Label(*box, "Text", {0.f, 40.f}, {820.f, 260.f}, "", kText);

  engine::Ref<LoadSaveGame> owner(load);
  auto* open = ui::MakeButton(*box, "Btn_Continue", {-210.f, -230.f}, {380.f, 140.f}, "button_green",
                              ui::Term(loc, "Menu/Continue", "Continue"), kButton);
  open->onClick.AddListener([owner] {
    if (owner) owner->OnOpen();
  });
  auto* close = ui::MakeButton(*box, "Btn_Decline", {210.f, -230.f}, {380.f, 140.f}, "button_red",
                               ui::Term(loc, "Menu/New run", "New run"), kButton);
  close->onClick.AddListener([owner] {
    if (owner) owner->OnClose();
  });
  auto* ok = ui::MakeButton(*box, "Btn_SaveOk", {0.f, -230.f}, {380.f, 140.f}, "button",
                            ui::Term(loc, "Menu/OK", "OK"), kButton);
  ok->onClick.AddListener([owner] {
    if (owner) owner->OnOk();
  });
  // OK spans x -190 to 190, across the inner parts of Continue (-400 to -20) and New run (20 to
  // 400), so it starts hidden and must not be shown together with them.
  ok->node()->SetActive(false);
  load->winSave = window;
  load->btnOpen = open->node();
  load->btnClose = close->node();
  load->btnOk = ok->node();
  // Built after the window, the veil is a later child of the canvas and draws over it, so the fade
  // blacks out the window too.
  load->dacay = BuildVeil(canvas);
  window->SetActive(false);
  return load;
}

}  // namespace game
