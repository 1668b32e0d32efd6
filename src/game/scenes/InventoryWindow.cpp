/*
 * Builds the template of the backpack window in code. MakeBackpackTemplate returns a prefab whose
 * builder puts the Inventory and DiscriptionsCard components on the root, lays the veil and the
 * frame, and uses BuildGrid, CardElementTemplate and BuildDescriptionPanel for the pieces. The
 * finished pieces are handed to Inventory at the end through its public fields. Creation order on
 * the root matters, because later children lie over earlier ones: veil, frame, grids, close
 * button, chosen-card ring, description panels.
 */
#include "game/scenes/InventoryWindow.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphics.h"
#include "game/inventory/Cell.h"
#include "game/inventory/DiscriptionsCard.h"
#include "game/inventory/DragDropForInventory.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryCell.h"
#include "game/inventory/InventoryGrid.h"
#include "game/inventory/OpenDiscriptionsCard.h"
#include "game/inventory/InventoryChoice.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kScreen{1080.f, 1920.f};
constexpr Vec2 kTableCentre{0.f, 615.f};
constexpr Vec2 kBagCentre{0.f, -200.f};
constexpr float kFramePadding = 24.f;
const Color kText = Color::Hex(0xfff4dc);
const Color kOutline = Color::Hex(0x1a1410);

using ui::Element;
using ui::Panel;

// Card names: bold cream letters outlined in dark brown.
const ui::TextStyle kCardName{30.f, kText, true, kOutline};

// A grid of cells, three places wide. Cells are children in reverse place order, so that the
// window's cell array entry i (child count - 1 - i) is the cell named with place i.
Node* BuildGrid(Node& window, const char* name, Vec2 centre, int places, Color frame) {
  // Integer division: places has to be a multiple of the column count, or the last, partly filled
  // row would get no room in the frame.
  const int rows = places / grid::kColumns;
  const Vec2 size{kInventoryCellStep.x * grid::kColumns + kFramePadding,
                  kInventoryCellStep.y * static_cast<float>(rows) + kFramePadding};
  Node* gridNode = Panel(window, name, centre, size, "panel_dark", frame);
  // Rows are centred on the grid's own origin. With 8 rows, top is 150 * 7 / 2 = 525, so row 0
  // sits at 525 and row 7 at 525 - 1050 = -525; with 2 rows they sit at 75 and -75.
  const float top = kInventoryCellStep.y * (static_cast<float>(rows) - 1.f) * 0.5f;
  for (int place = places - 1; place >= 0; --place) {
    // Subtracting 1 centres exactly three columns: 0, 1 and 2 give x = -320, 0 and 320. Another
    // column count would need another offset.
    const Vec2 at{kInventoryCellStep.x * static_cast<float>(grid::Column(place) - 1),
                  top - kInventoryCellStep.y * static_cast<float>(grid::Row(place))};
    Panel(*gridNode, "Cell_" + std::to_string(place), at, kInventoryCellSize, "panel_dark", Color::Hex(0x8a7a66))
        ->AddComponent<Cell>();
  }
  return gridNode;
}

// A card element: one cell, or two cells tall with its origin on the upper cell.
engine::Prefab CardElementTemplate(const char* name, int size) {
  return engine::Prefab(name, [size](Node& root) {
    // A tall card covers its upper cell plus one full step down: 140 + 150 = 290.
    const float height = size == 2 ? kInventoryCellSize.y + kInventoryCellStep.y : kInventoryCellSize.y;
    root.transform.size = {kInventoryCellSize.x, height};
    // The upper cell's centre is the origin: the rectangle reaches down over the cell below.
    root.transform.pivot = {0.5f, 1.f - (kInventoryCellSize.y * 0.5f) / height};
    // The rectangle's middle as seen from the origin: 70 - 145 = -75 for a tall card, 0 for a
    // single one. The tall icon and name hang from it, at y = -30 and y = -170.
    const float middle = kInventoryCellSize.y * 0.5f - height * 0.5f;
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::Image>("panel", size == 2 ? Color::Hex(0xd9c7a0) : Color::Hex(0xe8dcc0));
    auto* face = root.AddComponent<InventoryCell>();
    root.AddComponent<DragDropForInventory>();
    root.AddComponent<OpenDiscriptionsCard>();

    const bool tall = size == 2;
    Node* icon = Element(root, "Icon", tall ? Vec2{0.f, middle + 45.f} : Vec2{-88.f, 0.f},
                         tall ? Vec2{170.f, 170.f} : Vec2{112.f, 112.f});
    auto* iconImage = icon->AddComponent<engine::Image>();
    // Presses should land on the card's root, which carries the drag and description components,
    // not on its picture.
    iconImage->raycastTarget = false;
    iconImage->preserveAspect = true;
    auto* text = ui::Label(root, "Name", tall ? Vec2{0.f, middle - 95.f} : Vec2{58.f, 0.f},
                           tall ? Vec2{280.f, 80.f} : Vec2{172.f, 124.f}, "", kCardName);
    face->_nameFiled = text;
    face->_iconFild = iconImage;
    face->_sizeFild = size;
  });
}

// A description panel: a dimmed full screen that closes the description when tapped.
Node* BuildDescriptionPanel(Node& window, const char* name, DiscriptionsCard* descriptions) {
  Node* panel = Panel(window, name, {}, kScreen, "", Color::Black().WithAlpha(0.55f));
  auto* button = panel->AddComponent<engine::Button>();
  button->pressedTint = Color::White();
  // The listener keeps a Ref and tests it at the tap, rather than holding a plain pointer for the
  // button's whole life.
  engine::Ref<DiscriptionsCard> target(descriptions);
  button->onClick.AddListener([target] {
    if (target) target->EndDiscriptions();
  });
  panel->SetActive(false);
  return panel;
}

}  // namespace

// The lambda copies parts, but its members are references, so the copy still refers to the
// caller's records, item and localization. Those have to outlive the prefab.
engine::Prefab MakeBackpackTemplate(const InventoryWindowParts& parts) {
  return engine::Prefab("Backpack", [parts](Node& root) {
    root.SetTag("Inventory");
    root.transform.size = kScreen;
    auto* inventory = root.AddComponent<Inventory>(parts.dataInventory, parts.nullItem, parts.localization);
    auto* descriptions = root.AddComponent<DiscriptionsCard>(parts.dataCards, parts.localization);
    inventory->audio = parts.audio;

    // A dark veil keeps taps from reaching what lies under the window.
    Panel(root, "Veil", {}, kScreen, "", Color::Black().WithAlpha(0.6f));
    Panel(root, "Panel", {0.f, 20.f}, {1040.f, 1800.f}, "panel");

    Node* table = BuildGrid(root, "Parent_Container", kTableCentre, kTablePlaces, Color::Hex(0x6b4a2f));
    Node* bag = BuildGrid(root, "Children_Inventory", kBagCentre, kBagPlaces, Color::Hex(0x34414f));

    engine::Ref<Inventory> window(inventory);
    ui::MakeButton(root, "Btn_Close", {430.f, 850.f}, {120.f, 110.f}, "button", "X", {{60.f, kText, true}})
        ->onClick.AddListener([window] {
      if (window) window->CloseInventory();
    });

    auto* choice = Element(root, "TapToPlace", {}, {})->AddComponent<InventoryChoice>();
    engine::Image* ring = ui::Decoration(root, "ChosenCardRing", {}, kInventoryCellSize, "focus_ring", Color::Hex(0xffd36b));
    ring->node()->SetActive(false);
    choice->ring = ring->node();

    Node* top = BuildDescriptionPanel(root, DiscriptionsCard::kTopPanelName, descriptions);
    Node* bottom = BuildDescriptionPanel(root, "Panel_Bottom", descriptions);

    // Inventory gets its nodes only now, after its construction, so its constructor cannot use
    // these fields.
    inventory->_inventory = &root;
    inventory->_container_Parent = table;
    inventory->_container_Children = bag;
    inventory->Card_Size1 = CardElementTemplate("Card_Size1", 1);
    inventory->Card_Size2 = CardElementTemplate("Card_Size2", 2);
    inventory->discriptionsCard = descriptions;
    inventory->panelTop = top;
    inventory->panelBotton = bottom;
  });
}

}  // namespace game
