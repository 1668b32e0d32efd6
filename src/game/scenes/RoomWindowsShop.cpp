// The shop window: its counters, the row of offers, the buy buttons, the full-heal offer.
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "game/rooms/Magazine.h"
#include "game/rooms/ScrollOffers.h"
#include "game/scenes/RoomWindows.h"
#include "game/scenes/UiKit.h"
#include "game/services/Rewarded.h"

namespace game {

using engine::Color;
using engine::Node;
using engine::Vec2;

namespace {

const Color kCream = Color::Hex(0xfff4dc);
const Color kInk = Color::Hex(0x1a1410);
const Color kGold = Color::Hex(0xffd36b);
// Shared by the coin and video buttons of the cards and by both buttons of the heal offer, so they
// stay the same size.
constexpr Vec2 kBuyButton{300.f, 110.f};
constexpr Vec2 kOfferSize{374.f, 518.f};
constexpr float kCardsY = 140.f;

const ui::TextStyle kButtonText{46.f, kCream, true, kInk};

// A coin button: its first child holds the price.
engine::Prefab BuyButton() {
  // The price label must be created before the coin, because the price is expected as the first
  // child.
  return engine::Prefab("Btn_Buy", [](Node& root) {
    root.transform.size = kBuyButton;
    ui::Picture(root, "button_green");
    ui::Label(root, "Price", {30.f, 4.f}, {170.f, 90.f}, "0", kButtonText);
    ui::Decoration(root, "Coin", {-80.f, 4.f}, {64.f, 64.f}, "coin");
    root.AddComponent<engine::Button>();
  });
}

// The video button: its picture marks it as paid by a video.
engine::Prefab VideoButton(const std::string& caption) {
  // The caption is copied into the template, as the string passed in may be gone when a button is
  // made from it.
  return engine::Prefab("Btn_Ads", [caption](Node& root) {
    root.transform.size = kBuyButton;
    ui::Picture(root, Magazine::kVideoPicture);
    ui::Label(root, "Caption", {34.f, 4.f}, {200.f, 90.f}, caption, kButtonText.Sized(40.f));
    ui::Decoration(root, "Play", {-96.f, 4.f}, {72.f, 72.f}, "icon_play");
    root.AddComponent<engine::Button>();
  });
}

engine::Prefab SizeLabel() {
  return engine::Prefab("ObjNameSizeCard", [](Node& root) {
    root.transform.position = {0.f, 410.f};
    root.transform.size = {300.f, 80.f};
    // The plate only shows a text, so it must not catch the pointer over the offers.
    ui::Picture(root, "panel_dark")->raycastTarget = false;
    ui::Label(root, "Text", {0.f, 0.f}, {280.f, 70.f}, "", {40.f, kCream, true, kInk});
  });
}

engine::Prefab HealOffer(const engine::ILocalization& loc) {
  // Both texts are looked up now and copied into the template, which then no longer needs loc.
  const std::string title = ui::Term(loc, "Rooms/Full_Heal", "Full heal");
  const std::string watch = ui::Term(loc, "Rooms/Watch", "Watch");
  return engine::Prefab("BuyHp", [title, watch](Node& root) {
    root.transform.size = kOfferSize;
    ui::Picture(root, "panel");
    root.AddComponent<engine::CanvasGroup>();
    ui::Label(root, "Title", {0.f, 190.f}, {340.f, 80.f}, title, {46.f, kGold, true, kInk});
    ui::Decoration(root, "Heart", {0.f, 40.f}, {220.f, 200.f}, "heart");
    // Shows the price from Magazine::kHealPrice, so the label follows the constant. The node names
    // and the order of the parts are all the template fixes; no listener is attached here.
    auto* coins = ui::MakeButton(root, "Btn_HpMoney", {0.f, -120.f}, kBuyButton, "button_green",
                                 std::to_string(Magazine::kHealPrice), {kButtonText, {30.f, 4.f}, {130.f, 20.f}, false});
    ui::Decoration(*coins->node(), "Coin", {-80.f, 4.f}, {64.f, 64.f}, "coin");
    auto* video = ui::MakeButton(root, "Btn_HpAd", {0.f, -240.f}, kBuyButton, Magazine::kVideoPicture, watch,
                                 {kButtonText.Sized(40.f), {34.f, 4.f}, {100.f, 20.f}, false});
    ui::Decoration(*video->node(), "Play", {-96.f, 4.f}, {72.f, 72.f}, "icon_play");
  });
}

// Coins, dice and health along the top of the shop.
void BuildCounters(Node& frame, Magazine& shop) {
  // The numbers here are only starting texts. The shop keeps the pointers to the labels and to the
  // health fill, and so can update them without searching the tree.
  Node* row = ui::Panel(frame, "Counters", {0.f, 590.f}, {980.f, 110.f}, "panel_dark");
  ui::Decoration(*row, "IconCoins", {-420.f, 0.f}, {70.f, 70.f}, "coin");
  shop.textYouMoney = ui::Label(*row, "textYouMoney", {-320.f, 0.f}, {130.f, 70.f}, "0", {48.f, kGold, true, kInk});
  ui::Decoration(*row, "IconDice", {-180.f, 0.f}, {70.f, 70.f}, "icon_dice");
  shop.textYouDice = ui::Label(*row, "textYouDice", {-90.f, 0.f}, {110.f, 70.f}, "x0", {48.f, kCream, true, kInk});
  Node* back = ui::Panel(*row, "HpBar", {240.f, 0.f}, {440.f, 60.f}, "bar_back");
  Node* fill = ui::Panel(*back, "redPanel_HP", {-220.f, 0.f}, {440.f, 50.f}, "bar_fill_hp");
  // With the pivot on the left edge, at -220 in a back 440 wide, the bar shrinks towards the left.
  // At half health it would run from -220 to 0; with a centred pivot it would draw in from both
  // ends.
  fill->transform.pivot = {0.f, 0.5f};
  shop.redPanel_HP = fill;
  shop.textYouHp = ui::Label(*back, "textYouHp", {0.f, 0.f}, {420.f, 56.f}, "", {40.f, kCream, true, kInk});
}

}  // namespace

// Builds the window, then gives the Magazine component its counters, its scrolling row, the
// templates it makes offers from, and its texts. The component creates the offers themselves
// later; the row is left empty here.
void BuildShopWindow(Node& main, const RoomsEnv& rooms, const engine::ILocalization& loc) {
  room_ui::Window w = room_ui::MakeWindow(main, "Magazine", {1040.f, 1700.f}, 740.f, ui::Term(loc, "Rooms/Shop_Title", "Shop"));
  // MakeWindow has already added the title at 740, and the awning covers 690 to 890. Moving it to
  // the front of the child list draws it behind the title instead of over it.
  ui::Decoration(*w.frame, "Awning", {0.f, 790.f}, {1060.f, 200.f}, "shop_awning")->node()->SetAsFirstSibling();
  auto* shop = w.root->AddComponent<Magazine>(rooms);
  // Sits on the same root as the shop, so both live as long as the window. Its firebase pointer
  // comes from the map environment and has to be set here.
  shop->rewarded = w.root->AddComponent<Rewarded>();
  shop->rewarded->firebase = rooms->map->firebase;
  BuildCounters(*w.frame, *shop);

  // The panel is invisible, but it still gives the row an area that can be touched between the
  // offers.
  Node* view = ui::Panel(*w.frame, "ScrollView", {0.f, 40.f}, {1040.f, 1000.f}, "", Color::Clear());
  // Cuts off whatever leaves the 1040 by 1000 view. The mask is on the view and the offers go into
  // the content, so the content can move while the visible area stays put.
  view->AddComponent<engine::RectMask>();
  Node* content = ui::Element(*view, "Content", {0.f, 0.f}, {1040.f, 1000.f});
  auto* row = view->AddComponent<ScrollOffers>();
  row->content = content;
  // The shop fills the same node that the row scrolls; the two must stay the same.
  shop->container = content;
  shop->scrollCards = row;
  // Places for one, two or three offers, all centred on 0. With offers 374 wide, two reach 240 +
  // 187 = 427 and fit in the half width of 520. Of three, the right one spans 373 to 747, so part
  // of it is hidden until the row is scrolled.
  shop->isOneCard = {{0.f, kCardsY}};
  shop->isTwoCard = {{-240.f, kCardsY}, {240.f, kCardsY}};
  shop->isThreeCard = {{-560.f, kCardsY}, {0.f, kCardsY}, {560.f, kCardsY}};
  // These are templates, not nodes: nothing appears in the window until the shop makes copies.
  shop->Btn_Buy = BuyButton();
  shop->Btn_Ads = VideoButton(ui::Term(loc, "Rooms/Watch", "Watch"));
  shop->ObjNameSizeCard = SizeLabel();
  shop->buyHp = HealOffer(loc);

  // One notice serves several messages, so it is built empty and its line is kept to be filled
  // with one of the texts below.
  engine::Text* noticeText = nullptr;
  shop->Event_NoBuy = room_ui::Notice(*w.frame, "Event_NoBuy", {0.f, -520.f}, {860.f, 110.f}, "", &noticeText);
  shop->noticeText = noticeText;
  shop->textNoCoins = ui::Term(loc, "Rooms/No_Coins", "Not enough coins");
  shop->textNoVideo = ui::Term(loc, "Rooms/No_Video", "No video right now");
  shop->textNoRoom = ui::Term(loc, "Rooms/No_Room_Shop", "No room in your backpack");

  auto* back = ui::MakeButton(*w.frame, "Btn_Back", {0.f, -720.f}, {420.f, 130.f}, "button_red",
                              ui::Term(loc, "Rooms/Back", "Back"), {kButtonText.Sized(52.f), {0.f, 4.f}, {40.f, 20.f}, false});
  // Taken as a reference that can be tested, so the listener does not call into a shop that is
  // gone.
  engine::Ref<Magazine> target(shop);
  back->onClick.AddListener([target] {
    if (target) target->Btn_Back();
  });
  shop->btn_Back = back;
  // Stored last, when the component has all its parts, so that the rooms can reach the shop
  // through the shared environment.
  rooms->magazine = shop;
}

}  // namespace game
