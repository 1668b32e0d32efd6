// The anvil window: the two large cards, the anvil with its hammer and sparks, the six table
// places, the up and back buttons.
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Animator.h"
#include "game/rooms/Anvil.h"
#include "game/scenes/RoomWindows.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kCream = Color::Hex(0xfff4dc);
const Color kInk = Color::Hex(0x1a1410);
// Wider than a place, so neighbours in a row stand 260 - 245 = 15 apart.
constexpr float kPlaceStep = 260.f;
constexpr Vec2 kPlaceSize{245.f, 245.f};

// An inventory icon: the card's picture above its name, on a light plate.
engine::Prefab IconTemplate(const char* name, bool tall) {
  // The flag is captured by value, since the template can be built from long after this function
  // has returned.
  return engine::Prefab(name, [tall](Node& root) {
    root.AddComponent<engine::CanvasGroup>();
    ui::Picture(root, "panel", tall ? Color::Hex(0xd9c7a0) : Color::Hex(0xe8dcc0));
    // A tall icon covers its own place and the one below. The rows are 250 apart, so its middle
    // lies half of that, 125, below the centre of the upper place. The picture then sits at -125 +
    // 60 = -65 and the name at -125 - 120 = -245; on a small icon they sit at 30 and -80.
    const float middle = tall ? -125.f : 0.f;
    auto* icon = ui::Decoration(root, "Icon", {0.f, middle + (tall ? 60.f : 30.f)}, tall ? Vec2{190.f, 190.f} : Vec2{140.f, 140.f}, "");
    icon->preserveAspect = true;
    ui::Label(root, "Name", {0.f, middle + (tall ? -120.f : -80.f)}, {230.f, 70.f}, "", {30.f, kCream, true, kInk});
  });
}

// The button's "Anvil_Start": it grows in and beats once, inviting the forge.
void AddStartAnimation(engine::Animator& animator) {
  // Left without tracks, so this state animates nothing.
  auto idle = std::make_shared<engine::AnimationClip>();
  auto start = std::make_shared<engine::AnimationClip>();
  // Each key starts with its time and value: 0.6 at the start, past full size to 1.15 at 0.25,
  // back to 0.95 at 0.45, and 1 at 0.6. It must end at 1, or the button would be left at the wrong
  // size. Both axes share the curve, which keeps the proportions.
  engine::AnimationCurve scale({{0.f, 0.6f, 0.f, 0.f}, {0.25f, 1.15f, 0.f, 0.f}, {0.45f, 0.95f, 0.f, 0.f}, {0.6f, 1.f, 0.f, 0.f}});
  start->tracks.push_back({"", engine::AnimatedProperty::ScaleX, scale});
  start->tracks.push_back({"", engine::AnimatedProperty::ScaleY, scale});
  animator.AddState("Idle", idle);
  animator.AddState("Anvil_Start", start);
}

// Makes the places as buttons in two rows of three and records each one in allBtnCell under its
// own index, whatever order they are created in.
void BuildPlaces(Node& frame, Anvil& anvil) {
  Node* places = ui::Element(frame, "Places", {0.f, -400.f}, {800.f, 520.f});
  engine::Ref<Anvil> target(&anvil);
  // Lower row first: an upper place's two-cell icon is drawn over the place below it.
  for (int i = kTablePlaces - 1; i >= 0; --i) {
    // The remainder gives the column and i < 3 the upper row: place 0 is at (-260, 125), place 4
    // at (0, -125) and place 5 at (260, -125).
    const Vec2 at{kPlaceStep * static_cast<float>(i % 3 - 1), i < 3 ? 125.f : -125.f};
    Node* place = ui::Panel(*places, "Cell_" + std::to_string(i), at, kPlaceSize, "panel_dark", Color::Hex(0x8a7a66));
    // The index is copied into the listener, so each place reports its own number to Btn_Cell.
    place->AddComponent<engine::Button>()->onClick.AddListener([target, i] {
      if (target) target->Btn_Cell(i);
    });
    anvil.allBtnCell[static_cast<std::size_t>(i)] = place;
  }
}

}  // namespace

// Lays out the window, hands its parts to the Anvil component on the window's root, and stores
// that component in the shared rooms environment. The order of creation is also the drawing order:
// the hammer and the sparks come after the cards and the places, so they appear over them.
void BuildAnvilWindow(Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc) {
  room_ui::Window w = room_ui::MakeWindow(main, "Anvil", {1076.f, 1800.f}, 820.f, ui::Term(loc, "Rooms/Anvil_Title", "Anvil"));
  auto* anvil = w.root->AddComponent<Anvil>(rooms);
  ui::Label(*w.frame, "Hint", {0.f, 730.f}, {960.f, 70.f},
            ui::Term(loc, "Rooms/Anvil_Hint", "Choose a card of your table to improve"), {38.f, kCream, false, kInk});
  ui::Decoration(*w.frame, "AnvilPicture", {0.f, -20.f}, {560.f, 280.f}, "anvil_big");
  Node* cards = ui::Element(*w.frame, "containerForCard", {0.f, 330.f}, {1040.f, 640.f});
  ui::Decoration(*cards, "Arrow", {0.f, 25.f}, {130.f, 130.f}, "anvil_arrow");
  // Lies to the right of the arrow, inside the cards' container, and is hidden until it is needed.
  anvil->noUpgradeNotice = room_ui::Notice(*cards, "NoUpgrade", {325.f, 25.f}, {380.f, 220.f},
                                           ui::Term(loc, "Rooms/No_Upgrade", "This card cannot be improved"));
  anvil->containerForCard = cards;
  BuildPlaces(*w.frame, *anvil);
  Node* hammer = ui::Decoration(*w.frame, "Hammer", {150.f, 230.f}, {300.f, 300.f}, "hammer")->node();
  // The hammer turns about this point near its lower right corner instead of its centre. The
  // node's position places the pivot, so changing it also shifts the picture.
  hammer->transform.pivot = {0.85f, 0.15f};
  hammer->SetActive(false);
  Node* sparks = ui::Decoration(*w.frame, "Sparks", {0.f, 140.f}, {520.f, 360.f}, "sparks")->node();
  sparks->SetActive(false);
  anvil->hammer = hammer;
  anvil->sparks = sparks;
  // The small template is for a card of one cell, the tall one for a card of two.
  anvil->Card_Size1 = IconTemplate("Card_Size1", false);
  anvil->Card_Size2 = IconTemplate("Card_Size2", true);

  const ui::ButtonStyle style{{52.f, kCream, true, kInk}, {0.f, 4.f}, {40.f, 20.f}, true};
  // The listeners hold this reference and test it before each call, so a tap does nothing once the
  // anvil is gone.
  engine::Ref<Anvil> target(anvil);
  auto* back = ui::MakeButton(*w.frame, "Btn_Back", {-250.f, -800.f}, {400.f, 130.f}, "button_red", ui::Term(loc, "Rooms/Back", "Back"), style);
  back->onClick.AddListener([target] {
    if (target) target->Btn_Back();
  });
  auto* up = ui::MakeButton(*w.frame, "Btn_Up", {250.f, -800.f}, {400.f, 130.f}, "button_green", ui::Term(loc, "Rooms/Forge", "Forge"), style);
  up->onClick.AddListener([target] {
    if (target) target->Btn_UpCard();
  });
  // Placed on the button's own node, so the growing and beating scales only this button with its
  // caption.
  auto* animator = up->node()->AddComponent<engine::Animator>();
  AddStartAnimation(*animator);
  anvil->btn_Back = back;
  anvil->btn_Up = up;
  anvil->animBtn = animator;
  rooms->anvil = anvil;
}

}  // namespace game
