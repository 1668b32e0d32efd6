/*
 * Paints the game's pictures in code, as layers of filled shapes, and finds the right painter by
 * name. Paint searches Table, then IconTable, then the room pictures, and for enemy and figure
 * names ends with a drawn creature. The two tables are built on first use and hold factories, not
 * finished pictures, so each request paints afresh. Small glyph functions draw around a given
 * centre at a given scale, which lets marks, effect icons and card emblems share them. Coordinates
 * are drawing units with y growing downward, and the order of the fills is the layering: a later
 * fill covers an earlier one.
 */
#include "app/PicturePainter.h"

#include "app/CreaturePainter.h"
#include "app/RoomPainter.h"

#include "app/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace app {

using namespace paint;

namespace {

// The tavern palette: dark wood and iron, warm gold, bone-white dice.
namespace pal {
const Rgba ink = Rgba::Hex(0x1a120d);
const Rgba gold = Rgba::Hex(0xd9b061);
const Rgba goldDark = Rgba::Hex(0x8c6a3c);
const Rgba bone = Rgba::Hex(0xf6eedc);
const Rgba boneShade = Rgba::Hex(0xd9c8a6);
const Rgba pip = Rgba::Hex(0x2b1d16);
const Rgba shadow = Rgba::Hex(0x000000, 0.45f);
const Rgba white = Rgba::Hex(0xffffff);
}  // namespace pal

// A shape's function is negative inside and positive outside. For y = 40 a point at 30 gives -10
// and is inside, while one at 50 gives 10 and is not. The 1e4 limits in the bounds stand for "no
// edge" on the three open sides, so intersect this with a finite shape.
Shape HalfPlaneAbove(float y) { return {[y](float, float py) { return py - y; }, {-1e4f, -1e4f, 1e4f, y}}; }

// The units argument is how many drawing units span the width, and the height follows in
// proportion. 128 pixels at 100 units are 1.28 pixels a unit, so a picture can gain pixels without
// its shapes being rewritten. A border of 0 means the picture is not nine-sliced.
PaintedPicture Make(int w, int h, float units, int border = 0) { return {Image(w, h, units), border}; }

// ---------- panels, buttons, bars (nine-sliced) ----------

PaintedPicture Panel(Rgba rim, Rgba top, Rgba bottom, float radius = 22.f) {
  // One unit is one pixel here, and the border of 32 leaves a middle of 32 by 32 to stretch. The
  // corner curve ends at 1 + 22 = 23 with the default radius; a radius above 31 would reach into
  // the stretched part and be distorted.
  auto p = Make(96, 96, 96.f, 32);
  Image& im = p.image;
  im.Fill(RoundRect(1, 1, 95, 95, radius), rim);
  // Each inner rectangle lowers the radius by about as much as it is inset, here 3, so the rim
  // keeps an even width around the corners.
  im.Fill(RoundRect(4, 4, 92, 92, radius - 3), VerticalGradient(top, 4, bottom, 92));
  // The light edge stops at y 40, inside the middle slice that runs from 32 to 64. On a taller
  // panel the place where it ends is therefore stretched along with the middle.
  im.Fill(Intersect(Outline(RoundRect(5.5f, 5.5f, 90.5f, 90.5f, radius - 4), 1.5f), HalfPlaneAbove(40)),
          pal::white.WithAlpha(0.14f));
  im.Fill(Outline(RoundRect(1, 1, 95, 95, radius), 1.2f), pal::ink.WithAlpha(0.8f));
  return p;
}

PaintedPicture Button(Rgba base) {
  auto p = Make(96, 96, 96.f, 32);
  Image& im = p.image;
  // The dark shape reaches down to 95 and the face painted over it ends at 89, so 6 units stay
  // visible as the lip. Both must keep the same sides and radius for the lip to follow the face.
  im.Fill(RoundRect(1, 6, 95, 95, 22), base.Shade(-0.55f));  // the lip under the face
  im.Fill(RoundRect(1, 1, 95, 89, 22), VerticalGradient(base.Shade(0.25f), 1, base.Shade(-0.15f), 89));
  im.Fill(Intersect(RoundRect(6, 5, 90, 40, 17), HalfPlaneAbove(40)), pal::white.WithAlpha(0.16f));
  im.Fill(Outline(RoundRect(1, 1, 95, 95, 22), 1.5f), pal::ink.WithAlpha(0.85f));
  im.Fill(Outline(RoundRect(3, 3, 93, 87, 20), 1.2f), pal::gold.WithAlpha(0.55f));
  return p;
}

PaintedPicture BarBack() {
  // A border of 15 in a 64 by 32 picture leaves just 34 by 2 pixels of middle. The bar can grow in
  // length while its round ends keep their form.
  auto p = Make(64, 32, 64.f, 15);
  Image& im = p.image;
  im.Fill(RoundRect(0.5f, 0.5f, 63.5f, 31.5f, 15), pal::goldDark);
  im.Fill(RoundRect(2.5f, 2.5f, 61.5f, 29.5f, 13), VerticalGradient(Rgba::Hex(0x0c0806), 2, Rgba::Hex(0x241a13), 29));
  return p;
}

PaintedPicture BarFill(Rgba base) {
  auto p = Make(64, 32, 64.f, 15);
  Image& im = p.image;
  // The same rectangle and radius as the dark channel in BarBack. Change the two together, or a
  // fill laid over the back at equal size will no longer meet the frame.
  im.Fill(RoundRect(2.5f, 2.5f, 61.5f, 29.5f, 13), VerticalGradient(base.Shade(0.3f), 2, base.Shade(-0.3f), 29));
  im.Fill(RoundRect(7, 5, 57, 12, 4), pal::white.WithAlpha(0.3f));
  return p;
}

// ---------- glyphs shared by marks and effect icons (drawn in a 100-unit square) ----------

void Flame(Image& im, float cx, float cy, float s, Rgba outer, Rgba inner) {
  // Builds the flame at a factor k around the centre, so that the inner flame is the same outline
  // made smaller. The polygon's lower corners lie 15.6 units from the circle's centre, inside its
  // radius of 16, which hides the joint between the two shapes.
  auto flame = [&](float k) {
    return Union(Circle(cx, cy + 12 * s * k, 16 * s * k),
                 Polygon({{cx - 15.5f * s * k, cy + 10 * s * k},
                          {cx - 6 * s * k, cy - 14 * s * k},
                          {cx, cy - 30 * s * k},
                          {cx + 8 * s * k, cy - 12 * s * k},
                          {cx + 15.5f * s * k, cy + 10 * s * k}}));
  };
  im.Fill(flame(1.f), outer);
  // Scaling by 0.55 alone would leave the inner flame floating in the middle. Moved down by 7, its
  // bottom lies at 22.4 units below the centre against 28 for the outer one, so the bright core
  // sits low.
  im.Fill(Translate(flame(0.55f), 0, 7 * s), inner);
}

void Snowflake(Image& im, float cx, float cy, float s, Rgba c) {
  // Three full strokes at 0, 60 and 120 degrees give six arms, because each one runs through the
  // centre to both sides.
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 60.f;
    im.Fill(Rotate(Capsule(cx, cy - 28 * s, cx, cy + 28 * s, 3.6f * s), a, cx, cy), c);
    for (float end : {-1.f, 1.f}) {
      // The sign picks the end of the stroke. The barbs meet on the stroke 17 units from the
      // centre and open outward to 25, so the V points the right way at both ends before the turn
      // is applied.
      const float ty = cy + end * 17 * s;
      im.Fill(Rotate(Capsule(cx - 9 * s, ty + end * 8 * s, cx, ty, 2.8f * s), a, cx, cy), c);
      im.Fill(Rotate(Capsule(cx + 9 * s, ty + end * 8 * s, cx, ty, 2.8f * s), a, cx, cy), c);
    }
  }
}

void Eye(Image& im, float cx, float cy, float s, Rgba white, Rgba iris, bool slashed) {
  // Two circles of radius 32, with centres 20 above and 20 below, overlap in a lens about 25 units
  // to each side and 12 up and down. The iris of radius 10 just fits that height; a larger one
  // would spill over the lids.
  Shape lens = Intersect(Circle(cx, cy + 20 * s, 32 * s), Circle(cx, cy - 20 * s, 32 * s));
  im.Fill(lens, white);
  im.Fill(Circle(cx, cy, 10 * s), iris);
  im.Fill(Circle(cx, cy, 4.5f * s), pal::ink);
  if (slashed) {
    // The wider dark stroke goes first, so that its edge remains around the red one and the slash
    // stands out from the eye.
    im.Fill(Capsule(cx - 24 * s, cy - 22 * s, cx + 24 * s, cy + 22 * s, 6 * s), pal::ink);
    im.Fill(Capsule(cx - 24 * s, cy - 22 * s, cx + 24 * s, cy + 22 * s, 3.5f * s), Rgba::Hex(0xe04040));
  }
}

void Padlock(Image& im, float cx, float cy, float s, Rgba body, Rgba shackle) {
  // The ring is cut to its upper part and the two strokes below lengthen it into straight legs.
  // Their thickness of 3 on each side matches the ring's width of 6. The body is painted
  // afterwards and covers the lower ends.
  im.Fill(Intersect(Outline(Circle(cx, cy - 8 * s, 14 * s), 6 * s), HalfPlaneAbove(cy - 2 * s)), shackle);
  im.Fill(Capsule(cx - 14 * s, cy - 8 * s, cx - 14 * s, cy, 3 * s), shackle);
  im.Fill(Capsule(cx + 14 * s, cy - 8 * s, cx + 14 * s, cy, 3 * s), shackle);
  im.Fill(RoundRect(cx - 22 * s, cy - 2 * s, cx + 22 * s, cy + 28 * s, 5 * s),
          VerticalGradient(body.Shade(0.25f), cy, body.Shade(-0.25f), cy + 28 * s));
  im.Fill(Circle(cx, cy + 10 * s, 4.5f * s), pal::ink);
  im.Fill(Capsule(cx, cy + 10 * s, cx, cy + 19 * s, 2.2f * s), pal::ink);
}

void ShieldGlyph(Image& im, float cx, float cy, float s, Rgba c) {
  // The outline spans 24 units to each side, 26 up and 30 down from the centre. Shield traces this
  // same outline with fixed numbers for its iron rim, so a changed corner here needs a change
  // there.
  Shape shield = Polygon({{cx - 24 * s, cy - 26 * s}, {cx + 24 * s, cy - 26 * s}, {cx + 24 * s, cy - 2 * s},
                          {cx + 14 * s, cy + 18 * s}, {cx, cy + 30 * s}, {cx - 14 * s, cy + 18 * s},
                          {cx - 24 * s, cy - 2 * s}});
  im.Fill(shield, VerticalGradient(c.Shade(0.3f), cy - 26 * s, c.Shade(-0.2f), cy + 30 * s));
  im.Fill(Outline(shield, 3 * s), pal::ink.WithAlpha(0.7f));
  im.Fill(Capsule(cx, cy - 18 * s, cx, cy + 18 * s, 3 * s), pal::ink.WithAlpha(0.35f));
}

void Sword(Image& im, float cx, float cy, float s, float angle, Rgba blade) {
  // At angle 0 the point is up. Each part turns around (cx, cy), the middle of the whole sword and
  // not the grip, so the parts stay joined at any angle and two swords with opposite angles cross
  // at their centre.
  Shape b = Polygon({{cx - 4.5f * s, cy + 14 * s}, {cx - 4.5f * s, cy - 26 * s}, {cx, cy - 34 * s},
                     {cx + 4.5f * s, cy - 26 * s}, {cx + 4.5f * s, cy + 14 * s}});
  im.Fill(Rotate(b, angle, cx, cy), blade);
  im.Fill(Rotate(Capsule(cx - 13 * s, cy + 15 * s, cx + 13 * s, cy + 15 * s, 3.2f * s), angle, cx, cy), pal::gold);
  im.Fill(Rotate(Capsule(cx, cy + 16 * s, cx, cy + 28 * s, 3 * s), angle, cx, cy), Rgba::Hex(0x6b4526));
  im.Fill(Rotate(Circle(cx, cy + 31 * s, 4 * s), angle, cx, cy), pal::gold);
}

void Drop(Image& im, float cx, float cy, float s, Rgba c) {
  // The triangle's lower corners are 16.3 units from the circle's centre, within its radius of 17.
  // The union therefore has no corner sticking out where the tip meets the round part.
  Shape d = Union(Circle(cx, cy + 8 * s, 17 * s),
                  Polygon({{cx - 15.5f * s, cy + 3 * s}, {cx, cy - 28 * s}, {cx + 15.5f * s, cy + 3 * s}}));
  im.Fill(d, VerticalGradient(c.Shade(0.3f), cy - 28 * s, c.Shade(-0.2f), cy + 25 * s));
  im.Fill(Circle(cx - 6 * s, cy + 6 * s, 4 * s), pal::white.WithAlpha(0.55f));
}

void Bolt(Image& im, float cx, float cy, float s, Rgba c) {
  im.Fill(Polygon({{cx + 6 * s, cy - 32 * s}, {cx - 18 * s, cy + 4 * s}, {cx - 2 * s, cy + 4 * s},
                   {cx - 8 * s, cy + 32 * s}, {cx + 18 * s, cy - 6 * s}, {cx + 2 * s, cy - 6 * s}}),
          c);
}

void Skull(Image& im, float cx, float cy, float s, Rgba c) {
  // The sockets, nose and gaps between the teeth are cut out of the shape instead of being painted
  // dark. Whatever lies beneath shows through, so the glyph needs a background that contrasts with
  // its own colour.
  Shape head = Union(Circle(cx, cy - 6 * s, 22 * s), RoundRect(cx - 13 * s, cy + 4 * s, cx + 13 * s, cy + 26 * s, 5 * s));
  head = Subtract(head, Circle(cx - 9 * s, cy - 4 * s, 6.5f * s));
  head = Subtract(head, Circle(cx + 9 * s, cy - 4 * s, 6.5f * s));
  head = Subtract(head, Polygon({{cx, cy + 4 * s}, {cx - 4 * s, cy + 11 * s}, {cx + 4 * s, cy + 11 * s}}));
  for (float tx : {-6.f, 0.f, 6.f}) head = Subtract(head, Capsule(cx + tx * s, cy + 18 * s, cx + tx * s, cy + 26 * s, 1.3f * s));
  im.Fill(head, c);
}

void DieGlyph(Image& im, float cx, float cy, float s, Rgba body, int value) {
  im.Fill(RoundRect(cx - 24 * s, cy - 24 * s, cx + 24 * s, cy + 24 * s, 8 * s), body);
  // The row is the die's value and each pair is a pip's column and row, from -1 to 1. The pair
  // (-1, -1) at scale 1 lands 12 units left of and above the centre. Value indexes the table
  // directly and must be 0 to 6, where 0 draws a blank face.
  static const int layout[7][6][2] = {{}, {{0, 0}}, {{-1, -1}, {1, 1}}, {{-1, -1}, {0, 0}, {1, 1}},
                                      {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                      {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                      {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
  for (int i = 0; i < value; ++i)
    im.Fill(Circle(cx + static_cast<float>(layout[value][i][0]) * 12 * s, cy + static_cast<float>(layout[value][i][1]) * 12 * s, 4.8f * s),
            pal::pip);
}

// ---------- dice ----------

const int kPipLayout[7][6][2] = {{}, {{0, 0}}, {{-1, -1}, {1, 1}}, {{-1, -1}, {0, 0}, {1, 1}},
                                 {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                 {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                 {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};

PaintedPicture Die(int value, bool enemy) {
  // Value picks a row of kPipLayout and must be 0 to 6. The canvas is the same 128 pixels and 100
  // units that Mark uses, so a mark laid over a die at equal size falls on its upper-right corner.
  auto p = Make(128, 128, 100.f);
  Image& im = p.image;
  const Rgba top = enemy ? Rgba::Hex(0x8c2433) : Rgba::Hex(0xfff8e8);
  const Rgba bottom = enemy ? Rgba::Hex(0x4a0f18) : Rgba::Hex(0xdccaa6);
  const Rgba rim = enemy ? Rgba::Hex(0x22070b) : Rgba::Hex(0x7d6446);
  const Rgba pipColour = enemy ? pal::bone : pal::pip;
  im.FillSoft(RoundRect(6, 10, 94, 98, 20), pal::shadow, 3);
  im.Fill(RoundRect(5, 4, 95, 94, 20), rim);
  im.Fill(RoundRect(7, 6, 93, 91, 18), VerticalGradient(top, 6, bottom, 91));
  im.Fill(Intersect(Outline(RoundRect(9, 8, 91, 89, 16), 1.6f), HalfPlaneAbove(40)), pal::white.WithAlpha(enemy ? 0.18f : 0.6f));
  for (int i = 0; i < value; ++i) {
    const float x = 50 + static_cast<float>(kPipLayout[value][i][0]) * 23;
    // The face runs from 6 to 91, so its middle is 48.5 and not 50. With a spacing of 23, the two
    // pips of a 2 lie at (27, 25.5) and (73, 71.5).
    const float y = 48.5f + static_cast<float>(kPipLayout[value][i][1]) * 23;
    const float r = value == 1 ? 11.f : 8.5f;
    // A light copy of the pip, 1.2 units lower, goes first. The pip itself then covers all of it
    // but a thin crescent at the bottom.
    im.Fill(Circle(x, y + 1.2f, r), pal::white.WithAlpha(enemy ? 0.12f : 0.7f));  // pressed-in lower lip
    im.Fill(Circle(x, y, r), (value == 1 && !enemy) ? Rgba::Hex(0xa3202a) : pipColour);
  }
  return p;
}

// ---------- die marks: a tag in the die's upper-right corner, the rest transparent ----------

// The badge of a die mark has its own outline per mark, so the marks differ by shape as well as
// by their pictogram and colour (players who tell red from green poorly still tell them apart).
enum class Badge { Circle, Diamond, Hexagon, Square };

Shape BadgeShape(Badge badge, float cx, float cy, float r) {
  // The factors give the shapes a similar visual weight. With r as the distance to a corner, the
  // areas are about 3.0 r² for the diamond and the hexagon and 3.4 r² for the square, beside 3.1
  // r² for the circle. The circle leaves the switch to reach the final return.
  switch (badge) {
    case Badge::Diamond: return RegularPolygon(cx, cy, r * 1.22f, 4, -90.f);
    case Badge::Hexagon: return RegularPolygon(cx, cy, r * 1.08f, 6, 0.f);
    case Badge::Square: return RoundRect(cx - r * 0.92f, cy - r * 0.92f, cx + r * 0.92f, cy + r * 0.92f, r * 0.18f);
    case Badge::Circle: break;
  }
  return Circle(cx, cy, r);
}

PaintedPicture Mark(const std::function<void(Image&, float, float, float)>& glyph, Rgba ring, Badge badge) {
  auto p = Make(128, 128, 100.f);
  Image& im = p.image;
  // The badge sits up and to the right so the die's pips stay mostly readable. The shadow, the
  // ring and the dark face are one outline at radius 24, 23 and 19.5, and what remains uncovered
  // of the ring forms the coloured edge.
  const float cx = 74, cy = 26;
  im.FillSoft(BadgeShape(badge, cx, cy + 2, 24), pal::shadow, 2);
  im.Fill(BadgeShape(badge, cx, cy, 23), ring);
  im.Fill(BadgeShape(badge, cx, cy, 19.5f), RadialGradient(Rgba::Hex(0x3a2a20), Rgba::Hex(0x140e0a), cx, cy - 6, 24));
  // At 0.55 the flame's tip, 30 units from the centre at full size, comes to 16.5 and stays inside
  // the dark face. A new glyph that reaches further than about 35 units would run over the ring.
  glyph(im, cx, cy, 0.55f);
  return p;
}

// ---------- effect icons: a coloured disc with a light glyph ----------

PaintedPicture EffectIcon(Rgba disc, const std::function<void(Image&, float, float, float)>& glyph) {
  auto p = Make(128, 128, 100.f);
  Image& im = p.image;
  im.FillSoft(Circle(50, 53, 46), pal::shadow, 3);
  im.Fill(Circle(50, 50, 46), pal::goldDark);
  // The gradient's centre is up and to the left of the disc's centre, which makes the disc look
  // domed and lit from above.
  im.Fill(Circle(50, 50, 42.5f), RadialGradient(disc.Shade(0.25f), disc.Shade(-0.45f), 42, 36, 55));
  im.Fill(Intersect(Outline(Circle(50, 50, 39), 1.8f), HalfPlaneAbove(36)), pal::white.WithAlpha(0.25f));
  // The glyph gets the full scale and a centre 2 units below the disc's. It should stay within
  // about 40 units of that point to remain on the coloured part of radius 42.5.
  glyph(im, 50, 52, 1.f);
  return p;
}

// ---------- cards and slots ----------

struct CardKind {
  // The emblem may be empty; Card then leaves out the badge and paints a plain stud in that corner
  // instead.
  Rgba frame;
  std::function<void(Image&, float, float, float)> emblem;
};

PaintedPicture Card(const CardKind& kind) {
  // 256 x 352 pixels, nine-sliced so tall (two-place) cards keep their corners.
  auto p = Make(256, 352, 100.f, 48);
  Image& im = p.image;
  // With 256 pixels to 100 units there are 2.56 pixels a unit, so h is 352 / 2.56 = 137.5. The
  // border of 48 pixels equals 18.75 units, which is the room the corner studs have to stay
  // unstretched.
  const float h = im.UnitsHigh();
  im.FillSoft(RoundRect(3, 5, 97, h - 1, 9), pal::shadow, 2);
  im.Fill(RoundRect(2, 2, 98, h - 3, 9), pal::ink);
  im.Fill(RoundRect(3, 3, 97, h - 4, 8), VerticalGradient(kind.frame.Shade(0.2f), 3, kind.frame.Shade(-0.35f), h - 4));
  im.Fill(RoundRect(8, 8, 92, h - 9, 5), VerticalGradient(Rgba::Hex(0x3b2e24), 8, Rgba::Hex(0x221a14), h - 9));
  im.Fill(Outline(RoundRect(8, 8, 92, h - 9, 5), 0.9f), pal::gold.WithAlpha(0.6f));
  // Corner studs and the kind's emblem in the top-left corner (inside the slice inset).
  for (float x : {13.f, 87.f})
    for (float y : {13.f, h - 14.f})
      if (!(kind.emblem && x < 50.f && y < 50.f)) im.Fill(Circle(x, y, 1.8f), pal::gold.WithAlpha(0.8f));
  // Testing the function is required, since calling an empty std::function throws. At scale 0.17 a
  // glyph reaching 35 units shrinks to about 6, the size of the badge's inner disc.
  if (kind.emblem) {
    im.Fill(Circle(12.f, 12.f, 7.2f), pal::ink);
    im.Fill(Circle(12.f, 12.f, 6.2f), kind.frame.Shade(-0.25f));
    kind.emblem(im, 12.f, 12.4f, 0.17f);
  }
  return p;
}

// These go on from the pip hints 0, 1 and 2 but are codes for a drawing, not numbers of pips. Slot
// has no case of its own for the counter, so any value it does not list also gets the hourglass.
constexpr int kSlotLow = 3, kSlotHigh = 4, kSlotCounter = 5;

PaintedPicture Slot(Rgba ring, int hintPips) {
  auto p = Make(128, 128, 100.f, 0);
  Image& im = p.image;
  im.Fill(RoundRect(4, 4, 96, 96, 18), Rgba::Hex(0x120c09, 0.92f));
  im.Fill(Outline(RoundRect(6, 6, 94, 94, 16), 3.2f), ring);
  // A dashed inner ring: every other 10-degree sector of an outline.
  Shape inner = Outline(RoundRect(14, 14, 86, 86, 11), 1.6f);
  // This shape answers with a plain -1 or 1 and not with a distance, which is enough to cut the
  // inner ring into pieces.
  Shape dashes = {[](float x, float y) {
                    // Adding 180 turns the range of atan2 into 0 to 360, which keeps negative
                    // angles away from fmod. Each span of 15 degrees is half dash and half gap,
                    // giving 24 dashes: an angle of 20 leaves 5 and is drawn, an angle of 25
                    // leaves 10 and is not.
                    const float a = std::atan2(y - 50.f, x - 50.f) * 180.f / 3.14159265f + 180.f;
                    const float m = std::fmod(a, 15.f);
                    return m < 7.5f ? -1.f : 1.f;
                  },
                  {0, 0, 100, 100}};
  im.Fill(Intersect(inner, dashes), ring.WithAlpha(0.55f));
  const Rgba hint = ring.WithAlpha(0.45f);
  switch (hintPips) {
    case 0: im.Fill(Star(50, 50, 20, 8, 4, -90), ring.WithAlpha(0.4f)); break;
    case 1: im.Fill(Circle(50, 50, 10), hint); break;
    case 2:
      im.Fill(Circle(38, 38, 8), hint);
      im.Fill(Circle(62, 62, 8), hint);
      break;
    case kSlotLow:  // small values: three pips and a chevron pointing down
      // Three pips 14 apart from x 36 end at 64, and the four of the high slot, 12 apart from 32,
      // end at 68. Both rows are centred on 50, so a new spacing needs a new start.
      for (int i = 0; i < 3; ++i) im.Fill(Circle(36 + 14 * static_cast<float>(i), 40, 5.5f), hint);
      im.Fill(Polygon({{34, 54}, {66, 54}, {50, 70}}), hint);
      break;
    case kSlotHigh:  // large values: a chevron pointing up over four pips
      im.Fill(Polygon({{34, 46}, {66, 46}, {50, 30}}), hint);
      for (int i = 0; i < 4; ++i) im.Fill(Circle(32 + 12 * static_cast<float>(i), 60, 5), hint);
      break;
    default:  // a countdown: an hourglass
      im.Fill(Polygon({{34, 28}, {66, 28}, {50, 50}}), hint);
      im.Fill(Polygon({{34, 72}, {66, 72}, {50, 50}}), hint);
      im.Fill(Capsule(32, 27, 68, 27, 2.5f), ring.WithAlpha(0.6f));
      im.Fill(Capsule(32, 73, 68, 73, 2.5f), ring.WithAlpha(0.6f));
      break;
  }
  return p;
}

// ---------- map ----------

PaintedPicture Platform() {
  auto p = Make(256, 160, 100.f);
  Image& im = p.image;
  im.FillSoft(Ellipse(50, 44, 47, 15), pal::shadow, 3);
  // This ellipse and the lighter one below it have the same size but lie 8 units apart. The strip
  // that the upper one leaves uncovered is the thickness of the stone.
  im.Fill(Ellipse(50, 37, 46, 19), VerticalGradient(Rgba::Hex(0x4a4452), 20, Rgba::Hex(0x2a2530), 56));
  im.Fill(Ellipse(50, 29, 46, 19), VerticalGradient(Rgba::Hex(0x9a93a3), 10, Rgba::Hex(0x6a6373), 48));
  im.Fill(Outline(Ellipse(50, 29, 46, 19), 0.9f), pal::ink.WithAlpha(0.6f));
  im.Fill(Outline(Ellipse(50, 29, 30, 11.5f), 0.8f), pal::ink.WithAlpha(0.25f));
  im.Fill(Capsule(30, 25, 40, 31, 0.5f), pal::ink.WithAlpha(0.3f));
  im.Fill(Capsule(62, 22, 70, 27, 0.5f), pal::ink.WithAlpha(0.3f));
  im.Fill(Intersect(Outline(Ellipse(50, 29, 44, 17), 1.2f), HalfPlaneAbove(20)), pal::white.WithAlpha(0.25f));
  return p;
}

// The ground under an episode's platforms: a soft gradient with patches and tufts scattered by
// a fixed sequence, so every run draws the same picture. Drawn large, behind everything.
PaintedPicture MapBackground(int episode) {
  struct Ground {
    unsigned top, bottom, patch, tuft;
  };
  static const Ground kGrounds[] = {{0x3f6b3a, 0x2c4f2a, 0x4d7d44, 0x6a9a52},   // meadow
                                    {0x2a4a32, 0x1b3324, 0x335a3c, 0x4a7a4e},   // forest
                                    {0x9a8356, 0x7a6440, 0xa8925f, 0xc2ab72},   // dunes
                                    {0x8fa6b8, 0x6a8296, 0xa2b8c8, 0xd6e4ee},   // snow
                                    {0x4a2e2a, 0x2e1c1a, 0x5a3430, 0x8a4a2a},   // ash
                                    {0x3a2e4a, 0x241c30, 0x463856, 0x6a5288}};  // crypt
  // Clamping keeps the index inside the table: episode 0 gets the meadow and episode 9 the crypt.
  // The seed further down uses the unclamped number, so two episodes that share colours this way
  // still get different scatter.
  const Ground& g = kGrounds[std::clamp(episode, 1, 6) - 1];
  auto p = Make(270, 480, 100.f);
  Image& im = p.image;
  const float h = im.UnitsHigh();
  // Drawn one unit past each side, so that the soft edge of the fill falls outside the picture and
  // the border pixels stay opaque.
  im.Fill(RoundRect(-1, -1, 101, h + 1, 0), VerticalGradient(Rgba::Hex(g.top), 0, Rgba::Hex(g.bottom), h));
  unsigned seed = 12345u + static_cast<unsigned>(episode) * 7919u;
  auto next = [&seed] {
    // A linear congruential step. It relies on unsigned arithmetic, where overflow wraps by
    // definition. The lowest bits of such a sequence repeat quickly, so the result is taken from
    // bits 8 to 23 and divided by 65535 to give 0 to 1, both ends included.
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) & 0xffff) / 65535.f;
  };
  for (int i = 0; i < 26; ++i) {
    // Separate declarators are evaluated from left to right, so x, y and rx take their numbers in
    // a fixed order. As arguments of one call their order would be left to the compiler. The 26
    // patches use 78 numbers, and changing that count moves the tufts that follow.
    const float x = next() * 100.f, y = next() * h, rx = 6.f + next() * 12.f;
    im.FillSoft(Ellipse(x, y, rx, rx * 0.55f), Rgba::Hex(g.patch).WithAlpha(0.55f), 3.f);
  }
  for (int i = 0; i < 60; ++i) {
    const float x = next() * 100.f, y = next() * h;
    im.Fill(Capsule(x, y, x + 0.6f, y - 1.8f, 0.35f), Rgba::Hex(g.tuft).WithAlpha(0.7f));
    im.Fill(Capsule(x + 1.0f, y, x + 1.8f, y - 1.5f, 0.3f), Rgba::Hex(g.tuft).WithAlpha(0.6f));
  }
  return p;
}

PaintedPicture RoomMarker(const std::function<void(Image&)>& draw) {
  auto p = Make(128, 128, 100.f);
  // The shadow goes down before the drawing, centred at y 88. A room glyph should stand with its
  // base near that height, as the chest does, or it will seem to float.
  p.image.FillSoft(Ellipse(50, 88, 34, 8), pal::shadow, 3);
  draw(p.image);
  return p;
}

void ChestGlyph(Image& im) {
  const Rgba wood = Rgba::Hex(0x8a5a2e);
  im.Fill(RoundRect(16, 44, 84, 88, 4), VerticalGradient(wood, 44, wood.Shade(-0.4f), 88));
  // Cutting the ellipse at its own middle leaves a domed lid. The gold band painted next runs from
  // 44 to 50 and hides the seam between the lid and the box.
  im.Fill(Intersect(Ellipse(50, 46, 34, 22), HalfPlaneAbove(46)), VerticalGradient(wood.Shade(0.2f), 24, wood, 46));
  im.Fill(RoundRect(16, 44, 84, 50, 1), pal::gold.Shade(-0.2f));
  for (float x : {27.f, 73.f}) im.Fill(RoundRect(x - 3.5f, 25, x + 3.5f, 88, 1), pal::gold.Shade(-0.1f));
  im.Fill(RoundRect(43, 42, 57, 58, 3), pal::gold);
  im.Fill(Circle(50, 49, 2.5f), pal::ink);
  im.Fill(Outline(RoundRect(16, 44, 84, 88, 4), 1.2f), pal::ink);
}

void CoinGlyph(Image& im, float cx, float cy, float r) {
  im.Fill(Circle(cx, cy, r), pal::gold.Shade(-0.3f));
  // The bright disc is 2 units smaller and sits 1 unit higher, leaving 1 unit of dark rim at the
  // top and 3 at the bottom, which reads as the coin's thickness. The radius must be more than 2.
  im.Fill(Circle(cx, cy - 1, r - 2), VerticalGradient(Rgba::Hex(0xffe08a), cy - r, pal::gold, cy + r));
  im.Fill(Outline(Circle(cx, cy - 1, r * 0.62f), 1.2f), pal::goldDark);
}

void ShopGlyph(Image& im) {
  const Rgba sack = Rgba::Hex(0x9b7446);
  im.Fill(Ellipse(46, 66, 28, 24), VerticalGradient(sack.Shade(0.2f), 42, sack.Shade(-0.35f), 90));
  im.Fill(Polygon({{34, 30}, {58, 30}, {52, 46}, {40, 46}}), sack.Shade(0.1f));
  im.Fill(Capsule(36, 45, 56, 45, 3), Rgba::Hex(0x5a3a1e));
  CoinGlyph(im, 72, 72, 14);
  CoinGlyph(im, 62, 84, 10);
}

void AnvilGlyph(Image& im) {
  const Rgba iron = Rgba::Hex(0x6d7480);
  Shape anvil = Polygon({{12, 40}, {78, 40}, {90, 34}, {88, 48}, {70, 54}, {62, 64}, {74, 80}, {26, 80}, {38, 64}, {30, 54}, {12, 50}});
  im.Fill(anvil, VerticalGradient(iron.Shade(0.35f), 34, iron.Shade(-0.45f), 80));
  im.Fill(Outline(anvil, 1.4f), pal::ink);
  im.Fill(Capsule(16, 42, 76, 42, 1.2f), pal::white.WithAlpha(0.45f));
  im.Fill(Star(80, 24, 9, 3, 4, -45), Rgba::Hex(0xffc04a));
}

void TradeGlyph(Image& im) {
  const Rgba a = Rgba::Hex(0x5fbf6a), b = Rgba::Hex(0xe0b44a);
  im.Fill(Capsule(20, 40, 70, 40, 6), a);
  im.Fill(Polygon({{66, 26}, {86, 40}, {66, 54}}), a);
  im.Fill(Capsule(30, 66, 80, 66, 6), b);
  im.Fill(Polygon({{34, 52}, {14, 66}, {34, 80}}), b);
}

void FoodGlyph(Image& im) {
  im.Fill(Capsule(56, 56, 80, 80, 4.5f), pal::bone);
  im.Fill(Circle(82, 76, 5.5f), pal::bone);
  im.Fill(Circle(76, 82, 5.5f), pal::bone);
  // Painted after the bone so that the meat covers its inner end at (56, 56) and the bone seems to
  // come out of it.
  im.Fill(Rotate(Ellipse(42, 42, 28, 20), 45, 42, 42), VerticalGradient(Rgba::Hex(0xc86a34), 18, Rgba::Hex(0x7a3416), 66));
  im.Fill(Rotate(Ellipse(36, 36, 12, 6), 45, 36, 36), pal::white.WithAlpha(0.25f));
}

void TeleportGlyph(Image& im) {
  im.FillSoft(Ellipse(50, 60, 40, 20), Rgba::Hex(0x9a5cff, 0.6f), 6);
  for (int i = 0; i < 4; ++i) {
    // The rings shrink to 1, 0.78, 0.56 and 0.34 of the full size around one centre and get darker
    // inward, which gives the look of a funnel. A fifth ring would still fit at 0.12, but a sixth
    // would have a negative size.
    const float k = 1.f - static_cast<float>(i) * 0.22f;
    im.Fill(Outline(Ellipse(50, 60, 36 * k, 16 * k), 3.2f), Rgba::Hex(0xc9a2ff).Shade(-0.15f * static_cast<float>(i)));
  }
  im.Fill(Star(50, 28, 9, 3, 4), Rgba::Hex(0xf0e0ff));
  im.Fill(Star(28, 40, 5, 2, 4), Rgba::Hex(0xf0e0ff));
  im.Fill(Star(74, 36, 6, 2, 4), Rgba::Hex(0xf0e0ff));
}

void EnemyGlyph(Image& im) {
  im.Fill(Circle(50, 50, 38), Rgba::Hex(0x5a1018));
  im.Fill(Outline(Circle(50, 50, 38), 3), pal::ink);
  Sword(im, 50, 50, 1.05f, 40, Rgba::Hex(0xd8dde6));
  Sword(im, 50, 50, 1.05f, -40, Rgba::Hex(0xd8dde6));
}

// ---------- figures ----------

std::uint32_t Hash(std::string_view s) {
  // This is 32-bit FNV-1a. The cast to an unsigned byte gives the same result whether char is
  // signed or not, and the unsigned product wraps by definition. Creature takes its colours and
  // body from this number, so another constant here would change how each hashed creature looks.
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

Rgba Hsv(float h, float s, float v) {
  // Hue is counted in turns, not degrees, and must not be negative. The remainder lets a caller go
  // past 1, so 1.05 acts as 0.05. A hue of 0.5 with s 0.55 and v 0.72 becomes sector 3 with f = 0,
  // which gives (0.324, 0.72, 0.72), a cyan.
  h = std::fmod(h, 1.f) * 6.f;
  const int i = static_cast<int>(h);
  const float f = h - static_cast<float>(i);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

PaintedPicture FigureBase() {
  // Figures use 256 pixels for the same 100 units, twice the detail of a die. Their feet should
  // end around y 92, where the shadow lies.
  auto p = Make(256, 256, 100.f);
  p.image.FillSoft(Ellipse(50, 92, 30, 6), pal::shadow, 3);
  return p;
}

// Figures face the viewer walking down the map, and show their back walking up.
PaintedPicture Knight(bool back = false) {
  // The back view swaps sides, since the turned knight holds the sword in the same hand: x 76 from
  // the front, x 24 from behind. Legs, body and helm are shared by both views, so a change to them
  // shows in both.
  auto p = FigureBase();
  Image& im = p.image;
  const Rgba steel = Rgba::Hex(0xb8c2cf);
  im.Fill(RoundRect(38, 70, 47, 92, 3), steel.Shade(-0.45f));
  im.Fill(RoundRect(53, 70, 62, 92, 3), steel.Shade(-0.45f));
  Shape body = Polygon({{32, 42}, {68, 42}, {64, 76}, {36, 76}});
  im.Fill(body, VerticalGradient(steel.Shade(0.15f), 42, steel.Shade(-0.4f), 76));
  im.Fill(Outline(body, 1.2f), pal::ink);
  im.Fill(RoundRect(34, 62, 66, 67, 1), Rgba::Hex(0x6b4526));
  if (back) {
    // The shield slung across the back, the sword held out on the other side.
    Sword(im, 24, 54, 0.75f, -10, Rgba::Hex(0xe6ebf2));
    ShieldGlyph(im, 50, 58, 0.62f, Rgba::Hex(0x2f5f9e));
    im.Fill(Capsule(50, 46, 50, 70, 1.6f), pal::gold);
    im.Fill(Capsule(40, 54, 60, 54, 1.6f), pal::gold);
  } else {
    Sword(im, 76, 54, 0.75f, 10, Rgba::Hex(0xe6ebf2));
  }
  Shape helm = Union(Circle(50, 30, 14), RoundRect(36, 28, 64, 44, 4));
  im.Fill(helm, VerticalGradient(steel.Shade(0.35f), 16, steel.Shade(-0.3f), 44));
  im.Fill(Outline(helm, 1.2f), pal::ink);
  if (back) {
    im.Fill(Capsule(50, 18, 50, 42, 1.6f), steel.Shade(-0.35f));  // the helm's back ridge
    // The plume is the front one mirrored around x 50, with 60 becoming 40 and 64 becoming 36. The
    // return that follows skips the visor slit and the shield held in front.
    im.Fill(Polygon({{50, 16}, {40, 6}, {36, 12}, {46, 20}}), Rgba::Hex(0xc0392b));
    return p;
  }
  im.Fill(RoundRect(40, 31, 60, 35, 1.5f), pal::ink);
  im.Fill(Polygon({{50, 16}, {60, 6}, {64, 12}, {54, 20}}), Rgba::Hex(0xc0392b));
  // The shield comes last so that it lies over the body and its edge.
  ShieldGlyph(im, 28, 60, 0.6f, Rgba::Hex(0x2f5f9e));
  im.Fill(Capsule(28, 48, 28, 72, 1.6f), pal::gold);
  im.Fill(Capsule(18, 56, 38, 56, 1.6f), pal::gold);
  return p;
}

PaintedPicture Sharper(bool back = false) {
  auto p = FigureBase();
  Image& im = p.image;
  const Rgba cloak = Rgba::Hex(0x2f7a5c);
  im.Fill(RoundRect(40, 74, 47, 92, 3), Rgba::Hex(0x3a2c22));
  im.Fill(RoundRect(53, 74, 60, 92, 3), Rgba::Hex(0x3a2c22));
  Shape body = Polygon({{50, 18}, {72, 46}, {70, 80}, {30, 80}, {28, 46}});
  im.Fill(body, VerticalGradient(cloak.Shade(0.15f), 18, cloak.Shade(-0.5f), 80));
  im.Fill(Outline(body, 1.2f), pal::ink);
  Shape hood = Union(Circle(50, 32, 15), Polygon({{35, 32}, {50, 10}, {65, 32}}));
  im.Fill(hood, VerticalGradient(cloak.Shade(0.25f), 10, cloak.Shade(-0.2f), 46));
  // From behind there is no face and no hand of cards. The dagger moves from x 30 to x 70 with the
  // opposite tilt, which keeps it in the same hand.
  if (back) {
    im.Fill(Outline(hood, 1.2f), pal::ink);
    im.Fill(Capsule(50, 22, 50, 76, 1.0f), cloak.Shade(-0.45f));  // the cloak's back seam
    im.Fill(Rotate(Polygon({{68, 52}, {72, 52}, {71, 72}, {69, 72}}), 25, 70, 62), Rgba::Hex(0xdfe4ea));
    return p;
  }
  im.Fill(Ellipse(50, 35, 10, 9), Rgba::Hex(0x120c0a));
  im.Fill(Circle(46, 34, 1.8f), Rgba::Hex(0xffd060));
  im.Fill(Circle(54, 34, 1.8f), Rgba::Hex(0xffd060));
  // A fan of three cards in the hand.
  for (int i = 0; i < 3; ++i) {
    // The angles are -20, 0 and 20 degrees around (72, 64), a point below the cards, so they
    // spread like a fan held at the bottom. The red mark further down uses 20 degrees and the same
    // pivot, which keeps it on the last and topmost card.
    const float a = -20.f + 20.f * static_cast<float>(i);
    im.Fill(Rotate(RoundRect(70, 44, 82, 60, 1.5f), a, 72, 64), pal::bone);
    im.Fill(Rotate(Outline(RoundRect(70, 44, 82, 60, 1.5f), 0.8f), a, 72, 64), pal::ink);
  }
  im.Fill(Rotate(Circle(76, 50, 2), 20, 72, 64), Rgba::Hex(0xa3202a));
  im.Fill(Rotate(Polygon({{28, 52}, {32, 52}, {31, 72}, {29, 72}}), -25, 30, 62), Rgba::Hex(0xdfe4ea));
  return p;
}

PaintedPicture Enchantress(bool back = false) {
  auto p = FigureBase();
  Image& im = p.image;
  const Rgba robe = Rgba::Hex(0x6d3fa8);
  im.Fill(Capsule(74, 24, 72, 90, 1.6f), Rgba::Hex(0x7a5232));
  im.FillSoft(Circle(74, 20, 9), Rgba::Hex(0x7fe0ff, 0.7f), 4);
  im.Fill(Circle(74, 20, 5), Rgba::Hex(0xd8fbff));
  Shape body = Polygon({{50, 38}, {66, 50}, {72, 90}, {28, 90}, {34, 50}});
  im.Fill(body, VerticalGradient(robe.Shade(0.2f), 38, robe.Shade(-0.5f), 90));
  im.Fill(Outline(body, 1.2f), pal::ink);
  im.Fill(Capsule(50, 46, 50, 88, 1.2f), pal::gold.WithAlpha(0.7f));
  im.Fill(Circle(50, 33, 9), Rgba::Hex(0xf1c9a5));
  im.Fill(Union(Circle(50, 36, 10.5f), Polygon({{40, 37}, {60, 37}, {64, 56}, {36, 56}})), Rgba::Hex(0xc94f2e).Shade(-0.1f));
  // The hair has just covered the head painted before it. The front view lays a second, slightly
  // smaller face on top, while the back view keeps the hair and adds the braid.
  if (!back) {
    im.Fill(Circle(50, 34, 8.5f), Rgba::Hex(0xf1c9a5));
    im.Fill(Circle(47, 34, 1.2f), pal::ink);
    im.Fill(Circle(53, 34, 1.2f), pal::ink);
  } else {
    im.Fill(Capsule(50, 40, 50, 54, 1.0f), Rgba::Hex(0xc94f2e).Shade(-0.35f));  // a braid down the back
  }
  Shape hat = Polygon({{36, 27}, {64, 27}, {54, 4}, {46, 10}});
  im.Fill(hat, VerticalGradient(robe.Shade(0.3f), 4, robe.Shade(-0.3f), 27));
  im.Fill(Ellipse(50, 27, 20, 3.5f), robe.Shade(-0.35f));
  im.Fill(Star(52, 16, 3.5f, 1.4f, 5), pal::gold);
  // The arm is painted after the robe and ends at (73, 44), on the line of the staff. If the staff
  // moves, this end point has to move with it.
  im.Fill(Capsule(66, 52, 73, 44, 2.4f), Rgba::Hex(0xf1c9a5));
  return p;
}

// A creature drawn from the name's hash: same name, same creature; different names differ in
// colour, body, eyes, horns and mouth.
PaintedPicture Creature(std::string_view name) {
  const std::uint32_t h = Hash(name);
  // Each trait takes the hash from a different bit onward, so the traits vary apart from one
  // another. A hash of 5000 gives hue 320 / 360, 5000 >> 9 = 9 and so body 0, 5000 >> 11 = 2 and
  // so three eyes, then horns 0 and mouth 0.
  auto bits = [h](int shift, int count) { return static_cast<int>((h >> shift) % static_cast<std::uint32_t>(count)); };
  auto p = FigureBase();
  Image& im = p.image;
  const float hue = static_cast<float>(h % 360u) / 360.f;
  const Rgba skin = Hsv(hue, 0.55f, 0.72f);
  // The hue can pass 1 here, which Hsv wraps around.
  const Rgba belly = Hsv(hue + 0.08f, 0.3f, 0.9f);
  const int bodyKind = bits(9, 3), eyes = 1 + bits(11, 3), horns = bits(13, 3), mouth = bits(15, 2);
  // Kind 1 is wide (36 by 26), kind 2 is tall (24 by 36) and kind 0 is round (30 by 30). The
  // centre is derived from the height so that the body rests at y 88 on the feet: 52 for the tall
  // one, 62 for the wide one.
  const float rx = bodyKind == 1 ? 36.f : (bodyKind == 2 ? 24.f : 30.f);
  const float ry = bodyKind == 1 ? 26.f : (bodyKind == 2 ? 36.f : 30.f);
  const float cy = 88.f - ry;
  im.Fill(Ellipse(38, 88, 8, 5), skin.Shade(-0.45f));
  im.Fill(Ellipse(62, 88, 8, 5), skin.Shade(-0.45f));
  // Horns, ears or a row of spikes are painted before the body, which then covers their roots.
  // They are placed from rx and ry and so follow each of the three body kinds.
  if (horns == 0) {
    for (float side : {-1.f, 1.f})
      im.Fill(Polygon({{50 + side * rx * 0.35f, cy - ry * 0.8f}, {50 + side * rx * 0.75f, cy - ry - 16},
                       {50 + side * rx * 0.65f, cy - ry * 0.55f}}),
              Rgba::Hex(0xe8dcc0));
  } else if (horns == 1) {
    for (float side : {-1.f, 1.f}) im.Fill(Ellipse(50 + side * rx * 0.75f, cy - ry * 0.75f, 8, 12), skin.Shade(-0.2f));
  } else {
    for (int i = -2; i <= 2; ++i)
      im.Fill(Polygon({{50 + static_cast<float>(i) * 8 - 4, cy - ry + 3}, {50 + static_cast<float>(i) * 8, cy - ry - 9},
                       {50 + static_cast<float>(i) * 8 + 4, cy - ry + 3}}),
              skin.Shade(-0.35f));
  }
  Shape body = Ellipse(50, cy, rx, ry);
  im.Fill(body, RadialGradient(skin.Shade(0.25f), skin.Shade(-0.4f), 42, cy - ry * 0.4f, rx * 1.6f));
  im.Fill(Ellipse(50, cy + ry * 0.35f, rx * 0.6f, ry * 0.5f), belly.WithAlpha(0.55f));
  im.Fill(Outline(body, 1.3f), pal::ink);
  const float eyeY = cy - ry * 0.25f;
  for (int i = 0; i < eyes; ++i) {
    // Centres the row of eyes on x 50 with 14 units between them: one eye has offset 0, two have
    // -7 and 7, three have -14, 0 and 14. With a radius of 6 the outermost reaches 20, still
    // inside the narrowest body of 24.
    const float ex = 50 + (static_cast<float>(i) - static_cast<float>(eyes - 1) * 0.5f) * 14.f;
    im.Fill(Circle(ex, eyeY, 6), Rgba::Hex(0xfff4c0));
    im.Fill(Circle(ex + 1, eyeY + 1, 2.8f), pal::ink);
  }
  const float my = cy + ry * 0.22f;
  if (mouth == 0) {
    im.Fill(Ellipse(50, my, rx * 0.45f, 5), Rgba::Hex(0x2a0a0a));
    for (float tx : {-0.25f, 0.25f})
      im.Fill(Polygon({{50 + tx * rx - 2.5f, my - 4}, {50 + tx * rx + 2.5f, my - 4}, {50 + tx * rx, my + 2}}), pal::bone);
  } else {
    // The smile is the lower part of a ring. Taking the half-plane away from a circle of radius 40
    // leaves a finite area below my - 4, large enough to hold the whole arc down to its lowest
    // point near my + 3.
    im.Fill(Intersect(Outline(Circle(50, my - 8, 11), 2.2f), Subtract(Circle(50, my + 10, 40), HalfPlaneAbove(my - 4))), pal::ink);
  }
  return p;
}


// ---------- card icons: one object each, with a soft shadow, on a transparent square ----------


// Collects an icon's parts on one layer, then lays the layer over its own shadow, so painted
// and emoji icons share one look.
class IconBuilder {
 public:
  // The builder keeps a reference to the emoji source, so the source must outlive it; the
  // factories use a builder within a single expression. The layer has the same size and units as
  // the picture, which lets Done lay one on the other without scaling.
  explicit IconBuilder(const EmojiSource& emoji) : emoji_(emoji), picture_(Make(128, 128, 100.f)), layer_(128, 128, 100.f) {}
  IconBuilder& Paint(const std::function<void(Image&)>& draw) {
    draw(layer_);
    return *this;
  }
  // With no source, no glyph for these code points or a glyph without width, the picture is
  // flagged and the chain goes on. Parts already painted are kept, so an icon made of paint and
  // emoji still shows its painted part.
  IconBuilder& Emoji(const std::vector<char32_t>& cps, Box box, bool flipX = false, float degrees = 0.f) {
    std::optional<GlyphPixels> glyph;
    if (emoji_) glyph = emoji_(EncodeUtf8(cps));
    if (!glyph || glyph->width <= 0) {
      picture_.missingEmoji = true;
      return *this;
    }
    layer_.Stamp(glyph->rgba, glyph->width, glyph->height, box, flipX, degrees);
    return *this;
  }
  PaintedPicture Done() {
    // The shadow is taken from the finished layer and drawn before it, so all the parts together
    // cast one shadow and none falls on a neighbouring part.
    picture_.image.DrawShadowOf(layer_, 1.5f, 3.f, 0.45f);
    picture_.image.DrawOver(layer_);
    // The picture is a member, so without the explicit move it would be copied. Because it is
    // moved out, finish a builder just once.
    return std::move(picture_);
  }

 private:
  const EmojiSource& emoji_;
  PaintedPicture picture_;
  Image layer_;
};

// The counterpart of HalfPlaneAbove: negative, and so inside, where py is greater than y.
Shape HalfPlaneBelow(float y) { return {[y](float, float py) { return y - py; }, {-1e4f, y, 1e4f, 1e4f}}; }

void Flask(Image& im, Rgba liquid, bool large) {
  // The neck runs down to cy - r + 8, which is 8 units inside the round body for both sizes. Body
  // and neck therefore join without a gap when r or cy changes.
  const float r = large ? 30.f : 25.f, cy = large ? 60.f : 62.f;
  const Shape body = Union(Circle(50, cy, r), RoundRect(42, 18, 58, cy - r + 8, 3));
  im.Fill(body, Rgba::Hex(0xdfeef5, 0.3f));
  // The liquid is a circle 3.5 units smaller than the glass, cut level a quarter of the radius
  // above the centre. In the small flask it starts at 62 - 6.25 = 55.75, and the rest of the glass
  // looks empty.
  im.Fill(Intersect(Circle(50, cy, r - 3.5f), HalfPlaneBelow(cy - r * 0.25f)),
          VerticalGradient(liquid.Shade(0.25f), cy - r * 0.25f, liquid.Shade(-0.35f), cy + r));
  im.Fill(Outline(body, 2.2f), pal::ink.WithAlpha(0.85f));
  im.Fill(Ellipse(39, cy - r * 0.35f, 5, 8), pal::white.WithAlpha(0.55f));
  im.Fill(RoundRect(39, 10, 61, 21, 3), VerticalGradient(Rgba::Hex(0xb07a48), 10, Rgba::Hex(0x6b4526), 21));
  if (large) {
    im.Fill(RoundRect(41, 24, 59, 29, 1.5f), pal::gold);
    // Naming the type in the first entry sets it for the whole list; the bare braces after it
    // could not be deduced by themselves.
    for (auto [x, y, k] : {std::tuple{78.f, 30.f, 9.f}, {20.f, 42.f, 6.f}, {82.f, 76.f, 6.f}})
      im.Fill(Star(x, y, k, k * 0.35f, 4), Rgba::Hex(0xfff2b0));
  }
}

void VenomFlask(Image& im) {
  const Rgba venom = Rgba::Hex(0x7ad03a);
  const Shape body = Union(RoundRect(26, 36, 74, 90, 10), RoundRect(41, 16, 59, 40, 3));
  im.Fill(body, Rgba::Hex(0xdfeef5, 0.3f));
  im.Fill(RoundRect(29, 48, 71, 87, 8), VerticalGradient(venom.Shade(0.2f), 48, Rgba::Hex(0x3a2a5a), 87));
  im.Fill(Outline(body, 2.2f), pal::ink.WithAlpha(0.85f));
  im.Fill(RoundRect(38, 8, 62, 19, 3), VerticalGradient(Rgba::Hex(0x7a6a5a), 8, Rgba::Hex(0x3a2e24), 19));
  im.Fill(RoundRect(36, 56, 64, 80, 3), pal::bone);
  // The skull's eye holes are cut out, so the bone-coloured label painted just before shows
  // through them.
  Skull(im, 50, 68, 0.42f, pal::ink);
  im.Fill(Circle(33, 44, 3), pal::white.WithAlpha(0.5f));
}

void Shield(Image& im, Rgba base, int kind) {
  // kind 0: wood with planks; 1: iron with rivets and a boss; 2: arcane, glowing with a star.
  if (kind == 2) im.FillSoft(Circle(50, 50, 40), Rgba::Hex(0xb07aff, 0.55f), 8);
  ShieldGlyph(im, 50, 50, 1.35f, base);
  if (kind == 0) {
    for (float x : {38.f, 62.f}) im.Fill(Capsule(x, 18, x, 76, 1.2f), pal::ink.WithAlpha(0.35f));
    // These corners are ShieldGlyph's outline worked out by hand for scale 1.35 around (50, 50):
    // the lowest point is 50 + 30 * 1.35 = 90.5, written as 90. If the scale or the outline
    // changes, this rim has to be worked out again.
    im.Fill(Outline(Polygon({{18, 16}, {82, 16}, {82, 48}, {69, 74}, {50, 90}, {31, 74}, {18, 48}}), 3.5f),
            Rgba::Hex(0x8a8f98));
  } else if (kind == 1) {
    im.Fill(Circle(50, 46, 10), VerticalGradient(Rgba::Hex(0xf0f4f8), 36, Rgba::Hex(0x7a828e), 56));
    im.Fill(Outline(Circle(50, 46, 10), 1.2f), pal::ink.WithAlpha(0.7f));
    for (auto [x, y] : {std::pair{24.f, 22.f}, {76.f, 22.f}, {24.f, 50.f}, {76.f, 50.f}, {50.f, 82.f}})
      im.Fill(Circle(x, y, 2.6f), Rgba::Hex(0x3a404a));
  } else {
    im.Fill(Star(50, 48, 20, 8, 5), Rgba::Hex(0xf4e6ff));
    im.Fill(Circle(50, 48, 5), Rgba::Hex(0xffffff));
  }
}

void Whetstone(Image& im) {
  // The stone and its light edge turn by the same -20 degrees around the same point. With
  // different pivots the highlight would slide off the stone.
  const Shape stone = Rotate(RoundRect(14, 40, 86, 64, 7), -20, 50, 52);
  im.Fill(stone, VerticalGradient(Rgba::Hex(0xa9b0b8), 36, Rgba::Hex(0x5a6068), 68));
  im.Fill(Rotate(RoundRect(18, 42, 82, 49, 3), -20, 50, 52), pal::white.WithAlpha(0.35f));
  im.Fill(Outline(stone, 1.6f), pal::ink.WithAlpha(0.8f));
  for (auto [x, y, k] : {std::tuple{70.f, 22.f, 8.f}, {82.f, 34.f, 5.f}, {58.f, 18.f, 4.f}})
    im.Fill(Star(x, y, k, k * 0.3f, 4), Rgba::Hex(0xffd866));
}

void Grindstone(Image& im) {
  const Rgba wood = Rgba::Hex(0x8a5a2e);
  im.Fill(Polygon({{30, 58}, {38, 58}, {30, 92}, {20, 92}}), wood.Shade(-0.2f));
  im.Fill(Polygon({{62, 58}, {70, 58}, {80, 92}, {70, 92}}), wood.Shade(-0.2f));
  // The wheel reaches down to y 80 and the legs start at 58, so painting it after them hides their
  // tops and sets it in the stand.
  im.Fill(Circle(50, 48, 32), RadialGradient(Rgba::Hex(0xb8bcc4), Rgba::Hex(0x5a5e66), 44, 40, 40));
  im.Fill(Outline(Circle(50, 48, 32), 1.8f), pal::ink.WithAlpha(0.85f));
  im.Fill(Outline(Circle(50, 48, 24), 1.0f), pal::ink.WithAlpha(0.3f));
  im.Fill(Circle(50, 48, 6), wood);
  im.Fill(Capsule(50, 48, 84, 30, 3), wood.Shade(0.1f));
  im.Fill(Capsule(84, 30, 88, 16, 3.5f), wood.Shade(0.25f));
  im.Fill(Star(22, 24, 7, 2.5f, 4), Rgba::Hex(0xffd866));
}

void Chisel(Image& im) {
  // Handle, collar and blade are laid out upright along x 50 and then turned by this one angle
  // around (50, 50). The gradients are given in picture coordinates and do not turn with the
  // shapes.
  const float a = 40.f;
  im.Fill(Rotate(RoundRect(44, 6, 56, 50, 5), a, 50, 50), VerticalGradient(Rgba::Hex(0xc07a40), 6, Rgba::Hex(0x6b3a1a), 50));
  im.Fill(Rotate(RoundRect(42, 48, 58, 54, 1.5f), a, 50, 50), pal::gold.Shade(-0.2f));
  const Shape blade = Rotate(Polygon({{45, 54}, {55, 54}, {56, 88}, {44, 88}}), a, 50, 50);
  im.Fill(blade, VerticalGradient(Rgba::Hex(0xe6ebf2), 54, Rgba::Hex(0x8a929e), 90));
  im.Fill(Outline(blade, 1.2f), pal::ink.WithAlpha(0.8f));
  im.Fill(Polygon({{18, 78}, {30, 72}, {28, 86}}), Rgba::Hex(0xa9b0b8));
  im.Fill(Polygon({{10, 66}, {18, 62}, {16, 72}}), Rgba::Hex(0x8a929e));
}

void Coins(Image& im) {
  CoinGlyph(im, 40, 60, 24);
  CoinGlyph(im, 62, 42, 24);
  im.Fill(Star(62, 41, 8, 3, 4), Rgba::Hex(0xfff6c8));
}

void TiltedDie(Image& im, float cx, float cy, float s, float degrees, Rgba body, int value) {
  const Shape face = Rotate(RoundRect(cx - 24 * s, cy - 24 * s, cx + 24 * s, cy + 24 * s, 8 * s), degrees, cx, cy);
  im.Fill(face, VerticalGradient(body, cy - 24 * s, body.Shade(-0.2f), cy + 24 * s));
  im.Fill(Outline(face, 1.6f), pal::ink.WithAlpha(0.85f));
  for (int i = 0; i < value; ++i) {
    // The pip is placed as on an upright face and then turned with it around the die's centre, so
    // the pattern keeps its place at any tilt. Value must be 0 to 6, as in Die.
    const float x = cx + static_cast<float>(kPipLayout[value][i][0]) * 13 * s;
    const float y = cy + static_cast<float>(kPipLayout[value][i][1]) * 13 * s;
    im.Fill(Rotate(Circle(x, y, 5 * s), degrees, cx, cy), value == 1 ? Rgba::Hex(0xa3202a) : pal::pip);
  }
}

void LoadedDie(Image& im) {
  TiltedDie(im, 44, 42, 1.25f, -8, Rgba::Hex(0xfff8e8), 6);
  // A lead weight hung from the die: what "loaded" means.
  im.Fill(Capsule(72, 60, 72, 68, 1.6f), Rgba::Hex(0x3a404a));
  const Shape weight = Polygon({{62, 70}, {82, 70}, {88, 92}, {56, 92}});
  im.Fill(weight, VerticalGradient(Rgba::Hex(0x8a929e), 70, Rgba::Hex(0x3a404a), 92));
  im.Fill(Outline(weight, 1.2f), pal::ink.WithAlpha(0.8f));
  im.Fill(Outline(Circle(72, 62, 4), 1.6f), Rgba::Hex(0x5a606c));
}

void Thorns(Image& im) {
  const Rgba stem = Rgba::Hex(0x5a7a2a);
  float px = 12, py = 70;
  for (int i = 1; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.f;
    // The stem is a wave of 1.2 turns that also climbs 20 units from left to right. Sixteen short
    // strokes follow it, each starting where the last one ended, and their round ends hide the
    // joints.
    const float x = 12 + 76 * t, y = 58 + 18 * std::sin(t * 6.28318f * 1.2f) - 20 * t;
    im.Fill(Capsule(px, py, x, y, 4.2f), stem);
    if (i % 3 == 0) {
      // Thorns grow at steps 3, 6, 9, 12 and 15, and i / 3 counts them from 1 to 5. Odd ones point
      // down and even ones up, since y grows downward.
      const float side = (i / 3) % 2 == 0 ? -1.f : 1.f;
      im.Fill(Polygon({{x - 4, y}, {x + 4, y}, {x + side * 2, y + side * 14}}), Rgba::Hex(0xd6e89a));
    }
    px = x;
    py = y;
  }
  im.Fill(Capsule(30, 50, 40, 42, 2.2f), stem.Shade(-0.2f));
  im.Fill(Polygon({{38, 40}, {44, 44}, {46, 32}}), Rgba::Hex(0xd6e89a));
}

void Claw(Image& im) {
  for (int i = 0; i < 3; ++i) {
    const float o = static_cast<float>(i - 1) * 18.f;
    // The three slashes are shifted by -18, 0 and 18 at the top but by just 0.4 of that below,
    // which is -7.2, 0 and 7.2. They draw together toward the end, as a swipe does.
    const Shape slash = Polygon({{26 + o, 10}, {38 + o, 12}, {80 + o * 0.4f, 90}, {62 + o * 0.4f, 64}});
    im.Fill(slash, VerticalGradient(Rgba::Hex(0xff8a7a), 14, Rgba::Hex(0xa01a1a), 86));
    im.Fill(Outline(slash, 1.0f), pal::ink.WithAlpha(0.6f));
  }
}

using IconFactory = std::function<PaintedPicture(const EmojiSource&)>;

// The table is built on the first call, and C++ guarantees that concurrent first calls build it
// once. The std::less<> comparison lets Paint look up a string_view without making a std::string
// from it.
const std::map<std::string, IconFactory, std::less<>>& IconTable() {
  static const std::map<std::string, IconFactory, std::less<>> table = [] {
    std::map<std::string, IconFactory, std::less<>> t;
    auto painted = [&t](const char* name, std::function<void(Image&)> draw) {
      // The stored function keeps its own copy of draw. The reference to t belongs to the outer
      // helper, which is used while the table is being filled and not afterwards.
      t[name] = [draw](const EmojiSource& e) { return IconBuilder(e).Paint(draw).Done(); };
    };
    // One emoji filling the icon (code points; U+FE0F asks for the colour form).
    auto glyph = [&t](const char* name, std::vector<char32_t> cps) {
      // The box leaves 12 units free on each side, which gives the shadow room to fall inside the
      // picture.
      t[name] = [cps](const EmojiSource& e) { return IconBuilder(e).Emoji(cps, {12, 12, 88, 88}).Done(); };
    };
    const Rgba steel = Rgba::Hex(0xe6ebf2);
    painted("icon_sword", [steel](Image& im) { Sword(im, 50, 50, 1.3f, 45, steel); });
    painted("icon_fire_sword", [](Image& im) {
      Flame(im, 50, 56, 1.25f, Rgba::Hex(0xff7a1a, 0.9f), Rgba::Hex(0xffe066));
      Sword(im, 50, 50, 1.3f, 45, Rgba::Hex(0xffc08a));
    });
    glyph("icon_dagger", {0x1F5E1, 0xFE0F});
    t["icon_twin_daggers"] = [](const EmojiSource& e) {
      // Two copies of one emoji, the second mirrored and shifted by 16 and 8 units. It is stamped
      // later and so lies in front.
      return IconBuilder(e).Emoji({0x1F5E1, 0xFE0F}, {6, 10, 78, 82}).Emoji({0x1F5E1, 0xFE0F}, {22, 18, 94, 90}, true).Done();
    };
    glyph("icon_knife", {0x1F52A});
    painted("icon_shield", [](Image& im) { Shield(im, Rgba::Hex(0x9a6a3a), 0); });
    painted("icon_iron_shield", [](Image& im) { Shield(im, Rgba::Hex(0xa8b2c0), 1); });
    painted("icon_arcane_shield", [](Image& im) { Shield(im, Rgba::Hex(0x6a3ac0), 2); });
    painted("icon_potion", [](Image& im) { Flask(im, Rgba::Hex(0xe0303a), false); });
    painted("icon_greater_potion", [](Image& im) { Flask(im, Rgba::Hex(0xff4a7a), true); });
    glyph("icon_poison", {0x1F9EA});
    painted("icon_venom_flask", VenomFlask);
    // The improved versions the anvil forges: the plain card's picture, reinforced.
    painted("icon_oak_shield", [](Image& im) {
      // Starts from the plain wooden shield in a darker colour and adds a metal boss, so a change
      // to kind 0 of Shield also shows in this icon.
      Shield(im, Rgba::Hex(0x6a4424), 0);
      im.Fill(Circle(50, 46, 9), Rgba::Hex(0x8a8f98));
      im.Fill(Circle(50, 46, 5), Rgba::Hex(0xc8ccd4));
    });
    painted("icon_viper_venom", [](Image& im) {
      Drop(im, 50, 54, 1.3f, Rgba::Hex(0x5ac83a));
      im.Fill(Polygon({{30, 22}, {40, 22}, {35, 40}}), pal::bone);
      im.Fill(Polygon({{60, 22}, {70, 22}, {65, 40}}), pal::bone);
    });
    // The flame is painted before the emoji and lies behind it. When the emoji is missing, the
    // flame alone remains and the picture is flagged.
    t["icon_great_fireball"] = [](const EmojiSource& e) {
      return IconBuilder(e)
          .Paint([](Image& im) { Flame(im, 50, 58, 1.35f, Rgba::Hex(0xff5a1a, 0.85f), Rgba::Hex(0xffe066)); })
          .Emoji({0x2604, 0xFE0F}, {16, 8, 84, 76})
          .Done();
    };
    painted("icon_ice_lance", [](Image& im) {
      im.Fill(Rotate(Polygon({{50, 6}, {58, 30}, {55, 92}, {45, 92}, {42, 30}}), 35, 50, 50), Rgba::Hex(0xbfe8ff));
      im.Fill(Rotate(Capsule(50, 14, 50, 84, 1.4f), 35, 50, 50), pal::white.WithAlpha(0.7f));
      Snowflake(im, 30, 70, 0.45f, Rgba::Hex(0xe6f8ff));
    });
    glyph("icon_mirror", {0x1FA9E});
    painted("icon_whetstone", Whetstone);
    painted("icon_grindstone", Grindstone);
    painted("icon_chisel", Chisel);
    painted("icon_coin", Coins);
    painted("icon_dice", [](Image& im) {
      TiltedDie(im, 36, 60, 1.0f, -14, Rgba::Hex(0xfff8e8), 5);
      TiltedDie(im, 64, 38, 0.9f, 16, Rgba::Hex(0xfff8e8), 3);
    });
    painted("icon_loaded_dice", LoadedDie);
    glyph("icon_hourglass", {0x23F3});
    painted("icon_thorns", Thorns);
    t["icon_thorn_harvest"] = [](const EmojiSource& e) {
      return IconBuilder(e).Paint([](Image& im) { Thorns(im); }).Emoji({0x1F940}, {30, 8, 92, 70}).Done();
    };
    glyph("icon_hammer", {0x1F528});
    glyph("icon_axe", {0x1FA93});
    glyph("icon_smoke", {0x1F4A8});
    glyph("icon_frost", {0x2744, 0xFE0F});
    glyph("icon_lightning", {0x26A1});
    glyph("icon_eye", {0x1F441, 0xFE0F});
    glyph("icon_chains", {0x26D3, 0xFE0F});
    glyph("icon_fireball", {0x2604, 0xFE0F});
    glyph("icon_inferno", {0x1F525});
    glyph("icon_fang", {0x1F9B7});
    painted("icon_claw", Claw);
    glyph("icon_skull", {0x1F480});
    glyph("icon_rage", {0x1F621});
    return t;
  }();
  return table;
}

using Factory = std::function<PaintedPicture()>;

// Built once on first use, like IconTable, and searched before it: a name entered in both would
// get the picture from here. None of these factories takes an emoji source, so their result does
// not depend on the fonts at hand.
const std::map<std::string, Factory, std::less<>>& Table() {
  static const std::map<std::string, Factory, std::less<>> table = [] {
    std::map<std::string, Factory, std::less<>> t;
    t["panel"] = [] { return Panel(pal::goldDark, Rgba::Hex(0x4c3727), Rgba::Hex(0x33241a)); };
    t["panel_dark"] = [] { return Panel(Rgba::Hex(0x4a3a2a), Rgba::Hex(0x241b15), Rgba::Hex(0x160f0b)); };
    t["button"] = [] { return Button(Rgba::Hex(0xa8723a)); };
    t["button_red"] = [] { return Button(Rgba::Hex(0xa8322e)); };
    t["button_green"] = [] { return Button(Rgba::Hex(0x3f8a3e)); };
    t["bar_back"] = [] { return BarBack(); };
    t["bar_fill_hp"] = [] { return BarFill(Rgba::Hex(0xd43d3a)); };
    t["bar_fill_xp"] = [] { return BarFill(Rgba::Hex(0x4f78e0)); };
    t["bar_fill_ability"] = [] { return BarFill(Rgba::Hex(0xe6b23a)); };
    for (int v = 1; v <= 6; ++v) {
      // The value is captured by copy, because the factory runs long after the loop variable is
      // gone.
      t["dice_" + std::to_string(v)] = [v] { return Die(v, false); };
      t["dice_enemy_" + std::to_string(v)] = [v] { return Die(v, true); };
    }
    // Each of the four marks combines its own ring colour with its own badge outline. A new mark
    // should take an outline not yet used, or it will differ in glyph and colour alone.
    t["mark_fire"] = [] {
      return Mark([](Image& im, float x, float y, float s) { Flame(im, x, y, s, Rgba::Hex(0xff7a1a), Rgba::Hex(0xffe066)); },
                  Rgba::Hex(0xff7a1a), Badge::Diamond);
    };
    t["mark_freeze"] = [] {
      return Mark([](Image& im, float x, float y, float s) { Snowflake(im, x, y, s, Rgba::Hex(0xa8e6ff)); }, Rgba::Hex(0x58b8f0),
                  Badge::Hexagon);
    };
    t["mark_blind"] = [] {
      return Mark([](Image& im, float x, float y, float s) { Eye(im, x, y, s, pal::bone, Rgba::Hex(0x7a5a2a), true); },
                  Rgba::Hex(0xb0a070), Badge::Circle);
    };
    t["mark_lock"] = [] {
      return Mark([](Image& im, float x, float y, float s) { Padlock(im, x, y, s, Rgba::Hex(0xc0c6d0), Rgba::Hex(0x9aa2ae)); },
                  Rgba::Hex(0xc0c6d0), Badge::Square);
    };
    using Glyph = std::function<void(Image&, float, float, float)>;
    // These glyphs are locals of the function that builds the table, so each card factory captures
    // its own copy. A reference would dangle as soon as the table is ready.
    const Glyph sword = [](Image& im, float x, float y, float s) { Sword(im, x, y, s, 35, Rgba::Hex(0xe6ebf2)); };
    const Glyph shield = [](Image& im, float x, float y, float s) { ShieldGlyph(im, x, y, s, Rgba::Hex(0x9cc0e8)); };
    const Glyph cross = [](Image& im, float x, float y, float s) {
      im.Fill(RoundRect(x - 8 * s, y - 26 * s, x + 8 * s, y + 26 * s, 3 * s), Rgba::Hex(0xf0fff0));
      im.Fill(RoundRect(x - 26 * s, y - 8 * s, x + 26 * s, y + 8 * s, 3 * s), Rgba::Hex(0xf0fff0));
    };
    const Glyph star = [](Image& im, float x, float y, float s) { im.Fill(Star(x, y, 30 * s, 12 * s, 5), Rgba::Hex(0xf4e0ff)); };
    const Glyph skull = [](Image& im, float x, float y, float s) { Skull(im, x, y, s, pal::bone); };
    t["card_attack"] = [sword] { return Card({Rgba::Hex(0xa8382c), sword}); };
    t["card_defense"] = [shield] { return Card({Rgba::Hex(0x3a6a9e), shield}); };
    t["card_heal"] = [cross] { return Card({Rgba::Hex(0x4a9648), cross}); };
    t["card_magic"] = [star] { return Card({Rgba::Hex(0x7b48ae), star}); };
    t["card_enemy"] = [skull] { return Card({Rgba::Hex(0x5e1a26), skull}); };
    t["card_default"] = [] { return Card({Rgba::Hex(0x7a6650), nullptr}); };
    t["slot_all"] = [] { return Slot(pal::gold, 0); };
    t["slot_even"] = [] { return Slot(Rgba::Hex(0x5aa8f0), 2); };
    t["slot_odd"] = [] { return Slot(Rgba::Hex(0xf0843a), 1); };
    t["effect_defense"] = [] {
      return EffectIcon(Rgba::Hex(0x3a6a9e), [](Image& im, float x, float y, float s) { ShieldGlyph(im, x, y, s, Rgba::Hex(0xdce8f6)); });
    };
    t["effect_weaken"] = [] {
      return EffectIcon(Rgba::Hex(0x6a5a72), [](Image& im, float x, float y, float s) {
        // Turned by 180 degrees the sword points down. It is shrunk and moved to the upper left to
        // leave room for the red arrow at the lower right.
        Sword(im, x - 4, y - 4, s * 0.8f, 180, Rgba::Hex(0xc8c8d0));
        im.Fill(Polygon({{x + 10, y + 6}, {x + 30, y + 6}, {x + 20, y + 24}}), Rgba::Hex(0xff6a5a));
        im.Fill(Capsule(x + 20, y - 16, x + 20, y + 8, 4), Rgba::Hex(0xff6a5a));
      });
    };
    t["effect_fire"] = [] {
      return EffectIcon(Rgba::Hex(0xb8421a),
                        [](Image& im, float x, float y, float s) { Flame(im, x, y, s, Rgba::Hex(0xffb347), Rgba::Hex(0xfff3a0)); });
    };
    t["effect_poison"] = [] {
      return EffectIcon(Rgba::Hex(0x3d7a2a), [](Image& im, float x, float y, float s) { Drop(im, x, y, s, Rgba::Hex(0xa6f070)); });
    };
    t["effect_blind"] = [] {
      return EffectIcon(Rgba::Hex(0x4a4438),
                        [](Image& im, float x, float y, float s) { Eye(im, x, y, s, pal::bone, Rgba::Hex(0x7a5a2a), true); });
    };
    t["effect_freeze"] = [] {
      return EffectIcon(Rgba::Hex(0x2a78b0), [](Image& im, float x, float y, float s) { Snowflake(im, x, y, s, Rgba::Hex(0xe6f8ff)); });
    };
    t["effect_thorn"] = [] {
      return EffectIcon(Rgba::Hex(0x5a6a2a), [](Image& im, float x, float y, float s) {
        im.Fill(Star(x, y, 32 * s, 16 * s, 9), Rgba::Hex(0xd6e89a));
        im.Fill(Circle(x, y, 11 * s), Rgba::Hex(0x3a4a1a));
      });
    };
    t["effect_shock"] = [] {
      return EffectIcon(Rgba::Hex(0x8a7a1a), [](Image& im, float x, float y, float s) { Bolt(im, x, y, s, Rgba::Hex(0xfff07a)); });
    };
    t["effect_lock"] = [] {
      return EffectIcon(Rgba::Hex(0x5a606c),
                        [](Image& im, float x, float y, float s) { Padlock(im, x, y, s, Rgba::Hex(0xe6eaf0), Rgba::Hex(0xc0c6d0)); });
    };
    t["effect_dodges"] = [] {
      return EffectIcon(Rgba::Hex(0x1f8a86), [](Image& im, float x, float y, float) {
        for (int i = 0; i < 3; ++i) {
          // Three chevrons start at x - 18, x - 4 and x + 10, with an opacity of 0.5, 0.75 and 1,
          // so they seem to speed up to the right. The offsets ignore the scale, which works
          // because EffectIcon passes 1.
          const float ox = x - 18 + static_cast<float>(i) * 14;
          im.Fill(Capsule(ox, y - 16, ox + 12, y, 4), Rgba::Hex(0xdafffb).WithAlpha(0.5f + 0.25f * static_cast<float>(i)));
          im.Fill(Capsule(ox + 12, y, ox, y + 16, 4), Rgba::Hex(0xdafffb).WithAlpha(0.5f + 0.25f * static_cast<float>(i)));
        }
      });
    };
    t["effect_curse"] = [] {
      return EffectIcon(Rgba::Hex(0x5a2a7a), [](Image& im, float x, float y, float s) { Skull(im, x, y, s, Rgba::Hex(0xe8dcff)); });
    };
    // The factory is stored under the second name first and then copied to the first one, so both
    // names paint the same icon.
    t["effect_fixed_dice"] = t["effect_fixedspawndice"] = [] {
      return EffectIcon(Rgba::Hex(0x8a6a3a), [](Image& im, float x, float y, float s) {
        DieGlyph(im, x - 2, y + 2, s, pal::bone, 3);
        im.Fill(Capsule(x + 16, y - 24, x + 26, y - 34, 2.5f), Rgba::Hex(0xc0c6d0));
        im.Fill(Circle(x + 14, y - 22, 5.5f), Rgba::Hex(0xe04040));
      });
    };
    // The faces and slots the content names (the older names above stay for the demo).
    const Glyph drop = [](Image& im, float x, float y, float s) { Drop(im, x, y, s, Rgba::Hex(0xa6f070)); };
    const Glyph die = [](Image& im, float x, float y, float s) { DieGlyph(im, x, y, s, pal::bone, 5); };
    const Glyph twoDice = [](Image& im, float x, float y, float s) {
      DieGlyph(im, x - 10 * s, y + 8 * s, s * 0.62f, pal::bone, 2);
      DieGlyph(im, x + 10 * s, y - 8 * s, s * 0.62f, pal::bone, 3);
    };
    // The faces for attack, defense, heal, magic, enemy and default repeat the colours and emblems
    // of the card_ entries above, and cell_any, cell_even and cell_odd repeat the slot_ entries.
    // Change both sets together to keep them alike.
    t["card_face_attack"] = [sword] { return Card({Rgba::Hex(0xa8382c), sword}); };
    t["card_face_defense"] = [shield] { return Card({Rgba::Hex(0x3a6a9e), shield}); };
    t["card_face_heal"] = [cross] { return Card({Rgba::Hex(0x4a9648), cross}); };
    t["card_face_poison"] = [drop] { return Card({Rgba::Hex(0x6a7a1e), drop}); };
    t["card_face_dice"] = [die] { return Card({Rgba::Hex(0xb07a2a), die}); };
    t["card_face_magic"] = [star] { return Card({Rgba::Hex(0x7b48ae), star}); };
    t["card_face_enemy"] = [skull] { return Card({Rgba::Hex(0x5e1a26), skull}); };
    t["card_face_default"] = [] { return Card({Rgba::Hex(0x7a6650), nullptr}); };
    t["card_face_combination"] = [twoDice] { return Card({Rgba::Hex(0x2a7f7a), twoDice}); };
    t["cell_any"] = [] { return Slot(pal::gold, 0); };
    t["cell_even"] = [] { return Slot(Rgba::Hex(0x5aa8f0), 2); };
    t["cell_odd"] = [] { return Slot(Rgba::Hex(0xf0843a), 1); };
    t["cell_low"] = [] { return Slot(Rgba::Hex(0x6cc46a), kSlotLow); };
    t["cell_high"] = [] { return Slot(Rgba::Hex(0xe05a5a), kSlotHigh); };
    t["cell_counter"] = [] { return Slot(Rgba::Hex(0xb07ae0), kSlotCounter); };
    // Walking pictures: the front walking down, the back walking up; left is right mirrored.
    const std::pair<const char*, PaintedPicture (*)(bool)> heroes[] = {
        {"knight", Knight}, {"sharper", Sharper}, {"enchantress", Enchantress}};
    for (const auto& [hero, draw] : heroes)
      for (const char* vertical : {"up", "down"})
        for (const char* side : {"right", "left"}) {
          // The loops yield twelve names, such as "hero_knight_up_left", which is the back view
          // mirrored. "Down" with "right" is the front view exactly as painted.
          const bool back = std::string_view(vertical) == "up", mirrored = std::string_view(side) == "left";
          t[std::string("hero_") + hero + "_" + vertical + "_" + side] = [draw, back, mirrored] {
            PaintedPicture p = draw(back);
            // The whole picture is flipped after painting, so the sword or the staff changes sides
            // too.
            if (mirrored) p.image.FlipHorizontal();
            return p;
          };
        }
    t["platform"] = [] { return Platform(); };
    // One stepping stone of the trail between two linked platforms.
    t["map_step"] = [] {
      auto p = Make(48, 32, 100.f);
      p.image.FillSoft(Ellipse(50, 40, 42, 24), Rgba::Hex(0x000000, 0.25f), 6.f);
      p.image.Fill(Ellipse(50, 33, 40, 23), Rgba::Hex(0xd9c9a0, 0.9f));
      p.image.Fill(Intersect(Ellipse(50, 30, 34, 17), HalfPlaneAbove(30)), Rgba::Hex(0xffffff, 0.18f));
      return p;
    };
    // The range must match the rows of kGrounds, because MapBackground would clamp a seventh
    // episode to the sixth set of colours.
    for (int episode = 1; episode <= 6; ++episode)
      t["map_background_" + std::to_string(episode)] = [episode] { return MapBackground(episode); };
    t["room_chest"] = [] { return RoomMarker(ChestGlyph); };
    t["room_shop"] = [] { return RoomMarker(ShopGlyph); };
    t["room_anvil"] = [] { return RoomMarker(AnvilGlyph); };
    t["room_trade"] = [] { return RoomMarker(TradeGlyph); };
    t["room_food"] = [] { return RoomMarker(FoodGlyph); };
    t["room_teleport"] = [] { return RoomMarker(TeleportGlyph); };
    t["room_enemy"] = [] { return RoomMarker(EnemyGlyph); };
    // The plain hero names call the painters with their default argument and so give the front
    // view, the same as "down" with "right".
    t["hero_knight"] = [] { return Knight(); };
    t["hero_sharper"] = [] { return Sharper(); };
    t["hero_enchantress"] = [] { return Enchantress(); };
    t["coin"] = [] {
      auto p = Make(64, 64, 40.f);
      CoinGlyph(p.image, 20, 20, 18);
      return p;
    };
    // Drawn around the die chosen for tap-to-place and the card the keyboard's focus is on; tinted.
    t["focus_ring"] = [] {
      auto p = Make(96, 96, 96.f, 32);
      p.image.Fill(Outline(RoundRect(5, 5, 91, 91, 24), 9), Rgba::Hex(0x000000, 0.55f));
      p.image.Fill(Outline(RoundRect(5, 5, 91, 91, 24), 5), pal::white);
      return p;
    };
    t["white"] = [] {
      auto p = Make(8, 8, 8.f);
      // The rectangle reaches one unit past each side, so no edge pixel is only partly covered and
      // the picture can be stretched to any size as a solid fill.
      p.image.Fill(RoundRect(-1, -1, 9, 9, 0), pal::white);
      return p;
    };
    return t;
  }();
  return table;
}

}  // namespace

// Returns no value for a name that nothing here can paint. Names starting with "enemy_" or
// "figure_" always get a picture, because Creature draws one from any text. It hashes the whole
// name with its prefix, so "enemy_rat" and "figure_rat" can look different when no special drawing
// exists.
std::optional<PaintedPicture> PicturePainter::Paint(std::string_view name, const EmojiSource& emoji) {
  const auto& table = Table();
  if (auto it = table.find(name); it != table.end()) return it->second();
  const auto& icons = IconTable();
  if (auto it = icons.find(name); it != icons.end()) return it->second(emoji);
  if (auto room = PaintRoomPicture(name)) return room;
  if (name.starts_with("enemy_") || name.starts_with("figure_")) {
    if (auto drawn = PaintCreatureByKind(name)) return PaintedPicture{std::move(*drawn)};
    return Creature(name);
  }
  return std::nullopt;
}

std::vector<std::string> PicturePainter::KnownNames() {
  // Lists the table names, then the icons, then the rooms, each table in alphabetical order. The
  // "enemy_" and "figure_" names are open-ended and left out, so a name absent from this list may
  // still be painted.
  std::vector<std::string> names;
  for (auto& [name, factory] : Table()) names.push_back(name);
  for (auto& [name, factory] : IconTable()) names.push_back(name);
  for (auto& name : RoomPictureNames()) names.push_back(name);
  return names;
}

PaintedPicture PicturePainter::Placeholder() {
  // Needs neither a name nor a table, so it can be painted at any time. Its magenta stands apart
  // from the palette above and is easy to spot on screen.
  PaintedPicture p{Image(64, 64, 64.f), 0};
  p.image.Checker(Rgba::Hex(0xff00ff), Rgba::Hex(0x000000), 8);
  return p;
}

}  // namespace app
