/*
 * Registers a scene that puts the catalog window, a button and a status line on one canvas. The
 * window is built hidden at once, and a component on the canvas polls the client in every update,
 * switching the button and the status text and opening the window once. After that the button
 * reopens it through OpenOurGamesWindow, which looks for the same window under the canvas.
 */
#include "game/scenes/OurGamesScene.h"

#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/catalog/OurGamesManager.h"
#include "game/catalog/OurGamesWindow.h"
#include "game/core/GameContext.h"
#include "game/scenes/OurGamesWindowTemplate.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;

// Waits for the client: shows its state, opens the window the first time it is ready, and keeps
// the catalog button shown exactly while the client is ready.
class OurGamesShowcase : public engine::Component {
 public:
  explicit OurGamesShowcase(const engine::ILocalization& localization) : localization_(localization) {}
  engine::Ref<Node> window;
  engine::Ref<Node> button;
  engine::Ref<engine::Text> status;

 protected:
  void Update() override {
    const catalog::OurGamesManager* manager = catalog::OurGamesManager::Instance();
    const bool ready = OurGamesReady();
    if (button) button->SetActive(ready);
    // The text is empty once the client is ready. Otherwise "Unavailable" needs a manager whose
    // start-up has finished; with no manager, or one still starting, it says "Loading".
    if (status)
      status->text = ready                                   ? std::string()
                     : manager && manager->StartUpFinished() ? Text("OurGames/Unavailable")
                                                             : Text("OurGames/Loading");
    // The flag is set only when there was a window to open, and never cleared, so a window the
    // player closes does not pop up again in the next update.
    if (ready && !opened_ && window) {
      opened_ = true;
      window->SetActive(true);
    }
  }

 private:
  std::string Text(const std::string& term) const { return ui::Term(localization_, term, ""); }

  const engine::ILocalization& localization_;
  bool opened_ = false;
};

void BuildOurGamesScene(GameContext& ctx) {
  Node* canvasNode = ctx.runtime.CreateRoot("Canvas");
  // OpenOurGamesWindow looks the canvas up by this tag; without it the button would open nothing.
  canvasNode->SetTag("MainCanvas");
  canvasNode->AddComponent<engine::Canvas>();
  canvasNode->transform.size = engine::Canvas::kReferenceSize;
  ui::Panel(*canvasNode, "Background", {}, engine::Canvas::kReferenceSize, "panel_dark");
  auto* status = ui::Label(*canvasNode, "Status", {0.f, 200.f}, {1000.f, 100.f}, "",
                           ui::TextStyle{52.f, Color::Hex(0xf3e9d2)});
  engine::Button* button =
      ui::MakeButton(*canvasNode, "Btn_OurGames", {0.f, -200.f}, {520.f, 140.f}, "button",
                     ui::Term(ctx.services.localization, "OurGames/Button", "Other games"),
                     ui::ButtonStyle{ui::TextStyle{56.f, Color::Hex(0xfff4dc), true}});
  button->node()->SetActive(false);

  catalog::OurGamesWindow* window = BuildOurGamesWindow(*canvasNode, ctx.services.localization);
  // The listener keeps these pointers, so the runtime and the localization must outlive the
  // button.
  engine::Runtime* runtime = &ctx.runtime;
  const engine::ILocalization* localization = &ctx.services.localization;
  button->onClick.AddListener([runtime, localization] { OpenOurGamesWindow(*runtime, *localization); });

  auto* showcase = canvasNode->AddComponent<OurGamesShowcase>(ctx.services.localization);
  showcase->window = window->node();
  showcase->button = button->node();
  showcase->status = status;
}

}  // namespace

void RegisterOurGamesScene(GameContext& ctx) {
  // The builder runs later and keeps ctx by reference, so ctx must live as long as the
  // registration.
  ctx.runtime.RegisterScene(kOurGamesSceneName, [&ctx](engine::Runtime&) { BuildOurGamesScene(ctx); });
}

}  // namespace game
