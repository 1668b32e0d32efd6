/*
 * Paints a creature picture from nothing but its name. PaintCreatureByKind finds a kind word in
 * the name, takes that row's painter and palette, tints the palette by a colour word if there is
 * one, shades it by a hash of the name and hands a Pen to the painter. The painters stack shapes
 * from back to front in one 100-unit frame with the ground near y = 90, so the order of calls
 * inside them decides what covers what. No clock or random source is read, so the same name gives
 * the same picture again.
 */
#include "app/CreaturePainter.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace app {
namespace {

using namespace paint;

const Rgba kInk = Rgba::Hex(0x1a120d);
const Rgba kBone = Rgba::Hex(0xf1e7cf);
const Rgba kGold = Rgba::Hex(0xd9b061);
const Rgba kShadow = Rgba::Hex(0x000000, 0.45f);

// Everything below the line y (y grows downward).
Shape HalfPlaneBelowLocal(float y) { return {[y](float, float py) { return y - py; }, {-1e4f, y, 1e4f, 1e4f}}; }

// The 32-bit FNV-1a hash: xor a byte in, then multiply, with unsigned wrap-around as part of the
// method. The cast to an unsigned byte keeps a char above 127 from being sign-extended into the
// upper bits, which would make the result depend on whether the platform's char is signed.
std::uint32_t Hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Straight interpolation of the four channels, alpha included: t = 0 gives a, t = 1 gives b, and t
// = 0.75 leaves a quarter of a. Nothing clamps t, so callers keep it within 0 to 1 to stay between
// the two colours.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The colours of one creature: its body, a second colour for clothes, shell or wings, its eyes.
struct Palette {
  // Takes 75% of a colour word's tint and then the per-name shade, so parts painted from it vary
  // the most between creatures of one kind.
  Rgba body;
  // Takes only 35% of the tint and none of the per-name shade.
  Rgba accent;
  // Also lights the orbs and signs of Witch, Lich and Cultist, so a change in the table reaches
  // further than the eyes.
  Rgba eye;
};

// A pen that draws in a 100-unit frame scaled about the feet, so large figures reuse the shapes.
class Pen {
 public:
  // Only a reference is kept: the image must outlive the pen, and each call paints into it at
  // once, over what is already there.
  Pen(Image& image, float scale) : image_(image), scale_(scale) {}

  void Fill(const Shape& s, Rgba c) { image_.Fill(Scaled(s), c); }
  // The paint goes through the same scaling as the shape; otherwise a gradient would stay where it
  // was while the figure grew around it.
  void Fill(const Shape& s, const Paint& p) { image_.Fill(Scaled(s), ScaledPaint(p)); }
  // A shape with a dark outline: the look of every figure in the game.
  void Solid(const Shape& s, Rgba c, float outline = 1.2f) {
    // The gradient runs over the shape's own bounding box in unscaled units, so each part is
    // shaded from its own top to its own bottom. The outline must come second, or the fill would
    // cover its inner half.
    Fill(s, VerticalGradient(c.Shade(0.22f), s.bounds.y0, c.Shade(-0.3f), s.bounds.y1));
    Fill(Outline(s, outline), kInk);
  }
  // Softness is a length, so it grows with the figure: 5 units at scale 1.12 become 5.6.
  void Glow(const Shape& s, Rgba c, float softness) { image_.FillSoft(Scaled(s), c, softness * scale_); }
  // A pair of glowing eyes at (x - gap, y) and (x + gap, y).
  void Eyes(float x, float y, float gap, float r, Rgba colour, bool pupils = true) {
    // Halo, iris and pupil go on in that order. Both pupils shift the same way, so the eyes look
    // in one direction. The shift is 0.25 r long (0.2 across, 0.15 down) and the pupil's radius is
    // 0.45 r, so it reaches 0.7 r at most and stays inside the iris.
    for (float side : {-1.f, 1.f}) {
      Glow(Circle(x + side * gap, y, r * 1.6f), colour.WithAlpha(0.35f), r);
      Fill(Circle(x + side * gap, y, r), colour);
      if (pupils) Fill(Circle(x + side * gap + r * 0.2f, y + r * 0.15f, r * 0.45f), kInk);
    }
  }

 private:
  // The one point that scaling leaves in place. Growing about the ground rather than the middle
  // keeps a large figure standing on its shadow: a goblin's head top at y = 27 moves to 90 - 63 *
  // 1.12 = 19.44, while y = 90 stays 90.
  static constexpr float kFootX = 50.f, kFootY = 90.f;
  Shape Scaled(const Shape& s) const {
    // At scale 1 the shape passes through unchanged, which spares one more nested call for each
    // distance that is asked for.
    if (scale_ == 1.f) return s;
    const float k = scale_;
    // The distance function is copied into the new closure. Capturing s by reference would leave a
    // dangling reference, since the returned shape can outlive the argument.
    auto d = s.distance;
    const Box b = s.bounds;
    // A point is mapped back into the unscaled frame, measured there, and the result multiplied by
    // k so that it is again a length in image units; without that factor edges and soft borders
    // would come out at the wrong width. The box goes the other way, forward by k, and has to
    // match the enlarged shape.
    return {[d, k](float x, float y) { return k * d(kFootX + (x - kFootX) / k, kFootY + (y - kFootY) / k); },
            {kFootX + (b.x0 - kFootX) * k, kFootY + (b.y0 - kFootY) * k, kFootX + (b.x1 - kFootX) * k,
             kFootY + (b.y1 - kFootY) * k}};
  }
  Paint ScaledPaint(const Paint& p) const {
    if (scale_ == 1.f) return p;
    const float k = scale_;
    // Only the position is mapped back here. The result is a colour, not a length, so it isn't
    // multiplied by k as in Scaled.
    return [p, k](float x, float y) { return p(kFootX + (x - kFootX) / k, kFootY + (y - kFootY) / k); };
  }

  Image& image_;
  float scale_;
};

// Reflects about x = 50. A reflection keeps distances, so the function needs no correction, but
// the box's sides trade places to keep x0 the smaller: the goblin's ear from 16 to 38 becomes 62
// to 84.
Shape Mirror(const Shape& s) {
  auto d = s.distance;
  const Box b = s.bounds;
  return {[d](float x, float y) { return d(100.f - x, y); }, {100.f - b.x1, b.y0, 100.f - b.x0, b.y1}};
}
// Draws a shape and its mirror image across the figure's centre line.
void Both(Pen& pen, const Shape& s, Rgba c, float outline = 1.2f) {
  // The mirrored copy is painted second, so it lies on top wherever the two halves meet.
  pen.Solid(s, c, outline);
  pen.Solid(Mirror(s), c, outline);
}

// Each fang is 3.2 wide at y and comes to a point at y + length; gap is the distance from x to
// either fang, not between them. A negative length makes them point up, which Troll uses for its
// tusks.
void Fangs(Pen& pen, float x, float y, float gap, float length) {
  for (float side : {-1.f, 1.f})
    pen.Fill(Polygon({{x + side * gap - 1.6f, y}, {x + side * gap + 1.6f, y}, {x + side * gap, y + length}}), kBone);
}

// y is the lower edge and the crown rises from there: for width 18, h is 9, the outer points stand
// 9 above y, the middle one 9.9, and the notches 4.05. The jewel sits at the height of the
// notches.
void Crown(Pen& pen, float x, float y, float width) {
  const float h = width * 0.5f;
  Shape crown = Polygon({{x - width / 2, y}, {x - width / 2, y - h}, {x - width / 4, y - h * 0.45f}, {x, y - h * 1.1f},
                         {x + width / 4, y - h * 0.45f}, {x + width / 2, y - h}, {x + width / 2, y}});
  pen.Solid(crown, kGold, 0.9f);
  pen.Fill(Circle(x, y - h * 0.45f, width * 0.07f), Rgba::Hex(0xc0283a));
}

// A standing body with legs, a torso, arms and a round head: goblins, bandits, orcs and the rest.
struct Humanoid {
  // headY is the centre of the head; shoulders and legGap are measured from the centre line x =
  // 50. The legs always end at y = 90, so torsoBottom sets their length as well, and moving
  // torsoTop or torsoBottom moves the arms too.
  float headY = 34, headR = 12, shoulders = 15, torsoTop = 46, torsoBottom = 74, legGap = 7;
};
// Legs and arms come before the torso, so it hides their inner ends, and the head comes last to
// cover the neckline. The legs start 4 units above torsoBottom for that reason: by default they
// run from y = 70 under a torso that ends at 74. Callers add faces, hats and weapons afterwards,
// on top.
void DrawHumanoid(Pen& pen, const Humanoid& h, Rgba skin, Rgba clothes) {
  for (float side : {-1.f, 1.f})
    pen.Solid(RoundRect(50 + side * h.legGap - 4.5f, h.torsoBottom - 4, 50 + side * h.legGap + 4.5f, 90, 3),
              clothes.Shade(-0.35f));
  for (float side : {-1.f, 1.f})
    pen.Solid(Capsule(50 + side * h.shoulders, h.torsoTop + 3, 50 + side * (h.shoulders + 6), h.torsoBottom - 6, 3.6f),
              skin);
  pen.Solid(RoundRect(50 - h.shoulders, h.torsoTop, 50 + h.shoulders, h.torsoBottom, 6), clothes);
  pen.Solid(Circle(50, h.headY, h.headR), skin);
}

// ---------- one painter per kind ----------

void Rat(Pen& pen, const Palette& c) {
  // The tail goes first so that the body covers its root at (72, 82), which lies inside the body's
  // ellipse. The two capsules share the point (90, 60) and thin from 2.2 to 1.8.
  pen.Fill(Capsule(72, 82, 90, 60, 2.2f), Rgba::Hex(0xd99a9a));  // tail
  pen.Fill(Capsule(90, 60, 88, 48, 1.8f), Rgba::Hex(0xd99a9a));
  pen.Solid(Ellipse(56, 72, 24, 16), c.body);
  for (float x : {40.f, 66.f}) pen.Solid(RoundRect(x - 3, 82, x + 3, 90, 2), c.body.Shade(-0.3f));
  pen.Solid(Polygon({{22, 70}, {40, 56}, {44, 80}}), c.body);  // snout
  pen.Fill(Circle(22, 70, 2.6f), Rgba::Hex(0xe07a8a));
  for (float x : {36.f, 48.f}) {
    pen.Solid(Circle(x, 54, 7), c.body.Shade(0.1f));
    pen.Fill(Circle(x, 54, 4), Rgba::Hex(0xe8a0a8));
  }
  pen.Fill(Circle(34, 64, 2.6f), c.eye);
  // The whiskers spread as they leave the snout: they start at y = 69 and 73 and end at 64 and 74.
  for (float dy : {-2.f, 2.f}) pen.Fill(Capsule(24, 71 + dy, 12, 69 + dy * 2.5f, 0.4f), kInk);
}

// The ears are painted after the head, so their bases lie over its edge. The dark mouth has to
// precede the fangs, which start inside it at y = 46.
void Goblin(Pen& pen, const Palette& c) {
  Humanoid h;
  h.headY = 40, h.headR = 13, h.shoulders = 12, h.torsoTop = 52, h.torsoBottom = 76;
  DrawHumanoid(pen, h, c.body, c.accent);
  Both(pen, Polygon({{38, 38}, {16, 28}, {38, 46}}), c.body);  // long pointed ears
  pen.Eyes(50, 38, 5, 3, c.eye);
  pen.Fill(Ellipse(50, 47, 6, 2.4f), kInk);
  Fangs(pen, 50, 46, 3.5f, 3);
  pen.Solid(Polygon({{68, 64}, {72, 40}, {75, 64}}), Rgba::Hex(0xc9ced6), 0.8f);  // a crude knife
}

void Spider(Pen& pen, const Palette& c) {
  // Legs go first so the abdomen and head hide their roots. The loop makes the left legs and Both
  // adds the right ones. For i = 0 the reach is 34, the knee is at (29.6, 42) and the foot at (16,
  // 90); for i = 1 the reach is 40, the knee at (26, 51) and the foot at (10, 90). Upper and lower
  // leg must share the knee point or a gap opens.
  for (int i = 0; i < 4; ++i) {
    const float y = 58 + static_cast<float>(i) * 6;
    const float reach = 34 + static_cast<float>(i % 2) * 6;
    Shape upper = Capsule(50, y, 50 - reach * 0.6f, y - 16 + static_cast<float>(i) * 3, 2.2f);
    Shape lower = Capsule(50 - reach * 0.6f, y - 16 + static_cast<float>(i) * 3, 50 - reach, 90, 1.8f);
    Both(pen, upper, c.body.Shade(-0.2f), 0.8f);
    Both(pen, lower, c.body.Shade(-0.2f), 0.8f);
  }
  pen.Solid(Ellipse(50, 52, 22, 18), c.body);              // abdomen
  pen.Fill(Polygon({{50, 42}, {56, 52}, {50, 62}, {44, 52}}), c.accent);  // its mark
  pen.Solid(Ellipse(50, 72, 14, 11), c.body.Shade(-0.1f));  // head
  // Four eyes at x = 42, 47.3, 52.6 and 57.9, practically centred on 50; the outer two sit 1.5
  // lower, which bends the row around the head.
  for (int i = 0; i < 4; ++i) {
    const float x = 42 + static_cast<float>(i) * 5.3f;
    pen.Fill(Circle(x, 70 + (i == 0 || i == 3 ? 1.5f : 0.f), 2.2f), c.eye);
  }
  Fangs(pen, 50, 79, 3, 5);
}

// The skin is a fixed colour here. The palette's accent dresses the figure and its body colour
// goes to the scarf alone, so the scarf is where a colour word shows most.
void Bandit(Pen& pen, const Palette& c) {
  Humanoid h;
  DrawHumanoid(pen, h, Rgba::Hex(0xe0b48e), c.accent);
  pen.Solid(Polygon({{36, 36}, {50, 16}, {64, 36}, {62, 46}, {38, 46}}), c.accent.Shade(-0.15f));  // hood
  pen.Fill(RoundRect(38, 30, 62, 36, 2), kInk);             // mask
  pen.Eyes(50, 33, 5, 1.8f, Rgba::Hex(0xfff0c0), false);
  pen.Fill(RoundRect(36, 48, 64, 53, 2), c.body);            // scarf
  pen.Solid(Polygon({{70, 72}, {72, 44}, {75, 42}, {76, 72}}), Rgba::Hex(0xc9ced6), 0.8f);  // sabre
  pen.Fill(RoundRect(67, 70, 79, 73, 1), kGold);
}

void Mimic(Pen& pen, const Palette& c) {
  pen.Solid(RoundRect(22, 56, 78, 90, 4), c.body);  // the chest
  pen.Fill(RoundRect(22, 70, 78, 74, 0), kGold.Shade(-0.2f));
  pen.Fill(RoundRect(46, 66, 54, 78, 1.5f), kGold);
  // The lid is turned about its own lower left corner, so it stays joined to the chest there and
  // opens towards the right. It is built here but painted after the teeth, to cover the roots of
  // the upper row.
  Shape lid = Rotate(RoundRect(22, 34, 78, 52, 8), -14, 22, 52);
  pen.Fill(Polygon({{24, 56}, {76, 56}, {72, 40}, {28, 44}}), Rgba::Hex(0x3a0a12));  // the maw
  pen.Fill(Capsule(40, 54, 30, 66, 4), Rgba::Hex(0xd2506a));                         // tongue
  // Lower teeth rise from y = 56 and upper ones hang down to meet them at y = 50. The upper roots
  // climb 0.6 per tooth, from 44 to 41, to follow the slant of the lid.
  for (int i = 0; i < 6; ++i) {
    const float x = 28 + static_cast<float>(i) * 9;
    pen.Fill(Polygon({{x, 56}, {x + 5, 56}, {x + 2.5f, 50}}), kBone);
    pen.Fill(Polygon({{x, 44 - static_cast<float>(i) * 0.6f}, {x + 5, 43.5f - static_cast<float>(i) * 0.6f},
                      {x + 2.5f, 50}}),
             kBone);
  }
  pen.Solid(lid, c.body.Shade(0.1f));
  pen.Eyes(50, 32, 9, 3.2f, c.eye);
}

void Skeleton(Pen& pen, const Palette& c) {
  const Rgba bone = c.body;
  for (float side : {-1.f, 1.f}) {
    pen.Solid(Capsule(50 + side * 6, 72, 50 + side * 8, 89, 2), bone, 0.8f);
    pen.Solid(Capsule(50 + side * 13, 50, 50 + side * 20, 70, 1.8f), bone, 0.8f);
  }
  pen.Solid(Capsule(50, 46, 50, 74, 2), bone, 0.8f);  // spine
  // Ribs narrow downwards: half-widths 12, 10.5, 9 and 7.5 at y = 50, 55, 60 and 65. They follow
  // the spine so that they cross over it.
  for (int i = 0; i < 4; ++i) {
    const float y = 50 + static_cast<float>(i) * 5;
    const float w = 12 - static_cast<float>(i) * 1.5f;
    pen.Solid(Capsule(50 - w, y, 50 + w, y, 1.4f), bone, 0.7f);
  }
  pen.Solid(Ellipse(50, 74, 10, 3.5f), bone, 0.8f);  // hips
  // Joining skull and jaw before drawing gives one outline around both; two separate Solid calls
  // would leave a dark seam across the face.
  pen.Solid(Union(Circle(50, 32, 12), RoundRect(43, 34, 57, 46, 3)), bone);  // skull and jaw
  pen.Fill(Circle(45, 32, 3.8f), kInk);
  pen.Fill(Circle(55, 32, 3.8f), kInk);
  // The gap of 5 puts the lights in the sockets at x = 45 and 55. Sockets and gap have to be moved
  // together.
  pen.Eyes(50, 32, 5, 1.6f, c.eye, false);
  pen.Fill(Polygon({{50, 36}, {48, 40}, {52, 40}}), kInk);
  for (float x : {45.f, 48.5f, 52.f, 55.5f}) pen.Fill(RoundRect(x - 1, 42, x + 1, 45, 0.4f), kInk);
  pen.Solid(Polygon({{68, 72}, {71, 40}, {74, 38}, {75, 72}}), Rgba::Hex(0xa9aeb6), 0.8f);
}

// The brim comes after the head and covers its top, then the cone stands on the brim and the band
// is laid over the cone; another order would let the face show through the hat.
void Witch(Pen& pen, const Palette& c) {
  pen.Solid(Polygon({{30, 90}, {38, 50}, {62, 50}, {70, 90}}), c.accent);  // robe
  pen.Solid(Circle(50, 42, 11), c.body);
  pen.Fill(Polygon({{50, 42}, {55, 46}, {50, 48}}), c.body.Shade(-0.3f));  // long nose
  pen.Eyes(50, 40, 4.5f, 2, c.eye);
  pen.Solid(Ellipse(50, 32, 20, 4), kInk.Shade(0.15f));                  // brim
  pen.Solid(Polygon({{38, 32}, {62, 32}, {60, 8}, {68, 4}, {54, 12}}), kInk.Shade(0.15f));
  pen.Fill(RoundRect(40, 27, 60, 31, 1), c.body.Shade(0.2f));            // hat band
  pen.Solid(Capsule(74, 88, 78, 40, 1.6f), Rgba::Hex(0x7a5230));          // staff
  pen.Glow(Circle(78, 38, 6), c.eye.WithAlpha(0.6f), 4);
  pen.Fill(Circle(78, 38, 3.5f), c.eye);
}

void Golem(Pen& pen, const Palette& c) {
  // Limbs precede the chest block, which overlaps them slightly and hides the joints: the arms
  // reach inwards to x = 31 and 69 while the chest spans 30 to 70, and the legs start at y = 70
  // while it ends at 74.
  for (float side : {-1.f, 1.f}) {
    pen.Solid(RoundRect(50 + side * 11 - 7, 70, 50 + side * 11 + 7, 90, 3), c.body.Shade(-0.15f));
    pen.Solid(RoundRect(50 + side * 26 - 7, 44, 50 + side * 26 + 7, 76, 4), c.body.Shade(-0.05f));
  }
  pen.Solid(RoundRect(30, 42, 70, 74, 6), c.body);  // chest of stone
  pen.Fill(Polygon({{38, 50}, {46, 58}, {42, 66}}), c.accent.WithAlpha(0.7f));  // cracks
  pen.Fill(Polygon({{60, 48}, {56, 60}, {62, 62}}), c.accent.WithAlpha(0.7f));
  pen.Solid(RoundRect(40, 24, 60, 42, 4), c.body.Shade(0.08f));  // small head
  pen.Fill(RoundRect(42, 31, 58, 35, 1), kInk);
  pen.Eyes(50, 33, 5, 1.8f, c.eye, false);
}

// One shroud shape serves both the glow and the solid figure, so the halo follows every tatter.
// The lowest point of the hem is y = 86, above the ground line, so the figure seems to hover.
void Wraith(Pen& pen, const Palette& c) {
  Shape shroud = Polygon({{34, 40}, {50, 18}, {66, 40}, {70, 70}, {62, 64}, {58, 84}, {50, 72}, {42, 86}, {38, 64}, {30, 70}});
  pen.Glow(shroud, c.body.WithAlpha(0.5f), 5);
  pen.Solid(shroud, c.body);
  pen.Fill(Ellipse(50, 36, 9, 10), kInk);
  pen.Eyes(50, 36, 4, 2, c.eye, false);
  for (float side : {-1.f, 1.f})  // lightning in its hands
    pen.Fill(Polygon({{50 + side * 20, 46}, {50 + side * 27, 54}, {50 + side * 23, 55}, {50 + side * 30, 66},
                      {50 + side * 19, 54}, {50 + side * 23, 53}}),
             c.accent);
}

// The wide shoulders and leg gap make the bulk; the rest is laid over the shared body. The axe
// head must follow its shaft, whose upper end at (78, 34) it covers.
void Orc(Pen& pen, const Palette& c) {
  Humanoid h;
  h.headY = 32, h.headR = 13, h.shoulders = 19, h.torsoTop = 44, h.torsoBottom = 76, h.legGap = 9;
  DrawHumanoid(pen, h, c.body, c.accent);
  pen.Fill(RoundRect(31, 60, 69, 64, 1), Rgba::Hex(0x5a3a22));  // belt
  pen.Solid(Polygon({{37, 28}, {50, 16}, {63, 28}}), Rgba::Hex(0x8a8f98));  // helmet
  Both(pen, Polygon({{37, 24}, {28, 12}, {40, 20}}), kBone, 0.8f);
  pen.Eyes(50, 31, 5, 2.2f, c.eye);
  for (float side : {-1.f, 1.f})
    pen.Fill(Polygon({{50 + side * 5 - 1.8f, 42}, {50 + side * 5 + 1.8f, 42}, {50 + side * 6, 35}}), kBone);  // tusks
  pen.Solid(Capsule(76, 88, 78, 34, 1.8f), Rgba::Hex(0x6a4a2a));
  pen.Solid(Polygon({{78, 34}, {92, 30}, {94, 48}, {78, 46}}), Rgba::Hex(0xb0b6c0));  // axe head
}

// Also painted for drakes and wyverns, which differ only in palette. Wings and tail come first so
// the body hides where they join, and the head parts come last, over the neck.
void Dragon(Pen& pen, const Palette& c) {
  for (float side : {-1.f, 1.f}) {  // wings
    Shape wing = Polygon({{50 + side * 10, 48}, {50 + side * 46, 20}, {50 + side * 42, 40}, {50 + side * 48, 46},
                          {50 + side * 36, 56}, {50 + side * 40, 64}, {50 + side * 16, 62}});
    pen.Solid(wing, c.accent);
    pen.Fill(Capsule(50 + side * 12, 50, 50 + side * 44, 22, 1), c.accent.Shade(-0.4f));
  }
  pen.Solid(Capsule(62, 84, 88, 76, 4), c.body);  // tail
  pen.Fill(Polygon({{86, 70}, {96, 74}, {88, 82}}), c.body.Shade(-0.2f));
  pen.Solid(Ellipse(50, 70, 18, 17), c.body);
  pen.Fill(Ellipse(50, 74, 10, 12), Rgba::Hex(0xf0c27a).WithAlpha(0.8f));  // belly
  for (float side : {-1.f, 1.f}) pen.Solid(RoundRect(50 + side * 11 - 5, 80, 50 + side * 11 + 5, 90, 3), c.body.Shade(-0.2f));
  pen.Solid(Capsule(50, 58, 50, 40, 7), c.body);  // neck
  pen.Solid(Ellipse(50, 34, 13, 10), c.body);
  pen.Solid(RoundRect(42, 34, 58, 46, 5), c.body.Shade(0.05f));  // snout
  Both(pen, Polygon({{42, 28}, {34, 12}, {46, 25}}), kBone, 0.8f);
  pen.Eyes(50, 31, 6, 2.4f, c.eye);
  pen.Fill(Circle(46, 42, 1.2f), kInk);
  pen.Fill(Circle(54, 42, 1.2f), kInk);
}

// The skull is 11 in radius around y = 34, so its top is at 23. PaintCreatureByKind knows this
// painter by its address and sets a crown lower for it; if the skull moves, that height has to
// move too.
void Lich(Pen& pen, const Palette& c) {
  pen.Solid(Polygon({{28, 90}, {36, 46}, {64, 46}, {72, 90}}), c.accent);  // robe
  pen.Fill(Polygon({{44, 46}, {56, 46}, {50, 72}}), c.accent.Shade(-0.4f));
  pen.Solid(Capsule(22, 88, 24, 26, 1.6f), Rgba::Hex(0x3a2c3c));  // staff and its orb
  pen.Glow(Circle(24, 24, 8), c.eye.WithAlpha(0.6f), 5);
  pen.Fill(Circle(24, 24, 5), c.eye);
  pen.Solid(Union(Circle(50, 34, 11), RoundRect(44, 36, 56, 46, 3)), c.body);  // skull
  pen.Fill(Circle(45.5f, 34, 3.4f), kInk);
  pen.Fill(Circle(54.5f, 34, 3.4f), kInk);
  pen.Eyes(50, 34, 4.5f, 1.6f, c.eye, false);
  for (float x : {46.f, 50.f, 54.f}) pen.Fill(RoundRect(x - 1, 42, x + 1, 45, 0.4f), kInk);
  for (float side : {-1.f, 1.f}) pen.Solid(Capsule(50 + side * 14, 50, 50 + side * 20, 66, 2.2f), c.body, 0.8f);
}

void Slime(Pen& pen, const Palette& c) {
  Shape blob = Union(Ellipse(50, 74, 28, 16), Circle(50, 60, 18));
  // Filled by hand rather than with Solid, because its own shading amounts and near-opaque alpha
  // are wanted. The gradient's ends are the blob's top and bottom: 60 - 18 = 42 and 74 + 16 = 90.
  pen.Fill(blob, VerticalGradient(c.body.Shade(0.3f).WithAlpha(0.95f), 42, c.body.Shade(-0.25f).WithAlpha(0.95f), 90));
  pen.Fill(Outline(blob, 1.2f), kInk);
  pen.Fill(Ellipse(40, 54, 5, 3), Rgba::Hex(0xffffff, 0.6f));
  pen.Eyes(50, 64, 6, 3.2f, Rgba::Hex(0xffffff));
  pen.Fill(Ellipse(50, 74, 5, 2), kInk);
}

// The feet end at about y = 75 while the shadow stays at ground level, so the bat reads as flying.
// The wings come first and the body covers their roots.
void Bat(Pen& pen, const Palette& c) {
  for (float side : {-1.f, 1.f}) {
    Shape wing = Polygon({{50 + side * 8, 50}, {50 + side * 42, 34}, {50 + side * 38, 48}, {50 + side * 30, 46},
                          {50 + side * 26, 58}, {50 + side * 18, 54}, {50 + side * 12, 64}});
    pen.Solid(wing, c.accent);
  }
  pen.Solid(Ellipse(50, 56, 11, 14), c.body);
  Both(pen, Polygon({{42, 46}, {40, 32}, {47, 43}}), c.body);
  pen.Eyes(50, 50, 4.5f, 2.4f, c.eye);
  Fangs(pen, 50, 58, 2.5f, 3);
  for (float side : {-1.f, 1.f}) pen.Fill(Capsule(50 + side * 4, 68, 50 + side * 4, 74, 1), kInk);
}

// A side view facing left, so it has one eye and is not built with the mirrored helpers. The tail
// starts behind the body, while the legs are painted over it.
void Wolf(Pen& pen, const Palette& c) {
  pen.Solid(Capsule(72, 70, 90, 56, 4), c.body.Shade(-0.1f));  // tail
  pen.Solid(Ellipse(58, 70, 22, 12), c.body);
  for (float x : {44.f, 52.f, 66.f, 74.f}) pen.Solid(RoundRect(x - 3, 74, x + 3, 90, 2), c.body.Shade(-0.25f));
  pen.Solid(Ellipse(36, 54, 12, 11), c.body);  // head
  pen.Solid(Polygon({{30, 56}, {14, 62}, {28, 66}}), c.body.Shade(0.05f));  // snout
  pen.Fill(Circle(15, 62, 2), kInk);
  for (float x : {30.f, 42.f}) pen.Solid(Polygon({{x - 4, 48}, {x, 36}, {x + 4, 48}}), c.body);
  pen.Fill(Circle(33, 52, 2.2f), c.eye);
  Fangs(pen, 22, 64, 2, 3);
}

void Ghost(Pen& pen, const Palette& c) {
  Shape sheet = Union(Circle(50, 44, 20), Polygon({{30, 44}, {70, 44}, {72, 86}, {63, 80}, {56, 88}, {50, 80}, {44, 88},
                                                   {37, 80}, {28, 86}}));
  pen.Glow(sheet, c.body.WithAlpha(0.4f), 6);
  // Alpha falls from 0.9 at the top of the head (44 - 20 = 24) to 0.6 at the lowest tip (88), so
  // the sheet thins towards the hem and lets the glow and shadow show through.
  pen.Fill(sheet, VerticalGradient(c.body.Shade(0.35f).WithAlpha(0.9f), 24, c.body.WithAlpha(0.6f), 88));
  pen.Fill(Outline(sheet, 1.0f), kInk.WithAlpha(0.7f));
  pen.Fill(Ellipse(43, 42, 3.5f, 5), kInk);
  pen.Fill(Ellipse(57, 42, 3.5f, 5), kInk);
  pen.Fill(Ellipse(50, 55, 4, 5), kInk);
}

void Snake(Pen& pen, const Palette& c) {
  pen.Solid(Ellipse(50, 82, 26, 8), c.body.Shade(-0.1f));
  pen.Solid(Ellipse(52, 72, 20, 7), c.body);
  pen.Solid(Capsule(60, 70, 48, 40, 6), c.body);
  pen.Solid(Ellipse(44, 36, 12, 9), c.body.Shade(0.05f));  // hooded head
  // The spots follow the slant of the neck: (56, 64), (53, 55) and (50, 46).
  for (int i = 0; i < 3; ++i)
    pen.Fill(Circle(56 - static_cast<float>(i) * 3, 64 - static_cast<float>(i) * 9, 2), c.accent);
  pen.Eyes(44, 34, 5, 2, c.eye);
  pen.Fill(Polygon({{38, 42}, {30, 50}, {33, 50}, {31, 54}, {36, 46}}), Rgba::Hex(0xd02838));  // forked tongue
}

void Troll(Pen& pen, const Palette& c) {
  Humanoid h;
  h.headY = 36, h.headR = 10, h.shoulders = 22, h.torsoTop = 42, h.torsoBottom = 78, h.legGap = 10;
  DrawHumanoid(pen, h, c.body, c.accent);
  pen.Fill(Ellipse(50, 40, 5, 4), c.body.Shade(-0.2f));  // big nose
  pen.Eyes(50, 33, 5, 2, c.eye);
  // The negative length turns the fangs upwards, from y = 44 to tips at 40.
  Fangs(pen, 50, 44, 4, -4);
  pen.Solid(Union(Capsule(20, 88, 16, 56, 2.5f), Circle(16, 54, 7)), Rgba::Hex(0x6a4a2a));  // club
}

void Imp(Pen& pen, const Palette& c) {
  pen.Solid(Capsule(62, 80, 80, 70, 1.4f), c.body);  // tail
  pen.Fill(Polygon({{78, 66}, {86, 70}, {80, 74}}), c.body);
  for (float side : {-1.f, 1.f})
    pen.Solid(Polygon({{50 + side * 8, 58}, {50 + side * 30, 44}, {50 + side * 26, 62}, {50 + side * 14, 66}}), c.accent);
  Humanoid h;
  h.headY = 48, h.headR = 11, h.shoulders = 9, h.torsoTop = 58, h.torsoBottom = 78, h.legGap = 5;
  // Painted after the wings and tail so the body covers their roots. The clothes are the body
  // colour slightly shaded, which leaves the accent to the wings.
  DrawHumanoid(pen, h, c.body, c.body.Shade(-0.1f));
  Both(pen, Polygon({{43, 40}, {38, 28}, {47, 38}}), kBone, 0.8f);
  pen.Eyes(50, 47, 4.5f, 2.2f, c.eye);
  pen.Fill(Ellipse(50, 53, 4, 1.5f), kInk);
}

void Zombie(Pen& pen, const Palette& c) {
  Humanoid h;
  DrawHumanoid(pen, h, c.body, c.accent);
  // DrawHumanoid has already given it arms at its sides, beside the torso; this second pair lies
  // in front of the chest.
  for (float side : {-1.f, 1.f}) pen.Solid(Capsule(50 + side * 12, 50, 50 + side * 10, 62, 3.4f), c.body);  // arms reaching
  pen.Fill(Polygon({{40, 66}, {46, 74}, {36, 74}}), c.accent.Shade(-0.5f));  // torn clothes
  pen.Eyes(50, 33, 5, 2.5f, c.eye, false);
  pen.Fill(Capsule(45, 41, 55, 42, 1), kInk);
  pen.Fill(Capsule(56, 26, 60, 30, 0.8f), c.body.Shade(-0.4f));  // a stitch
}

void DarkKnight(Pen& pen, const Palette& c) {
  Humanoid h;
  h.shoulders = 16;
  // Skin and clothes both come from the body colour, so head, arms and torso read as one suit of
  // armour. The accent marks the plume, trim and shield.
  DrawHumanoid(pen, h, c.body, c.body.Shade(-0.1f));
  pen.Fill(RoundRect(42, 24, 58, 27, 1), c.accent);
  pen.Solid(Polygon({{50, 20}, {56, 6}, {62, 8}, {54, 22}}), c.accent);  // plume
  pen.Fill(RoundRect(41, 32, 59, 35, 1), kInk);                          // visor slit
  // The radius of 1.4 around y = 33.5 spans 32.1 to 34.9 and so just fits the visor slit from 32
  // to 35.
  pen.Eyes(50, 33.5f, 4, 1.4f, c.eye, false);
  pen.Solid(Polygon({{66, 50}, {80, 50}, {78, 72}, {73, 78}, {68, 72}}), c.accent);  // shield
  pen.Solid(Polygon({{30, 80}, {28, 36}, {31, 32}, {34, 36}, {33, 80}}), Rgba::Hex(0xc9ced6), 0.8f);
}

// Robe and hood are painted from the accent and the sign from the eye colour, so a colour word
// tints this figure at the accent's weaker 35%.
void Cultist(Pen& pen, const Palette& c) {
  pen.Solid(Polygon({{30, 90}, {38, 44}, {62, 44}, {70, 90}}), c.accent);
  pen.Solid(Polygon({{36, 46}, {40, 26}, {50, 18}, {60, 26}, {64, 46}}), c.accent.Shade(0.08f));  // hood
  pen.Fill(Ellipse(50, 36, 8, 9), kInk);
  pen.Eyes(50, 35, 3.5f, 1.8f, c.eye, false);
  pen.Glow(Circle(50, 66, 7), c.eye.WithAlpha(0.6f), 4);
  pen.Fill(Star(50, 66, 6, 2.5f, 5), c.eye);  // the sign it holds
}

void Beetle(Pen& pen, const Palette& c) {
  for (int i = 0; i < 3; ++i)
    Both(pen, Capsule(44, 62 + static_cast<float>(i) * 8, 20, 70 + static_cast<float>(i) * 8, 1.6f), kInk.Shade(0.2f), 0.6f);
  pen.Solid(Ellipse(50, 66, 22, 20), c.body);
  pen.Fill(Capsule(50, 48, 50, 86, 0.8f), kInk);
  pen.Fill(Ellipse(42, 60, 5, 8), Rgba::Hex(0xffffff, 0.25f));
  pen.Solid(Ellipse(50, 44, 10, 7), c.body.Shade(-0.3f));
  pen.Solid(Polygon({{48, 40}, {50, 20}, {54, 38}}), c.body.Shade(-0.3f));  // horn
  pen.Eyes(50, 44, 5, 1.8f, c.eye, false);
}

void Mushroom(Pen& pen, const Palette& c) {
  pen.Solid(RoundRect(40, 56, 60, 88, 8), Rgba::Hex(0xefe2c4));
  // The half-plane cuts the ellipse, which would reach from y = 30 to 74, flat at 56. That is
  // where the stem begins, so the face on the stem stays uncovered.
  pen.Solid(Subtract(Ellipse(50, 52, 32, 22), HalfPlaneBelowLocal(56)), c.body);
  for (auto [x, y, r] : std::array<std::array<float, 3>, 4>{{{36, 44, 4}, {52, 38, 5}, {66, 46, 3.5f}, {46, 50, 3}}})
    pen.Fill(Circle(x, y, r), Rgba::Hex(0xfff6e6));
  pen.Eyes(50, 68, 5, 2.4f, kInk.Shade(0.1f), false);
  pen.Fill(Ellipse(50, 76, 4, 2), kInk);
}

void Scorpion(Pen& pen, const Palette& c) {
  for (int i = 0; i < 3; ++i)
    Both(pen, Capsule(44, 74 + static_cast<float>(i) * 3, 24, 86 + static_cast<float>(i) * 1.5f, 1.4f), c.body.Shade(-0.3f), 0.6f);
  pen.Solid(Ellipse(50, 76, 18, 9), c.body);
  std::array<Point, 5> tail{{{62, 72}, {72, 60}, {70, 44}, {60, 34}, {50, 36}}};
  // Each pair of neighbouring points becomes one capsule, so five points give four segments,
  // thinning from 5 to 3.2 towards the sting. Testing i + 1 keeps tail[i + 1] inside the array.
  for (std::size_t i = 0; i + 1 < tail.size(); ++i)
    pen.Solid(Capsule(tail[i].x, tail[i].y, tail[i + 1].x, tail[i + 1].y, 5 - static_cast<float>(i) * 0.6f), c.body, 0.9f);
  pen.Fill(Polygon({{50, 32}, {44, 40}, {52, 40}}), c.accent);  // the sting
  for (float side : {-1.f, 1.f}) {
    pen.Solid(Capsule(50 + side * 12, 74, 50 + side * 26, 62, 2.4f), c.body, 0.8f);
    // Taking a wedge out of the circle opens the claw. Cutting it from the shape, rather than
    // painting over it, lets the outline follow the notch and the background show through.
    pen.Solid(Subtract(Circle(50 + side * 28, 56, 7), Polygon({{50 + side * 28, 56}, {50 + side * 24, 46}, {50 + side * 34, 48}})),
              c.body.Shade(0.05f));
  }
  pen.Eyes(50, 72, 4, 1.6f, c.eye, false);
}

void FloatingEye(Pen& pen, const Palette& c) {
  // The tentacles hang from x = 34 to 66 in steps of 8, and the offset of (i - 2) * 3 fans them
  // out: the ends are at 28, 39, 50, 61 and 72. The eyeball then covers their upper ends.
  for (int i = 0; i < 5; ++i) {
    const float x = 34 + static_cast<float>(i) * 8;
    pen.Solid(Capsule(x, 62, x + (static_cast<float>(i) - 2) * 3, 84, 2), c.accent, 0.7f);
  }
  pen.Solid(Circle(50, 48, 22), c.body);
  pen.Fill(Ellipse(50, 48, 15, 11), Rgba::Hex(0xfffbe8));
  pen.Fill(Circle(50, 48, 8), c.eye);
  pen.Fill(Ellipse(50, 48, 2.5f, 7), kInk);
  pen.Fill(Circle(46, 44, 2), Rgba::Hex(0xffffff, 0.8f));
}

void Gargoyle(Pen& pen, const Palette& c) {
  for (float side : {-1.f, 1.f})
    pen.Solid(Polygon({{50 + side * 10, 50}, {50 + side * 40, 28}, {50 + side * 34, 56}, {50 + side * 16, 66}}), c.body.Shade(-0.15f));
  pen.Solid(Ellipse(50, 70, 16, 14), c.body);
  for (float side : {-1.f, 1.f}) pen.Solid(RoundRect(50 + side * 9 - 5, 78, 50 + side * 9 + 5, 90, 2), c.body.Shade(-0.2f));
  pen.Solid(Circle(50, 44, 12), c.body);
  Both(pen, Polygon({{42, 36}, {36, 22}, {46, 33}}), c.body.Shade(-0.25f), 0.8f);
  pen.Eyes(50, 43, 5, 2.2f, c.eye, false);
  Fangs(pen, 50, 49, 3, 3);
}

void Bear(Pen& pen, const Palette& c) {
  pen.Solid(Ellipse(50, 70, 26, 20), c.body);
  for (float side : {-1.f, 1.f}) pen.Solid(Ellipse(50 + side * 16, 86, 8, 5), c.body.Shade(-0.2f));
  pen.Fill(Ellipse(50, 74, 14, 12), c.body.Shade(0.25f));
  pen.Solid(Circle(50, 40, 15), c.body);
  for (float side : {-1.f, 1.f}) {
    pen.Solid(Circle(50 + side * 12, 28, 5.5f), c.body);
    pen.Fill(Circle(50 + side * 12, 28, 2.8f), c.body.Shade(-0.3f));
  }
  pen.Solid(Ellipse(50, 46, 7, 5), c.body.Shade(0.3f));
  pen.Fill(Ellipse(50, 44, 2.5f, 1.8f), kInk);
  pen.Eyes(50, 37, 6, 2, c.eye);
}

void Crab(Pen& pen, const Palette& c) {
  for (int i = 0; i < 3; ++i)
    Both(pen, Capsule(38, 72 + static_cast<float>(i) * 4, 18, 84 + static_cast<float>(i) * 2, 1.6f), c.body.Shade(-0.2f), 0.6f);
  for (float side : {-1.f, 1.f}) {
    pen.Solid(Capsule(50 + side * 18, 64, 50 + side * 28, 48, 2.6f), c.body, 0.8f);
    pen.Solid(Subtract(Ellipse(50 + side * 30, 40, 9, 10), Polygon({{50 + side * 30, 40}, {50 + side * 26, 28}, {50 + side * 36, 30}})),
              c.body.Shade(0.05f));
  }
  pen.Solid(Ellipse(50, 70, 22, 13), c.body);
  // The stalks end at x = 43 and 57, y = 50, just where the eyes with a gap of 7 are set on the
  // next line; they have to move together.
  for (float side : {-1.f, 1.f}) pen.Fill(Capsule(50 + side * 6, 58, 50 + side * 7, 50, 1), kInk);
  pen.Eyes(50, 49, 7, 2.6f, c.eye);
}

void Bird(Pen& pen, const Palette& c) {
  for (float side : {-1.f, 1.f})
    pen.Solid(Polygon({{50 + side * 8, 50}, {50 + side * 40, 40}, {50 + side * 34, 50}, {50 + side * 38, 56}, {50 + side * 14, 68}}),
              c.accent);
  pen.Solid(Ellipse(50, 62, 13, 17), c.body);
  for (float side : {-1.f, 1.f}) pen.Fill(Capsule(50 + side * 5, 78, 50 + side * 6, 90, 1.2f), Rgba::Hex(0xe0a030));
  pen.Solid(Circle(50, 42, 10), c.body);
  pen.Solid(Polygon({{46, 46}, {54, 46}, {50, 56}}), Rgba::Hex(0xe6a62a), 0.8f);  // beak
  pen.Eyes(50, 40, 4.5f, 2.2f, c.eye);
}

void Treant(Pen& pen, const Palette& c) {
  pen.Solid(Polygon({{38, 90}, {40, 40}, {60, 40}, {62, 90}, {56, 84}, {50, 90}, {44, 84}}), Rgba::Hex(0x6d4a2c));
  for (float side : {-1.f, 1.f}) pen.Solid(Capsule(50 + side * 10, 50, 50 + side * 28, 36, 3), Rgba::Hex(0x6d4a2c), 0.9f);
  // The three leaf circles are joined first so that one outline runs round the whole crown. Only
  // the leaves use the palette's body colour; the wood is fixed.
  pen.Solid(Union(Circle(50, 28, 18), Union(Circle(30, 34, 11), Circle(70, 34, 11))), c.body);
  pen.Fill(Ellipse(50, 56, 9, 4), kInk);
  pen.Eyes(50, 48, 5, 2, c.eye, false);
}

void Elemental(Pen& pen, const Palette& c) {
  Shape flame = Polygon({{30, 84}, {28, 60}, {36, 44}, {38, 56}, {46, 26}, {52, 42}, {58, 14}, {64, 44}, {70, 36}, {72, 62}, {68, 84}});
  pen.Glow(flame, c.body.WithAlpha(0.55f), 6);
  // The accent colours the tip at y = 14 and the body colour the base at 84, so both palette
  // entries show in one flame.
  pen.Fill(flame, VerticalGradient(c.accent, 14, c.body, 84));
  pen.Fill(Outline(flame, 1.0f), kInk.WithAlpha(0.8f));
  pen.Fill(Polygon({{40, 84}, {40, 66}, {50, 50}, {60, 66}, {60, 84}}), c.accent.Shade(0.4f).WithAlpha(0.8f));
  pen.Eyes(50, 62, 5, 2.4f, kInk.Shade(0.05f), false);
}

using KindPainter = void (*)(Pen&, const Palette&);
// One row of the table. Several rows may share a painter and differ only in colours. The unnamed
// namespace keeps this type apart from the Kind in Coverage.cpp, so the two must not end up in one
// translation unit.
struct Kind {
  const char* word;
  KindPainter painter;
  Palette colours;
};

// Row order matters, since PaintCreatureByKind stops at the first row whose word fits:
// "goblin_mage" becomes a goblin because that row stands before "mage". The table is built on the
// first call and lives until the program ends, so pointers to its rows stay valid.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"mimic", Mimic, {Rgba::Hex(0x8a5a30), Rgba::Hex(0x8a5a30), Rgba::Hex(0xffd34a)}},
      {"lich", Lich, {kBone, Rgba::Hex(0x3c2454), Rgba::Hex(0x7cf0d8)}},
      {"dragon", Dragon, {Rgba::Hex(0x4f8a3a), Rgba::Hex(0x2f6a2a), Rgba::Hex(0xffd040)}},
      {"drake", Dragon, {Rgba::Hex(0x4f8a3a), Rgba::Hex(0x2f6a2a), Rgba::Hex(0xffd040)}},
      {"wyvern", Dragon, {Rgba::Hex(0x5d6e8a), Rgba::Hex(0x3d4e6a), Rgba::Hex(0xffd040)}},
      {"spider", Spider, {Rgba::Hex(0x3b3346), Rgba::Hex(0xc0283a), Rgba::Hex(0xff4a4a)}},
      {"skeleton", Skeleton, {kBone, Rgba::Hex(0x555555), Rgba::Hex(0x6ad8ff)}},
      {"witch", Witch, {Rgba::Hex(0x8fbf6a), Rgba::Hex(0x3f2f5a), Rgba::Hex(0xb6ff6a)}},
      {"hag", Witch, {Rgba::Hex(0x9fb07a), Rgba::Hex(0x4a3a2a), Rgba::Hex(0xb6ff6a)}},
      {"golem", Golem, {Rgba::Hex(0x8d8478), Rgba::Hex(0x3a342c), Rgba::Hex(0xffb040)}},
      {"wraith", Wraith, {Rgba::Hex(0x6a6f9a), Rgba::Hex(0xfff06a), Rgba::Hex(0xfff6a0)}},
      {"ghost", Ghost, {Rgba::Hex(0xcfe2f0), Rgba::Hex(0xcfe2f0), kInk}},
      {"spirit", Ghost, {Rgba::Hex(0xb8f0e0), Rgba::Hex(0xb8f0e0), kInk}},
      {"orc", Orc, {Rgba::Hex(0x6f8f4a), Rgba::Hex(0x7a4a2a), Rgba::Hex(0xff5a3a)}},
      {"goblin", Goblin, {Rgba::Hex(0x7ab04a), Rgba::Hex(0x8a6a3a), Rgba::Hex(0xffe05a)}},
      {"kobold", Goblin, {Rgba::Hex(0xb0704a), Rgba::Hex(0x5a4a3a), Rgba::Hex(0xffe05a)}},
      {"bandit", Bandit, {Rgba::Hex(0xb02a2a), Rgba::Hex(0x5a4636), kInk}},
      {"thief", Bandit, {Rgba::Hex(0x2a6ab0), Rgba::Hex(0x3a3a46), kInk}},
      {"rat", Rat, {Rgba::Hex(0x8a7a6c), Rgba::Hex(0x8a7a6c), kInk}},
      {"slime", Slime, {Rgba::Hex(0x5ac05a), Rgba::Hex(0x5ac05a), kInk}},
      {"ooze", Slime, {Rgba::Hex(0x9a5ac0), Rgba::Hex(0x9a5ac0), kInk}},
      {"bat", Bat, {Rgba::Hex(0x4a3a52), Rgba::Hex(0x3a2a42), Rgba::Hex(0xff4a4a)}},
      {"wolf", Wolf, {Rgba::Hex(0x8a8c92), Rgba::Hex(0x8a8c92), Rgba::Hex(0xffd040)}},
      {"hound", Wolf, {Rgba::Hex(0x7a4a32), Rgba::Hex(0x7a4a32), Rgba::Hex(0xff7a30)}},
      {"snake", Snake, {Rgba::Hex(0x5a9a3a), Rgba::Hex(0xe0c040), Rgba::Hex(0xffe040)}},
      {"serpent", Snake, {Rgba::Hex(0x3a7a8a), Rgba::Hex(0xe0c040), Rgba::Hex(0xffe040)}},
      {"troll", Troll, {Rgba::Hex(0x6a8a7a), Rgba::Hex(0x6a5a3a), Rgba::Hex(0xffd040)}},
      {"ogre", Troll, {Rgba::Hex(0xb09a6a), Rgba::Hex(0x6a4a3a), Rgba::Hex(0xff8040)}},
      {"imp", Imp, {Rgba::Hex(0xc0402a), Rgba::Hex(0x8a2a2a), Rgba::Hex(0xffe040)}},
      {"demon", Imp, {Rgba::Hex(0x8a1a2a), Rgba::Hex(0x4a0a1a), Rgba::Hex(0xffa020)}},
      {"zombie", Zombie, {Rgba::Hex(0x8aa07a), Rgba::Hex(0x5a5a7a), Rgba::Hex(0xf0f0c0)}},
      {"ghoul", Zombie, {Rgba::Hex(0x7a8a9a), Rgba::Hex(0x4a3a3a), Rgba::Hex(0xff6a6a)}},
      {"knight", DarkKnight, {Rgba::Hex(0x4a4a5a), Rgba::Hex(0x7a2a8a), Rgba::Hex(0xff3a3a)}},
      {"cultist", Cultist, {Rgba::Hex(0x5a2030), Rgba::Hex(0x5a2030), Rgba::Hex(0xff6a3a)}},
      {"mage", Cultist, {Rgba::Hex(0x2a3a7a), Rgba::Hex(0x2a3a7a), Rgba::Hex(0x6ad0ff)}},
      {"shaman", Cultist, {Rgba::Hex(0x6a4a2a), Rgba::Hex(0x6a4a2a), Rgba::Hex(0x9aff6a)}},
      {"beetle", Beetle, {Rgba::Hex(0x2a6a5a), Rgba::Hex(0x2a6a5a), Rgba::Hex(0xffe040)}},
      {"scarab", Beetle, {Rgba::Hex(0x3a5aa0), Rgba::Hex(0x3a5aa0), Rgba::Hex(0xffe040)}},
      {"mushroom", Mushroom, {Rgba::Hex(0xc0302a), Rgba::Hex(0xc0302a), kInk}},
      {"shroom", Mushroom, {Rgba::Hex(0x8a4ac0), Rgba::Hex(0x8a4ac0), kInk}},
      {"scorpion", Scorpion, {Rgba::Hex(0xb0803a), Rgba::Hex(0x3a1a1a), Rgba::Hex(0xff4a2a)}},
      {"eye", FloatingEye, {Rgba::Hex(0x8a4a6a), Rgba::Hex(0x6a3a5a), Rgba::Hex(0x3aa04a)}},
      {"gargoyle", Gargoyle, {Rgba::Hex(0x7a7a82), Rgba::Hex(0x7a7a82), Rgba::Hex(0xff5a3a)}},
      {"bear", Bear, {Rgba::Hex(0x7a5232), Rgba::Hex(0x7a5232), kInk}},
      {"crab", Crab, {Rgba::Hex(0xd0503a), Rgba::Hex(0xd0503a), kInk}},
      {"harpy", Bird, {Rgba::Hex(0xc0a07a), Rgba::Hex(0x7a5a3a), Rgba::Hex(0xffd040)}},
      {"crow", Bird, {Rgba::Hex(0x2a2a36), Rgba::Hex(0x1a1a26), Rgba::Hex(0xffd040)}},
      {"raven", Bird, {Rgba::Hex(0x5a4a7a), Rgba::Hex(0x3a2a5a), Rgba::Hex(0xff4040)}},
      {"treant", Treant, {Rgba::Hex(0x4a8a3a), Rgba::Hex(0x4a8a3a), Rgba::Hex(0xffe060)}},
      {"tree", Treant, {Rgba::Hex(0x4a8a3a), Rgba::Hex(0x4a8a3a), Rgba::Hex(0xffe060)}},
      {"elemental", Elemental, {Rgba::Hex(0xd0402a), Rgba::Hex(0xffd04a), kInk}},
      {"wisp", Elemental, {Rgba::Hex(0x3a8ad0), Rgba::Hex(0xbaf0ff), kInk}},
  };
  return kinds;
}

// Colour words tint the body (and the accent a little); the eyes keep their kind's colour.
std::optional<Rgba> ColourWord(std::string_view name) {
  static const std::vector<std::pair<const char*, unsigned>> words = {
      {"ice", 0x9fd3ea},    {"frost", 0xa8dcf0}, {"snow", 0xe4eef4},  {"fire", 0xc8402a},  {"flame", 0xd0502a},
      {"lava", 0xe0701e},   {"red", 0xb8302a},   {"blood", 0x8a1a22}, {"swamp", 0x5f7a3a}, {"bog", 0x5a6a3a},
      {"venom", 0x6aa03a},  {"poison", 0x7ab03a}, {"thunder", 0x6b6fd6}, {"storm", 0x5a6ab0}, {"shadow", 0x3a2d52},
      {"dark", 0x3a3048},   {"night", 0x2a2a48}, {"bone", 0xe8dcc0},  {"gold", 0xd9b061},  {"stone", 0x8d8478},
      {"iron", 0x7a808a},   {"sand", 0xd0b07a},  {"plague", 0x8a9a4a}, {"crystal", 0x9ae0e0}, {"moss", 0x4a7a3a},
      {"gilded", 0xe8c850}, {"crypt", 0x5a6a7a},  {"abyss", 0x2a6a8a},
  };
  // The first word in list order wins, not the first in the name, and a match inside a longer word
  // counts, unlike in HasWord: "firestorm_wolf" takes the colour of "fire", which is listed before
  // "storm".
  for (const auto& [word, rgb] : words)
    if (name.find(word) != std::string_view::npos) return Rgba::Hex(rgb);
  return std::nullopt;
}

// Looks for a title anywhere in the name, not just as a whole part, so "overlord" earns a crown
// through "lord".
bool Crowned(std::string_view name) {
  for (const char* word : {"king", "queen", "lord", "warlord", "chief", "emperor"})
    if (name.find(word) != std::string_view::npos) return true;
  return false;
}

// True when `word` stands in `name` as a whole part between underscores (so "rat" is not found
// in "pirate", nor "eye" in "bloodeye" unless it is its own part).
bool HasWord(std::string_view name, std::string_view word) {
  // A failed hit must not end the search, because a later one may stand alone. In "pirate_rat" the
  // first "rat" is at 2, after an i, and is refused; the search resumes at 3 and finds the one at
  // 7.
  for (std::size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
    const bool startOk = at == 0 || name[at - 1] == '_';
    const std::size_t end = at + word.size();
    // A plural s is accepted only as the last letter of the whole name: in "cave_rats" the word
    // ends at 8, the name has 9 letters and the last is s. "rats_nest" doesn't match. Testing for
    // the end of the name first keeps name[end] in range.
    const bool endOk = end == name.size() || name[end] == '_' || (end + 1 == name.size() && name[end] == 's');
    if (startOk && endOk) return true;
  }
  return false;
}

}  // namespace

// The words come in table order, as copies the caller owns.
std::vector<std::string> CreatureKinds() {
  std::vector<std::string> words;
  for (const Kind& kind : Kinds()) words.emplace_back(kind.word);
  return words;
}

// Returns nothing when no kind word fits, so the caller has to bring its own picture for such
// names. Matching is case-sensitive, and the table's words are lower case.
std::optional<paint::Image> PaintCreatureByKind(std::string_view name) {
  const Kind* found = nullptr;
  for (const Kind& kind : Kinds())
    if (HasWord(name, kind.word)) {
      // The pointer refers to a row of the static table and stays valid after the loop; the
      // palette is copied below, so tinting never alters the table.
      found = &kind;
      break;
    }
  if (!found) return std::nullopt;
  Palette colours = found->colours;
  if (auto tint = ColourWord(name)) {
    // The body keeps a quarter of its kind's colour, so a fire wolf and a fire rat still differ.
    // The tint must come before the shade, or the shade would be thinned to a quarter as well.
    colours.body = Mix(colours.body, *tint, 0.75f);
    colours.accent = Mix(colours.accent, *tint, 0.35f);
  }
  // Two creatures of one kind and colour still differ a little: a shade from the whole name.
  const float shade = static_cast<float>(Hash(name) % 21u) / 100.f - 0.1f;
  // The remainder 0 to 20 becomes a shade from -0.10 to +0.10 in steps of 0.01; 15, for example,
  // gives +0.05. The hash covers a "figure_" prefix too, so the large picture of a creature may be
  // shaded differently from the small one.
  colours.body = colours.body.Shade(shade);

  const bool large = name.starts_with("figure_");
  // The 100 has to agree with the frame that Pen and Mirror assume, where x = 50 is the centre
  // line.
  Image image(256, 256, 100.f);
  // The shadow goes straight to the image, not through the pen, so its larger size is given here.
  // It has to be first, to lie under the figure.
  image.FillSoft(Ellipse(50, 92, large ? 36.f : 30.f, large ? 7.f : 6.f), kShadow, 3);
  Pen pen(image, large ? 1.12f : 1.f);
  found->painter(pen, colours);
  // The crown uses the same pen, so it grows with the figure, and it comes last to sit over the
  // head. Painters that put the head top far from y = 20 would need a height of their own, as Lich
  // has.
  if (Crowned(name)) Crown(pen, 50, found->painter == Lich ? 24.f : 20.f, 18);
  return image;
}

}  // namespace app
