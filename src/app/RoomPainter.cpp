/*
 * Paints the room windows' pictures in code, out of simple shapes filled one over another, so
 * nothing is loaded from disk. A request comes in by name, is looked up in a table of painter
 * functions, and the painter found makes a blank image, layers its fills and returns it by value.
 * Order within a painter matters: later fills cover earlier ones, which is why shadows come first
 * and outlines and highlights late. Painters share only the colour constants and two small
 * helpers, and keep nothing between calls.
 */
#include "app/RoomPainter.h"

#include <cmath>
#include <functional>
#include <map>

namespace app {

using namespace paint;

namespace {

// These colours are shared by several painters, which take their lighter and darker tones from
// them with Shade, so changing one recolours more than one picture.
const Rgba kInk = Rgba::Hex(0x1a120d);
const Rgba kGold = Rgba::Hex(0xd9b061);
const Rgba kGoldLight = Rgba::Hex(0xffe08a);
const Rgba kWood = Rgba::Hex(0x8a5a2e);
const Rgba kIron = Rgba::Hex(0x6d7480);
const Rgba kShadow = Rgba::Hex(0x000000, 0.45f);
const Rgba kWhite = Rgba::Hex(0xffffff);

// Coordinates run from 0 to 100 across the width unless units says otherwise, and the height
// follows from the pixel ratio: 320 by 210 is about 65.6 units high, so y values must stay below
// that. A border other than 0 is for nine-slicing.
PaintedPicture Make(int w, int h, float units = 100.f, int border = 0) { return {Image(w, h, units), border}; }

// The face is smaller than the rim disc and lifted by a tenth of the radius. That leaves 0.04 r of
// dark rim above it and 0.24 r below, which reads as the coin's thickness.
void Coin(Image& im, float cx, float cy, float r) {
  im.Fill(Circle(cx, cy, r), kGold.Shade(-0.3f));
  im.Fill(Circle(cx, cy - r * 0.1f, r * 0.86f), VerticalGradient(kGoldLight, cy - r, kGold, cy + r));
  im.Fill(Outline(Circle(cx, cy - r * 0.1f, r * 0.55f), r * 0.1f), kGold.Shade(-0.4f));
}

// An open chest: the lid thrown back, gold heaped inside, iron bands and a lock.
PaintedPicture ChestOpen() {
  auto p = Make(320, 210);
  Image& im = p.image;
  im.FillSoft(Ellipse(50, 60, 44, 5), kShadow, 3);
  const Shape lid = Polygon({{10, 6}, {90, 6}, {86, 26}, {14, 26}});
  im.Fill(lid, VerticalGradient(kWood.Shade(-0.45f), 6, kWood.Shade(-0.15f), 26));
  im.Fill(Outline(lid, 0.8f), kInk);
  for (float x : {24.f, 76.f}) im.Fill(Polygon({{x - 2.5f, 6}, {x + 2.5f, 6}, {x + 2.2f, 26}, {x - 2.2f, 26}}), kGold.Shade(-0.25f));
  im.FillSoft(Ellipse(50, 28, 36, 8), Rgba::Hex(0xfff2a0, 0.8f), 5);
  // Nine coins from x = 20 to 80, alternating between y = 27 and 29. The chest body is painted
  // afterwards from y = 28 down and hides their lower parts, so the heap seems to lie inside.
  for (int i = 0; i < 9; ++i) Coin(im, 20.f + static_cast<float>(i) * 7.5f, 27.f + static_cast<float>(i % 2) * 2.f, 4.2f);
  Coin(im, 44, 23, 4.6f);
  Coin(im, 58, 22.5f, 4.4f);
  const Shape body = RoundRect(8, 28, 92, 62, 3);
  im.Fill(body, VerticalGradient(kWood.Shade(0.15f), 28, kWood.Shade(-0.45f), 62));
  for (float y : {38.f, 48.f}) im.Fill(Capsule(10, y, 90, y, 0.35f), kInk.WithAlpha(0.35f));
  im.Fill(RoundRect(8, 28, 92, 32, 1), kGold.Shade(-0.2f));
  for (float x : {24.f, 76.f}) im.Fill(RoundRect(x - 2.5f, 28, x + 2.5f, 62, 0.8f), kGold.Shade(-0.1f));
  im.Fill(RoundRect(44, 31, 56, 45, 2), kGold);
  im.Fill(Circle(50, 37, 1.8f), kInk);
  im.Fill(Capsule(50, 37, 50, 41.5f, 0.8f), kInk);
  im.Fill(Outline(body, 0.8f), kInk);
  return p;
}

// Light rays behind a card that came out of a chest.
PaintedPicture ChestGlow() {
  auto p = Make(256, 256);
  Image& im = p.image;
  im.FillSoft(Circle(50, 50, 30), Rgba::Hex(0xfff0a0, 0.45f), 18);
  // Twelve rays 30 degrees apart close the full circle. Each is one upright wedge turned about the
  // centre, and the alternating opacity keeps neighbours distinct.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.f;
    im.Fill(Rotate(Polygon({{50, 50}, {46, 2}, {54, 2}}), a, 50, 50), Rgba::Hex(0xfff4c0, i % 2 ? 0.18f : 0.3f));
  }
  return p;
}

// The shop's striped awning with a scalloped edge.
PaintedPicture ShopAwning() {
  auto p = Make(512, 100);
  Image& im = p.image;
  // About 19.5 units for 512 by 100 pixels. Each stripe's rectangle stops 5 above the bottom and a
  // circle of radius 5 finishes it, so the scallops touch the lower edge whatever the picture's
  // height.
  const float h = im.UnitsHigh();
  for (int i = 0; i < 10; ++i) {
    const float x0 = static_cast<float>(i) * 10.f;
    const Rgba c = i % 2 ? Rgba::Hex(0xf3e9d2) : Rgba::Hex(0xb8332c);
    im.Fill(Union(RoundRect(x0, 0, x0 + 10, h - 5, 0), Circle(x0 + 5, h - 5, 5)), VerticalGradient(c.Shade(0.1f), 0, c.Shade(-0.25f), h));
  }
  im.Fill(RoundRect(0, 0, 100, 2.5f, 0), Rgba::Hex(0x5a2a1a));
  return p;
}

PaintedPicture Heart() {
  auto p = Make(128, 128);
  Image& im = p.image;
  // The triangle overlaps both circles, and the union is outlined as one shape, so no inner edges
  // show.
  const Shape heart = Union(Union(Circle(34, 38, 19), Circle(66, 38, 19)), Polygon({{16, 46}, {84, 46}, {50, 86}}));
  im.FillSoft(Translate(heart, 0, 3), kShadow, 2);
  im.Fill(heart, VerticalGradient(Rgba::Hex(0xff5a6a), 20, Rgba::Hex(0xa8182a), 86));
  im.Fill(Outline(heart, 1.5f), kInk);
  im.Fill(Ellipse(34, 32, 7, 5), kWhite.WithAlpha(0.45f));
  // This bar and the next cross at (50, 52) to form a white plus on the heart.
  im.Fill(Capsule(50, 40, 50, 64, 4), kWhite.WithAlpha(0.85f));
  im.Fill(Capsule(38, 52, 62, 52, 4), kWhite.WithAlpha(0.85f));
  return p;
}

// A purple button (nine-sliced like the others) for offers paid by a video.
PaintedPicture VideoButton() {
  // One unit is one pixel here. The corners end at 1 + 22 = 23, inside the 32 border, so
  // stretching the middle leaves them round; a larger radius needs a larger border.
  auto p = Make(96, 96, 96.f, 32);
  Image& im = p.image;
  const Rgba base = Rgba::Hex(0x7b48ae);
  // The dark base reaches y = 95 and the face stops at 89, leaving a 6 pixel lip that gives the
  // button depth.
  im.Fill(RoundRect(1, 6, 95, 95, 22), base.Shade(-0.55f));
  im.Fill(RoundRect(1, 1, 95, 89, 22), VerticalGradient(base.Shade(0.25f), 1, base.Shade(-0.15f), 89));
  im.Fill(Intersect(RoundRect(6, 5, 90, 40, 17), {[](float, float y) { return y - 40.f; }, {-1e4f, -1e4f, 1e4f, 40.f}}),
          kWhite.WithAlpha(0.16f));
  im.Fill(Outline(RoundRect(1, 1, 95, 95, 22), 1.5f), kInk.WithAlpha(0.85f));
  im.Fill(Outline(RoundRect(3, 3, 93, 87, 20), 1.2f), kGold.WithAlpha(0.55f));
  return p;
}

PaintedPicture PlayIcon() {
  auto p = Make(128, 128);
  Image& im = p.image;
  im.Fill(Circle(50, 50, 40), kWhite.WithAlpha(0.92f));
  // The triangle's centroid is at x = 50.7, so it looks centred in the disc although its box is
  // not.
  im.Fill(Polygon({{40, 30}, {72, 50}, {40, 70}}), Rgba::Hex(0x5a2a8e));
  return p;
}

PaintedPicture AnvilBig() {
  auto p = Make(320, 160);
  Image& im = p.image;
  im.FillSoft(Ellipse(50, 46, 40, 4), kShadow, 3);
  const Shape anvil = Polygon({{4, 8}, {74, 8}, {96, 4}, {90, 16}, {72, 20}, {62, 28}, {66, 36}, {76, 46}, {24, 46}, {34, 36},
                               {38, 28}, {28, 20}, {4, 16}});
  im.Fill(anvil, VerticalGradient(kIron.Shade(0.4f), 4, kIron.Shade(-0.5f), 46));
  im.Fill(Outline(anvil, 0.8f), kInk);
  im.Fill(Capsule(8, 9.5f, 72, 9.5f, 0.7f), kWhite.WithAlpha(0.5f));
  // Painted last, the block covers the anvil's feet from y = 44 to 46, so the anvil stands on it.
  im.Fill(RoundRect(20, 44, 80, 49, 1), Rgba::Hex(0x4a3424));
  return p;
}

PaintedPicture AnvilArrow() {
  auto p = Make(128, 128);
  Image& im = p.image;
  const Shape arrow = Union(RoundRect(10, 40, 60, 60, 4), Polygon({{56, 22}, {92, 50}, {56, 78}}));
  im.FillSoft(Translate(arrow, 0, 3), kShadow, 2);
  im.Fill(arrow, VerticalGradient(kGoldLight, 22, kGold.Shade(-0.3f), 78));
  im.Fill(Outline(arrow, 1.5f), kInk);
  return p;
}

// A smith's hammer: the head up to the left, the handle's end at the lower right (its pivot).
PaintedPicture Hammer() {
  auto p = Make(256, 256);
  Image& im = p.image;
  im.Fill(Capsule(30, 30, 86, 86, 4.5f), VerticalGradient(Rgba::Hex(0xa0703a), 30, Rgba::Hex(0x5a3a1e), 86));
  im.Fill(Outline(Capsule(30, 30, 86, 86, 4.5f), 0.8f), kInk);
  // The head's rectangle is centred on (30, 30), which is both the turning point and the handle's
  // upper end, so changing the angle keeps it on the handle.
  const Shape head = Rotate(RoundRect(8, 18, 52, 42, 3), 45, 30, 30);
  im.Fill(head, VerticalGradient(kIron.Shade(0.45f), 8, kIron.Shade(-0.4f), 52));
  im.Fill(Outline(head, 1.f), kInk);
  return p;
}

PaintedPicture Sparks() {
  auto p = Make(320, 220);
  Image& im = p.image;
  im.FillSoft(Ellipse(50, 60, 20, 8), Rgba::Hex(0xffc04a, 0.7f), 8);
  for (int i = 0; i < 14; ++i) {
    // Angles go from -170 to -14 degrees; with y down, negative angles point up, so the sparks fan
    // out above (50, 60).
    const float a = -170.f + static_cast<float>(i) * 12.f;
    const float rad = a * 3.14159265f / 180.f;
    // The remainders only look random: outer radii repeat 24, 34, 44, 29, 39, so the picture is
    // the same every time.
    const float r0 = 6.f + static_cast<float>(i % 3) * 3.f, r1 = 24.f + static_cast<float>((i * 7) % 5) * 5.f;
    im.Fill(Capsule(50 + std::cos(rad) * r0, 60 + std::sin(rad) * r0, 50 + std::cos(rad) * r1, 60 + std::sin(rad) * r1, 0.9f),
            i % 2 ? Rgba::Hex(0xffe066) : Rgba::Hex(0xff8a2a));
  }
  im.Fill(Star(50, 58, 10, 3, 4), Rgba::Hex(0xfffbe0));
  return p;
}

// A hooded trader with a lantern-gold coin in hand.
PaintedPicture Trader() {
  auto p = Make(256, 256);
  Image& im = p.image;
  im.FillSoft(Ellipse(50, 93, 28, 5), kShadow, 3);
  const Rgba robe = Rgba::Hex(0x3f5a7a);
  const Shape body = Polygon({{50, 24}, {78, 92}, {22, 92}});
  im.Fill(body, VerticalGradient(robe.Shade(0.2f), 24, robe.Shade(-0.45f), 92));
  im.Fill(Outline(body, 1.f), kInk);
  const Shape hood = Union(Circle(50, 32, 15), Polygon({{35, 34}, {65, 34}, {70, 52}, {30, 52}}));
  // The gradient starts at 17, the top of the hood's circle (32 - 15); move both together.
  im.Fill(hood, VerticalGradient(robe.Shade(0.35f), 17, robe.Shade(-0.2f), 52));
  im.Fill(Outline(hood, 1.f), kInk);
  im.Fill(Ellipse(50, 36, 9, 10), Rgba::Hex(0x120c09));
  for (float x : {46.f, 54.f}) im.Fill(Circle(x, 36, 1.6f), Rgba::Hex(0xffd36b));
  im.Fill(RoundRect(30, 62, 70, 66, 1.5f), Rgba::Hex(0x8a6a3c));
  im.Fill(Ellipse(66, 74, 10, 12), VerticalGradient(Rgba::Hex(0xb08a56), 62, Rgba::Hex(0x6a4a26), 86));
  im.Fill(Outline(Ellipse(66, 74, 10, 12), 0.8f), kInk);
  Coin(im, 34, 70, 6);
  return p;
}

PaintedPicture TradeArrows() {
  auto p = Make(192, 128);
  Image& im = p.image;
  const Rgba a = Rgba::Hex(0x5fbf6a), b = Rgba::Hex(0xe0b44a);
  const Shape right = Union(Capsule(10, 20, 72, 20, 6), Polygon({{68, 8}, {92, 20}, {68, 32}}));
  // The right arrow mirrored (x becomes 100 - x) and moved 26 down; edit both to keep the pair
  // matched.
  const Shape left = Union(Capsule(28, 46, 90, 46, 6), Polygon({{32, 34}, {8, 46}, {32, 58}}));
  for (const auto& [shape, colour] : {std::pair{right, a}, std::pair{left, b}}) {
    im.Fill(shape, colour);
    im.Fill(Outline(shape, 1.2f), kInk);
  }
  return p;
}

// A wooden crate with a question mark: what is inside is a surprise.
PaintedPicture MysteryBox() {
  auto p = Make(128, 128);
  Image& im = p.image;
  im.FillSoft(Ellipse(50, 90, 36, 6), kShadow, 3);
  const Shape box = RoundRect(14, 22, 86, 88, 4);
  im.Fill(box, VerticalGradient(kWood.Shade(0.2f), 22, kWood.Shade(-0.45f), 88));
  for (float y : {40.f, 58.f, 74.f}) im.Fill(Capsule(16, y, 84, y, 0.5f), kInk.WithAlpha(0.35f));
  im.Fill(Outline(box, 1.4f), kInk);
  im.Fill(RoundRect(10, 16, 90, 28, 3), kWood.Shade(0.3f));
  im.Fill(Outline(RoundRect(10, 16, 90, 28, 3), 1.2f), kInk);
  // The braces build a half-plane from a distance function, negative inside, and its bounds, with
  // 1e4 standing for no limit. It keeps the ring above y = 50 as the mark's hook; the capsules add
  // the tail.
  const Shape mark = Union(Subtract(Intersect(Outline(Circle(50, 46, 11), 5), {[](float, float y) { return y - 50.f; }, {-1e4f, -1e4f, 1e4f, 50.f}}),
                                    Circle(0, 0, 0)),
                           Union(Capsule(61, 46, 50, 58, 2.5f), Capsule(50, 58, 50, 62, 2.5f)));
  // The grown copy in ink leaves a 1.5 rim around the gold mark. The dot below does the same with
  // radii 4.5 and 3.
  im.Fill(Grow(mark, 1.5f), kInk);
  im.Fill(mark, kGoldLight);
  im.Fill(Circle(50, 72, 4.5f), kInk);
  im.Fill(Circle(50, 72, 3), kGoldLight);
  return p;
}

// Built on the first call and only read afterwards. The transparent std::less<> lets a string_view
// be looked up without making a string. A new painter can be reached only once it has an entry
// here.
const std::map<std::string, std::function<PaintedPicture()>, std::less<>>& Table() {
  static const std::map<std::string, std::function<PaintedPicture()>, std::less<>> table = {
      {"chest_open", ChestOpen},   {"chest_glow", ChestGlow},   {"shop_awning", ShopAwning}, {"heart", Heart},
      {"button_video", VideoButton}, {"icon_play", PlayIcon},    {"anvil_big", AnvilBig},     {"anvil_arrow", AnvilArrow},
      {"hammer", Hammer},          {"sparks", Sparks},          {"trader", Trader},          {"trade_arrows", TradeArrows},
      {"mystery_box", MysteryBox}};
  return table;
}

}  // namespace

// Runs the painter again on every call, so a caller that needs the picture often should keep the
// result. Names must match exactly.
std::optional<PaintedPicture> PaintRoomPicture(std::string_view name) {
  const auto& table = Table();
  if (auto it = table.find(name); it != table.end()) return it->second();
  return std::nullopt;
}

// Names come out in the map's sorted order, from anvil_arrow to trader, not in the order the table
// lists them.
std::vector<std::string> RoomPictureNames() {
  std::vector<std::string> names;
  for (const auto& [name, paint] : Table()) names.push_back(name);
  return names;
}

}  // namespace app
