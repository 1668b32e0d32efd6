/*
 * Builds the catalog window in code and opens it on request. The window's root starts inactive and
 * holds a dark background button and a panel with the title, the close button and a scrolling
 * viewport. The parts are handed over through the fields of OurGamesWindow, which also keeps the
 * item template. Opening reuses the window found under the tagged canvas, or builds it there when
 * there is none.
 */
#include "game/scenes/OurGamesWindowTemplate.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/ScrollRect.h"
#include "game/catalog/OurGamesDialogItem.h"
#include "game/catalog/OurGamesManager.h"
#include "game/catalog/OurGamesWindow.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr Vec2 kScreen{1080.f, 1920.f};
constexpr Vec2 kPanelSize{1000.f, 1640.f};
// Two items of 400 with a gap of 40 take 840 of the 920 width. Centred at -70 the viewport spans
// -760 to 620, below the title, whose lower edge is at 685.
constexpr Vec2 kViewportSize{920.f, 1380.f};
constexpr Vec2 kItemSize{400.f, 440.f};
const Color kText = Color::Hex(0xfff4dc);
const Color kGold = Color::Hex(0xffd36b);

const ui::TextStyle kCaption{38.f, kText, true};

// One game: a framed picture button with the game's name under it.
engine::Prefab ItemTemplate() {
  // The lambda is the recipe for an item and works only on the root it is given; picture and name
  // start out empty.
  return engine::Prefab("OurGamesItem", [](Node& root) {
    root.transform.size = kItemSize;
    root.AddComponent<engine::CanvasGroup>();  // faded when scrolled out of the view
    ui::Picture(root, "panel_dark");
    auto* button = root.AddComponent<engine::Button>();
    auto* picture = ui::Decoration(root, "Picture", {0.f, 35.f}, {350.f, 340.f}, "");
    picture->preserveAspect = true;
    auto* caption = ui::Label(root, "Name", {0.f, -178.f}, {380.f, 64.f}, "", kCaption);
    auto* item = root.AddComponent<catalog::OurGamesDialogItem>();
    item->_image = picture;
    item->_caption = caption;
    item->_button = button;
  });
}

engine::Button* CloseButton(Node& panel) {
  // Works out to 420, 740 from the panel's centre; the button's left edge at 360 clears the title,
  // which ends at 340.
  return ui::MakeButton(panel, "Btn_Close", {kPanelSize.x * 0.5f - 80.f, kPanelSize.y * 0.5f - 80.f}, {120.f, 110.f},
                        "button", "X", ui::ButtonStyle{ui::TextStyle{60.f, kText, true}});
}

engine::ScrollRect* ItemGrid(Node& panel, catalog::OurGamesWindow& window) {
  // Clear, but hit: a drag in a gap between pictures still scrolls.
  Node* viewport = ui::Panel(panel, "Viewport", {0.f, -70.f}, kViewportSize, "", Color::Clear());
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  Node* content = viewport->CreateChild("Content");
  scroll->content = content;
  window.itemTemplate = ItemTemplate();
  // The first item is made here, from the same template the window keeps, so the window starts out
  // with one entry in its items list.
  Node* first = window.itemTemplate.Instantiate(content);
  window.items.emplace_back(first->GetComponent<catalog::OurGamesDialogItem>());
  window.scroll = scroll;
  // A step is the item size plus a gap of 40: 440 across and 480 down.
  window.cellStep = {kItemSize.x + 40.f, kItemSize.y + 40.f};
  return scroll;
}

}  // namespace

catalog::OurGamesWindow* BuildOurGamesWindow(Node& canvas, const engine::ILocalization& localization) {
  Node* root = canvas.CreateChild(kOurGamesWindowName, {}, kScreen);
  root->SetActive(false);
  auto* window = root->AddComponent<catalog::OurGamesWindow>();

  Node* background = ui::Panel(*root, "MissClickBackground", {}, kScreen, "", Color::Black().WithAlpha(0.65f));
  auto* backgroundButton = background->AddComponent<engine::Button>();
  backgroundButton->pressedTint = Color::White();
  window->_missClickBackground = backgroundButton;

  // The panel takes the taps that land on it, so only the background around it closes.
  Node* panel = ui::Panel(*root, "Panel", {}, kPanelSize, "panel");
  ui::Label(*panel, "Title", {-40.f, kPanelSize.y * 0.5f - 80.f}, {760.f, 110.f},
            ui::Term(localization, "OurGames/Title", "More of our games"), ui::TextStyle{60.f, kGold, true});
  window->_closeButton = CloseButton(*panel);
  ItemGrid(*panel, *window);
  return window;
}

bool OpenOurGamesWindow(engine::Runtime& runtime, const engine::ILocalization& localization) {
  Node* canvas = runtime.FindWithTag("MainCanvas");
  // Without a canvas tagged "MainCanvas" nothing is built and the caller gets false.
  if (!canvas) return false;
  Node* window = canvas->Find(kOurGamesWindowName);
  if (!window) window = BuildOurGamesWindow(*canvas, localization)->node();
  // Moved to the end of the canvas's children first, so that siblings added since it was built do
  // not cover it.
  window->SetAsLastSibling();
  window->SetActive(true);
  return true;
}

bool OurGamesReady() {
  // Having no manager counts as not ready, so this can be asked before one exists.
  const catalog::OurGamesManager* manager = catalog::OurGamesManager::Instance();
  return manager && manager->IsReady();
}

}  // namespace game
