// The chest window and the mimic's reveal.
#include "engine/core/Node.h"
#include "game/rooms/Chest.h"
#include "game/scenes/RoomWindows.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::Color;
using engine::Node;

namespace {
const Color kCream = Color::Hex(0xfff4dc);
const Color kInk = Color::Hex(0x1a1410);
}  // namespace

// Builds the chest window on the common frame. The same window serves an ordinary chest and the
// mimic's treasure, so the Chest component gets the title widget and both texts. The card holder
// starts empty, and the take button ends the visit through EndChest.
void BuildChestWindow(Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc) {
  room_ui::Window w = room_ui::MakeWindow(main, "Chest", {960.f, 1500.f}, 650.f, ui::Term(loc, "Rooms/Chest_Title", "A chest!"));
  auto* chest = w.root->AddComponent<Chest>(rooms);
  chest->title = w.title;
  // Copied from the title as built, so the ordinary text can be put back after the mimic's has
  // been shown.
  chest->titleChest = w.title->text;
  chest->titleMimic = ui::Term(loc, "Rooms/Mimic_Title", "The mimic's treasure");
  // Created before the chest picture and the card holder, so the light is drawn behind both.
  Node* glow = ui::Decoration(*w.frame, "Glow", {0.f, 140.f}, {900.f, 900.f}, "chest_glow")->node();
  ui::Decoration(*w.frame, "ChestPicture", {0.f, -300.f}, {640.f, 420.f}, "chest_open");
  Node* folder = ui::Element(*w.frame, "folderCard", {0.f, 150.f}, {520.f, 720.f});
  Node* notice = room_ui::Notice(*w.frame, "NoRoom", {0.f, -470.f}, {880.f, 110.f},
                                 ui::Term(loc, "Rooms/No_Room", "No room in your backpack: this card will be lost"));
  ui::ButtonStyle style{{54.f, kCream, true, kInk}, {0.f, 4.f}, {40.f, 20.f}, true};
  auto* take = ui::MakeButton(*w.frame, "Btn_Take", {0.f, -620.f}, {420.f, 130.f}, "button_green",
                              ui::Term(loc, "Rooms/Take", "Take"), style);
  // Tested at the tap, as the button's listener may be called when the component no longer exists.
  engine::Ref<Chest> target(chest);
  take->onClick.AddListener([target] {
    if (target) target->EndChest();
  });
  chest->folderCard = folder;
  chest->Btn_Take = take;
  chest->noRoomNotice = notice;
  chest->glow = glow;
  rooms->chest = chest;
}

// Does not use MakeWindow, whose veil stops taps. It has no component of its own: the root and the
// card holder are stored in the rooms environment, for the code there to show and fill.
void BuildMysteryWindow(Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc) {
  // Over the battle, and never in its way: it lets every tap through and closes by itself.
  Node* root = ui::Element(main, "MysteryBox", {0.f, 0.f}, engine::Canvas::kReferenceSize);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  ui::Decoration(*root, "Veil", {}, engine::Canvas::kReferenceSize, "", Color::Black().WithAlpha(0.45f));
  Node* frame = ui::Decoration(*root, "Frame", {0.f, 120.f}, {1000.f, 860.f}, "panel")->node();
  ui::Decoration(*frame, "Box", {0.f, 330.f}, {200.f, 200.f}, "mystery_box");
  ui::Label(*frame, "Title", {0.f, 190.f}, {920.f, 90.f}, ui::Term(loc, "Rooms/Mimic_Reveal", "A mimic! It fights with"),
            {56.f, Color::Hex(0xffd36b), true, kInk});
  // A tiny anchor placed relative to the frame. The frame is 1000 wide, so its left edge is at
  // -500 and the anchor lies 350 beyond it; cards put here are positioned from that point, not
  // from the frame's middle.
  Node* folder = ui::Element(*frame, "folderCards", {-850.f, -130.f}, {10.f, 10.f});
  root->SetActive(false);
  rooms->mysteryWindow = root;
  rooms->mysteryFolder = folder;
}

}  // namespace game
