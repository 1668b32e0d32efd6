// The trade window: the trader, the two cards, the trade and back buttons and the notices.
#include "engine/core/Node.h"
#include "game/rooms/Trade.h"
#include "game/scenes/RoomWindows.h"
#include "game/scenes/UiKit.h"

namespace game {

using engine::Color;
using engine::Node;

namespace {
const Color kCream = Color::Hex(0xfff4dc);
const Color kInk = Color::Hex(0x1a1410);
}  // namespace

// Splits the window in two: what belongs to an offer goes under one fading group, while the
// trader, the cards' container, the notices and the back button stay outside it. The Trade
// component receives the parts and is then stored in the rooms environment.
void BuildTradeWindow(Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc) {
  room_ui::Window w = room_ui::MakeWindow(main, "Trade", {1040.f, 1700.f}, 760.f, ui::Term(loc, "Rooms/Trade_Title", "Trader"));
  auto* trade = w.root->AddComponent<Trade>(rooms);
  ui::Decoration(*w.frame, "Trader", {0.f, 560.f}, {300.f, 300.f}, "trader");
  const ui::ButtonStyle style{{52.f, kCream, true, kInk}, {0.f, 4.f}, {40.f, 20.f}, false};

  // As large as the frame and centred on it, so its children use the same coordinates as the
  // frame's own.
  Node* offer = ui::Element(*w.frame, "Offer", {0.f, 0.f}, {1040.f, 1700.f});
  auto* group = offer->AddComponent<engine::CanvasGroup>();
  // The captions, the arrows and the trade button start out invisible and fade together through
  // this one value.
  group->alpha = 0.f;
  const ui::TextStyle caption{40.f, Color::Hex(0xffd36b), true, kInk};
  ui::Label(*offer, "Yours", {-250.f, 420.f}, {440.f, 70.f}, ui::Term(loc, "Rooms/Yours", "Yours"), caption);
  ui::Label(*offer, "Theirs", {250.f, 420.f}, {440.f, 70.f}, ui::Term(loc, "Rooms/Theirs", "The trader's"), caption);
  ui::Decoration(*offer, "Arrows", {0.f, -400.f}, {170.f, 120.f}, "trade_arrows");
  // A child of the offer, so it fades with it. The back button is a child of the frame and stays
  // visible when there is nothing to trade.
  auto* button = ui::MakeButton(*offer, "Btn_Trade", {0.f, -560.f}, {420.f, 130.f}, "button_green",
                                ui::Term(loc, "Rooms/Trade", "Trade"), style);
  // Kept out of the fading group, so the cards placed here are not affected by its alpha.
  Node* container = ui::Element(*w.frame, "container", {0.f, 0.f}, {1040.f, 800.f});

  // The notice is shared by two messages, the finished trade and the empty hand, so its line is
  // kept and the text is set later.
  engine::Text* noOfferText = nullptr;
  trade->noOfferNotice = room_ui::Notice(*w.frame, "NoOffer", {0.f, 0.f}, {880.f, 180.f}, "", &noOfferText);
  trade->noOfferText = noOfferText;
  trade->textTraded = ui::Term(loc, "Rooms/Traded", "The trader has nothing left to trade");
  trade->textNothingToGive = ui::Term(loc, "Rooms/Nothing_To_Give", "You have no card the trader would take");
  // Its text never changes, so no pointer to the line is asked for.
  trade->refusedNotice = room_ui::Notice(*w.frame, "Refused", {0.f, -420.f}, {880.f, 110.f},
                                         ui::Term(loc, "Rooms/Trade_No_Room", "No room for the trader's card"));
  auto* back = ui::MakeButton(*w.frame, "Btn_Back", {0.f, -730.f}, {420.f, 130.f}, "button_red", ui::Term(loc, "Rooms/Back", "Back"), style);
  engine::Ref<Trade> target(trade);
  button->onClick.AddListener([target] {
    if (target) target->Btn_Trade();
  });
  back->onClick.AddListener([target] {
    if (target) target->Btn_Back();
  });
  trade->container = container;
  trade->canvasGroup = group;
  trade->btn_Trade = button;
  trade->btn_Back = back;
  rooms->trade = trade;
}

}  // namespace game
