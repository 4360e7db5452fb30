// The icon glyphs, each on a 100 x 100 unit square with a 5-unit outline.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "tools/assetgen/atlas/Art.h"

namespace atlasgen::glyph {

namespace {
// Each function draws one picture in 0..100 units, y downward, and Pen places it on the canvas.
// The usual pattern is to unite overlapping parts into one silhouette and pass it to Sticker once,
// so the outline runs round the whole and not round each part. Details are then filled on top, and
// since later calls cover earlier ones, the order of statements is the stacking order. Pen's own
// shape methods take units, while widths given to Grow, Sticker or Outlined go through p.L first.
// Nothing is kept between calls.
constexpr float kLine = 5;
// The standard outline width for this pen. Not to be confused with p.Line, which makes a stroke
// through points.
float Line(const Pen& p) { return p.L(kLine); }

// Points along a circular arc in units; angles in degrees as on a dial (0 right, 90 up).
std::vector<V2> Arc(float cx, float cy, float r, float from, float to) {
    std::vector<V2> pts;
    // One step for every 10 degrees and at least four, so a sweep of 250 degrees gives 25 steps
    // and 26 points. With to below from, the arc runs the other way.
    const int steps = std::max(4, static_cast<int>(std::abs(to - from) / 10));
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + (to - from) * i / steps) * std::numbers::pi_v<float> / 180;
        // The sine is subtracted because y grows downward, which keeps 90 degrees pointing up.
        pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    return pts;
}
}  // namespace

void Gear(Canvas& c, const Pen& p, Rgba fill) {
    std::vector<Shape> parts{p.Circle(50, 50, 29)};
    // The teeth reach down to y 30, well inside the hub whose top is at 21, so no gap opens where
    // they meet the curve.
    for (int i = 0; i < 8; ++i) parts.push_back(p.Rot(p.Rect(42, 9, 58, 30, 3), 50, 50, i * 45.0f));
    // The hole is cut after the union, so the teeth cannot fill it and it is part of the shape
    // Sticker gets.
    Sticker(c, Subtract(Unite(parts), p.Circle(50, 50, 12)), fill, Line(p));
}

void Home(Canvas& c, const Pen& p, Rgba fill) {
    // Growing a polygon rounds its sharp corners, here by 3 units; many glyphs below use the same
    // step.
    const Shape roof = Grow(p.Poly({{50, 14}, {88, 48}, {12, 48}}), p.L(3));
    const Shape body = p.Rect(24, 42, 76, 86, 5);
    // Ends at y 40, below the roof's slope, which is at about 37 where x is 76, so the chimney
    // joins the roof without a notch.
    const Shape chimney = p.Rect(64, 16, 76, 40, 2);
    Sticker(c, Unite({roof, body, chimney}), fill, Line(p));
    c.Fill(p.Rect(42, 60, 58, 86, 5), pal::kInk);
}

void Cross(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, Unite(p.Seg(24, 24, 76, 76, 10), p.Seg(76, 24, 24, 76, 10)), fill, Line(p));
}

void Check(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, p.Line({{18, 52}, {40, 74}, {82, 28}}, 10), fill, Line(p));
}

void Arrow(Canvas& c, const Pen& p, float degrees, Rgba fill) {
    // Built pointing right, so 0 degrees leaves it that way. The shaft runs to x 60, past the
    // head's base at 52, which hides the seam.
    const Shape a = Unite(Grow(p.Poly({{88, 50}, {52, 16}, {52, 84}}), p.L(3)), p.Rect(12, 36, 60, 64, 6));
    Sticker(c, p.Rot(a, 50, 50, -degrees), fill, Line(p));
}

void Play(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, Grow(p.Poly({{32, 20}, {80, 50}, {32, 80}}), p.L(5)), fill, Line(p));
}

void Back(Canvas& c, const Pen& p, Rgba fill) {
    // A U-turn: the bow on the right, the head pointing left at the top.
    const Shape bow = Intersect(p.Ring(56, 54, 24, 16), p.Rect(56, 0, 100, 100));
    const Shape top = p.Rect(36, 22, 57, 38);
    const Shape bottom = p.Rect(26, 70, 57, 86, 4);
    const Shape head = Grow(p.Poly({{12, 30}, {38, 10}, {38, 50}}), p.L(2));
    Sticker(c, Unite({bow, top, bottom, head}), fill, Line(p));
}

void Video(Canvas& c, const Pen& p, Rgba fill) {
    const Shape body = p.Rect(10, 30, 66, 74, 9);
    // Starts at x 64, inside the body that ends at 66, so both share one outline.
    const Shape lens = Grow(p.Poly({{64, 52}, {88, 34}, {88, 70}}), p.L(2));
    Sticker(c, Unite(body, lens), fill, Line(p));
    // The colour is derived from fill, so it follows whatever the caller passes.
    c.Fill(p.Circle(26, 42, 5), Shade(fill, 0.35f));
}

void Music(Canvas& c, const Pen& p, Rgba fill) {
    // Each stem overlaps its note head and ends inside the slanted beam, so the five parts make
    // one silhouette.
    const Shape s = Unite({p.Ellipse(30, 74, 14, 11), p.Ellipse(72, 66, 14, 11), p.Rect(38, 16, 46, 74),
                           p.Rect(80, 10, 88, 66), p.Poly({{38, 16}, {88, 6}, {88, 26}, {38, 36}})});
    Sticker(c, s, fill, Line(p));
}

void Sound(Canvas& c, const Pen& p, Rgba fill) {
    const Shape cone = Unite(p.Rect(12, 38, 32, 62, 3), Grow(p.Poly({{26, 40}, {54, 16}, {54, 84}, {26, 60}}), p.L(2)));
    // Both rings share a centre, and each rectangle keeps only the part to the right. The bands
    // cover 12..20 and 28..36 units from that centre, leaving 8 between them.
    const Shape waves = Unite(Intersect(p.Ring(56, 50, 16, 8), p.Rect(64, 20, 100, 80)),
                              Intersect(p.Ring(56, 50, 32, 8), p.Rect(70, 8, 100, 92)));
    Sticker(c, Unite(cone, waves), fill, Line(p));
}

void Vibration(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, p.Rect(34, 14, 66, 86, 8), fill, Line(p));
    c.Fill(p.Rect(40, 22, 60, 70, 3), Shade(fill, 0.35f));
    for (float s : {-1.0f, 1.0f}) {
        // s mirrors the zigzag: x is 22 on the left and 78 on the right, and the bends go 6 units
        // outward on both sides.
        const float x = 50 + s * 28;
        // These strokes are thin, so they take an outline of 3 instead of the usual 5.
        Sticker(c, p.Line({{x, 30}, {x + s * 6, 40}, {x, 50}, {x + s * 6, 60}, {x, 70}}, 3), fill, p.L(3));
    }
}

void Hand(Canvas& c, const Pen& p) {
    const Rgba skin = Hex(0xFFD9B8);
    const Shape finger = p.Rect(34, 8, 50, 56, 8);
    const Shape palm = p.Rect(30, 42, 80, 90, 14);
    // The knuckles overlap each other and the palm, so they only shape the top edge and show no
    // lines between them.
    const Shape knuckles = Unite({p.Rect(48, 36, 62, 60, 7), p.Rect(60, 40, 74, 62, 7), p.Rect(70, 46, 82, 66, 6)});
    const Shape thumb = p.Rot(p.Rect(14, 52, 42, 66, 7), 30, 60, 35);
    Sticker(c, Unite({finger, palm, knuckles, thumb}), skin, Line(p));
    // The cuff comes last to cover the palm's lower edge and the outline beneath it.
    c.Fill(p.Rect(30, 86, 80, 96, 3), pal::kBlue);
}

void Question(Canvas& c, const Pen& p, Rgba fill) {
    // The two rectangles keep the top of the ring and its right side but drop the lower left,
    // which opens the hook.
    const Shape hook = Intersect(p.Ring(50, 34, 20, 13), Unite(p.Rect(0, 0, 100, 36), p.Rect(50, 0, 100, 60)));
    const Shape stem = p.Line({{64, 46}, {50, 56}, {50, 64}}, 6.5f);
    const Shape dot = p.Circle(50, 84, 8);
    Sticker(c, Unite({hook, stem, dot}), fill, Line(p));
}

void Exclamation(Canvas& c, const Pen& p, Rgba fill) {
    // The grown stroke ends at y 66 and the dot starts at 73, so they stay apart as two pieces.
    Sticker(c, Unite(Grow(p.Poly({{40, 12}, {60, 12}, {55, 62}, {45, 62}}), p.L(4)), p.Circle(50, 82, 9)), fill, Line(p));
}

void Plus(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, Unite(p.Rect(40, 14, 60, 86, 6), p.Rect(14, 40, 86, 60, 6)), fill, Line(p));
}

void Coin(Canvas& c, const Pen& p) {
    Sticker(c, p.Circle(50, 50, 42), pal::kGold, Line(p));
    c.Fill(p.Ring(50, 50, 31, 4), Hex(0xE59A00));
    // Drawn after the inner ring and small enough, at 20 units, to stay inside its radius of 31.
    Shaded(c, p.Star(50, 51, 20, 9), Hex(0xFFE680), p.L(2.5f));
}

void Cash(Canvas& c, const Pen& p) {
    const Rgba green = Hex(0x5CCB6A);
    Sticker(c, p.Rot(p.Rect(8, 26, 92, 74, 6), 50, 50, -8), green, Line(p));
    c.Fill(p.Rot(p.Ring(50, 50, 17, 4), 50, 50, -8), Hex(0x2F9A47));
    // The upper bowl of the S runs from 20 degrees over the top and left down to 270, ending at
    // (50, 51).
    std::vector<V2> s = Arc(50, 43.5f, 7.5f, 20, 270);
    // Starts at 90 degrees on a centre 15 units lower, which is again (50, 51), and turns the
    // other way. The two lists therefore join into one stroke with no gap.
    const std::vector<V2> lower = Arc(50, 58.5f, 7.5f, 90, -160);
    s.insert(s.end(), lower.begin(), lower.end());
    const Shape dollar = Unite(p.Line(s, 2.6f), p.Seg(50, 30, 50, 72, 2.2f));
    // The note, ring and sign all turn by -8 about the same centre; changing one angle alone would
    // make the print slide on the note.
    c.Fill(p.Rot(dollar, 50, 50, -8), Hex(0x2F9A47));
}


void Lock(Canvas& c, const Pen& p) {
    Sticker(c, Intersect(p.Ring(50, 40, 21, 10), p.Rect(0, 0, 100, 50)), pal::kSilver, Line(p));
    // The ring alone curves inward below its centre at y 40. These straight legs sit at 50 - 21 =
    // 29 and 71 and carry the shackle down into the body.
    Sticker(c, Unite(p.Seg(29, 40, 29, 50, 5), p.Seg(71, 40, 71, 50, 5)), pal::kSilver, 0);
    // Comes after the shackle and starts at y 46, so it hides the ends of the legs at 50.
    Sticker(c, p.Rect(18, 46, 82, 90, 10), pal::kGold, Line(p));
    c.Fill(Unite(p.Circle(50, 62, 7), p.Rect(46.5f, 62, 53.5f, 78, 3)), pal::kInk);
}

void Gift(Canvas& c, const Pen& p, Rgba box, Rgba ribbon) {
    // Bow first so the lid's outline sits over its knot.
    const Shape bow = Unite(p.Rot(p.Ellipse(36, 22, 15, 9), 36, 22, 25), p.Rot(p.Ellipse(64, 22, 15, 9), 64, 22, -25));
    Sticker(c, bow, ribbon, Line(p));
    Sticker(c, p.Rect(16, 44, 84, 90, 5), box, Line(p));
    // A darker or lighter strip under the lid. The lid covers it down to y 48, so only 48..54
    // stays visible.
    c.Fill(p.Rect(16, 44, 84, 54), Shade(box, 0.25f));
    Sticker(c, p.Rect(10, 30, 90, 48, 5), Tint(box, 0.1f), Line(p));
    // Has to follow both box and lid, since it runs across the two.
    c.Fill(Unite(p.Rect(43, 30, 57, 90), p.Rect(43, 30, 57, 48)), ribbon);
    // The knot goes on last, over the place where the bow and the ribbon meet.
    c.Fill(p.Circle(50, 28, 7), Shade(ribbon, 0.15f));
}

void Crown(Canvas& c, const Pen& p) {
    const Shape crown = Grow(p.Poly({{14, 34}, {32, 52}, {50, 22}, {68, 52}, {86, 34}, {80, 78}, {20, 78}}), p.L(3));
    Sticker(c, crown, pal::kGold, Line(p));
    c.Fill(p.Rect(18, 66, 82, 74), Hex(0xE59A00));
    // The jewels sit at y 70, the middle of the band from 66 to 74.
    for (auto [x, col] : {std::pair{32.0f, pal::kRed}, std::pair{50.0f, pal::kBlue}, std::pair{68.0f, pal::kGreen}}) {
        Outlined(c, p.Circle(x, 70, 5), col, p.L(2));
    }
    // Each ball is centred 2 units above its crown point, whose tips are at y 22 and 34. Comparing
    // x with 50 is exact because the values come straight from this list.
    for (float x : {14.0f, 50.0f, 86.0f}) Outlined(c, p.Circle(x, x == 50 ? 20 : 32, 6), pal::kGold, p.L(3.5f));
}

void Chest(Canvas& c, const Pen& p, Rgba wood, Rgba bands, bool coins) {
    // coins selects the open chest. They are drawn first so the front covers their lower halves
    // and they seem to lie inside.
    if (coins) {
        for (auto [x, y] : {std::pair{30.0f, 40.0f}, {50.0f, 32.0f}, {70.0f, 40.0f}, {40.0f, 28.0f}, {60.0f, 28.0f}}) {
            Sticker(c, p.Circle(x, y, 12), pal::kGold, p.L(3));
            c.Fill(p.Ring(x, y, 8, 2), Hex(0xE59A00));
        }
    }
    // Half an ellipse for the dome with a straight strip below it, which reaches y 52 and so
    // overlaps the front that starts at 50.
    const Shape lid = Unite(Intersect(p.Ellipse(50, 44, 40, 22), p.Rect(0, 0, 100, 44)), p.Rect(10, 40, 90, 52));
    if (!coins) Sticker(c, lid, wood, Line(p));
    Sticker(c, p.Rect(10, 50, 90, 88, 4), wood, Line(p));
    // The open chest gets a rim in place of the lid. It is wider than the front by 2 units on each
    // side and covers the bottoms of the coins.
    if (coins) Sticker(c, p.Rect(8, 44, 92, 56, 4), wood, Line(p));
    // The straps start at y 24 to run over the closed lid, but at 44 when open, or they would
    // cross the coins.
    for (float x : {22.0f, 78.0f}) c.Fill(p.Rect(x - 5, coins ? 44 : 24, x + 5, 88), bands);
    c.Fill(p.Rect(10, 50, 90, 56), Shade(wood, 0.3f));
    // The lock plate comes after the straps and the seam because it overlaps the seam.
    Outlined(c, p.Rect(40, 48, 60, 68, 4), bands, p.L(3));
    c.Fill(p.Circle(50, 57, 3.5f), pal::kInk);
}

void Roulette(Canvas& c, const Pen& p) {
    const Rgba cols[6] = {pal::kRed, pal::kYellow, pal::kBlue, pal::kGreen, pal::kOrange, pal::kPurple};
    // This larger disc, painted first, leaves an ink rim once the slices cover its middle.
    c.Fill(Grow(p.Circle(50, 52, 40), Line(p)), pal::kInk);
    // Six slices of 60 degrees start at 90 and end at 450, back where they began, so the wheel has
    // no gap.
    for (int i = 0; i < 6; ++i) c.Fill(p.Pie(50, 52, 40, i * 60.0f + 90, i * 60.0f + 150), cols[i]);
    c.Fill(p.Ring(50, 52, 37, 4), WithAlpha(pal::kWhite, 0.6f));
    Outlined(c, p.Circle(50, 52, 9), pal::kWhite, p.L(3));
    // The pointer is last because its tip reaches over the rim into the wheel.
    Sticker(c, Grow(p.Poly({{42, 4}, {58, 4}, {50, 20}}), p.L(2)), pal::kWhite, p.L(4));
}

void Car(Canvas& c, const Pen& p, Rgba body) {
    const Shape cabin = Grow(p.Poly({{30, 44}, {38, 24}, {66, 24}, {76, 44}}), p.L(4));
    const Shape hull = p.Rect(8, 42, 92, 72, 12);
    // Cabin and hull become one silhouette, so no outline separates them.
    Sticker(c, Unite(cabin, hull), body, Line(p));
    c.Fill(Grow(p.Poly({{37, 44}, {42, 30}, {50, 30}, {50, 44}}), p.L(1)), Hex(0xCFF3FF));
    // The two panes stop at x 50 and start again at 55, leaving body colour between them as the
    // door post.
    c.Fill(Grow(p.Poly({{55, 44}, {55, 30}, {63, 30}, {69, 44}}), p.L(1)), Hex(0xCFF3FF));
    for (float x : {28.0f, 72.0f}) {
        // The wheels are centred on the hull's bottom edge at y 72, so half of each hangs below;
        // drawn later, they cover the hull's outline there.
        Outlined(c, p.Circle(x, 72, 12), Hex(0x3A3F55), Line(p));
        c.Fill(p.Circle(x, 72, 5), pal::kSilver);
    }
    c.Fill(p.Rect(84, 50, 92, 58, 2), pal::kYellow);
}

void SpeechBalloon(Canvas& c, const Pen& p) {
    // The tail starts at y 70, inside the balloon that ends at 74, so the outline passes round
    // both.
    const Shape s = Unite(p.Rect(8, 12, 92, 74, 20), Grow(p.Poly({{38, 70}, {56, 70}, {36, 90}}), p.L(2)));
    Sticker(c, s, pal::kWhite, Line(p));
    for (float x : {32.0f, 50.0f, 68.0f}) c.Fill(p.Circle(x, 43, 6), pal::kGrey);
}

void Star(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, Grow(p.Star(50, 53, 40, 18), p.L(4)), fill, Line(p));
}

void Heart(Canvas& c, const Pen& p) {
    // At y 46 the left circle reaches x 15.7, and the triangle's corner at 16 falls just inside
    // it. The sides therefore run from curve to point without a step.
    const Shape h = Unite({p.Circle(34, 38, 20), p.Circle(66, 38, 20), p.Poly({{16, 46}, {84, 46}, {50, 86}})});
    Sticker(c, Grow(h, p.L(1)), Hex(0xFF5C8A), Line(p));
}

void Clock(Canvas& c, const Pen& p) {
    Sticker(c, p.Circle(50, 50, 40), pal::kWhite, Line(p));
    // i takes 0, 3, 6 and 9, so only the quarter hours get a mark.
    for (int i = 0; i < 12; i += 3) c.Fill(p.Rot(p.Rect(48, 15, 52, 22, 1), 50, 50, i * 30.0f), pal::kGrey);
    c.Fill(Unite(p.Seg(50, 50, 50, 24, 4), p.Seg(50, 50, 68, 58, 4)), pal::kInk);
    // Covers the joint of the two hands.
    c.Fill(p.Circle(50, 50, 5), pal::kRed);
}

void Ink(Canvas& c, const Pen& p) {
    // The cone's base runs from x 26 to 74 at y 52, where the circle spans about 24 to 76, so its
    // corners disappear inside.
    const Shape drop = Unite(p.Circle(50, 62, 28), Grow(p.Poly({{50, 8}, {74, 52}, {26, 52}}), p.L(2)));
    Sticker(c, drop, Hex(0x3F7BFF), Line(p));
    c.Fill(p.Rot(p.Ellipse(38, 62, 5, 10), 38, 62, 20), WithAlpha(pal::kWhite, 0.7f));
}

void Shield(Canvas& c, const Pen& p) {
    const Shape s = Grow(p.Poly({{50, 10}, {84, 22}, {80, 56}, {50, 88}, {20, 56}, {16, 22}}), p.L(3));
    Sticker(c, s, pal::kBlue, Line(p));
    c.Fill(p.Line({{34, 50}, {46, 62}, {68, 38}}, 5), pal::kWhite);
}

void Skull(Canvas& c, const Pen& p) {
    // Head and jaw are one silhouette; the eyes, nose and tooth gaps are plain fills on top
    // without outlines.
    const Shape head = Unite(p.Circle(50, 44, 32), p.Rect(32, 56, 68, 84, 8));
    Sticker(c, head, Hex(0xF4F1EA), Line(p));
    c.Fill(p.Ellipse(37, 46, 9, 10), pal::kInk);
    c.Fill(p.Ellipse(63, 46, 9, 10), pal::kInk);
    c.Fill(Grow(p.Poly({{50, 56}, {55, 66}, {45, 66}}), p.L(1)), pal::kInk);
    for (float x : {42.0f, 50.0f, 58.0f}) c.Fill(p.Rect(x - 1.5f, 72, x + 1.5f, 84), pal::kInk);
}

void Hammer(Canvas& c, const Pen& p) {
    // Handle and head turn by the same 35 degrees about the same point, which keeps them square to
    // each other. The handle comes first because the head covers its top end.
    const Shape handle = p.Rot(p.Rect(45, 36, 55, 94, 4), 50, 50, 35);
    Sticker(c, handle, Hex(0xD9954C), Line(p));
    const Shape head = p.Rot(p.Rect(18, 16, 82, 42, 7), 50, 50, 35);
    Sticker(c, head, pal::kSilver, Line(p));
}

void Picture(Canvas& c, const Pen& p) {
    Sticker(c, p.Rect(8, 16, 92, 84, 8), pal::kWhite, Line(p));
    const Shape inside = p.Rect(16, 24, 84, 76, 4);
    // The gradient takes canvas positions, so the unit heights go through p.P and only y is used.
    c.Fill(inside, VerticalGradient(pal::kSky, Hex(0xCFF3FF), p.P(0, 24).y, p.P(0, 76).y));
    // The hills run on to x 90, past the picture's edge at 84, and are cut to the rounded frame.
    c.Fill(Intersect(inside, p.Poly({{16, 76}, {40, 44}, {58, 66}, {70, 54}, {90, 76}})), pal::kGreen);
    c.Fill(p.Circle(68, 38, 7), pal::kYellow);
}

void Bag(Canvas& c, const Pen& p) {
    // The handle stops at y 38, and the grown bag starts at 30, so the bag, drawn next, hides the
    // cut ends.
    Sticker(c, Intersect(p.Ring(50, 34, 16, 7), p.Rect(0, 0, 100, 38)), pal::kInk, 0);
    Sticker(c, Grow(p.Poly({{22, 34}, {78, 34}, {84, 86}, {16, 86}}), p.L(4)), pal::kPink, Line(p));
    Outlined(c, p.Circle(38, 46, 4), pal::kInk, 0);
    Outlined(c, p.Circle(62, 46, 4), pal::kInk, 0);
    c.Fill(p.Star(50, 66, 12, 5), pal::kWhite);
}

void Calendar(Canvas& c, const Pen& p) {
    Sticker(c, p.Rect(12, 18, 88, 88, 10), pal::kWhite, Line(p));
    // Cutting the red header from the same rounded rectangle as the page makes its top corners
    // match.
    c.Fill(Intersect(p.Rect(12, 18, 88, 88, 10), p.Rect(0, 0, 100, 38)), pal::kRed);
    for (float x : {32.0f, 68.0f}) Outlined(c, p.Rect(x - 4, 8, x + 4, 28, 4), pal::kSilver, p.L(3));
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < 3; ++k) c.Fill(p.Rect(24 + k * 20.0f, 46 + r * 18.0f, 36 + k * 20.0f, 58 + r * 18.0f, 2), pal::kGrey);
    }
    // Repaints the last cell of the grid: k = 2 and r = 1 give 24 + 40 = 64 and 46 + 18 = 64. It
    // must change along with the grid's steps.
    c.Fill(p.Rect(64, 64, 76, 76, 2), pal::kRed);
}

void Register(Canvas& c, const Pen& p) {
    Sticker(c, p.Rect(24, 12, 76, 40, 5), pal::kSilver, Line(p));
    c.Fill(p.Rect(32, 18, 68, 32, 3), Hex(0x7CF2A0));
    Sticker(c, Grow(p.Poly({{18, 42}, {82, 42}, {90, 72}, {10, 72}}), p.L(3)), pal::kBlue, Line(p));
    // Keys 7 wide at steps of 13 run from x 26 to 72, within the slanted top.
    for (int k = 0; k < 4; ++k) c.Fill(p.Rect(26 + k * 13.0f, 50, 33 + k * 13.0f, 56, 1.5f), pal::kWhite);
    // The drawer follows the body, so its outline covers the body's lower edge.
    Sticker(c, p.Rect(8, 72, 92, 90, 4), Shade(pal::kBlue, 0.2f), Line(p));
    c.Fill(p.Rect(42, 78, 58, 82, 2), pal::kInk);
}

void Bottle(Canvas& c, const Pen& p) {
    const Shape b = Unite({p.Rect(42, 8, 58, 22, 2), p.Rect(40, 18, 60, 34, 4), p.Rect(26, 30, 74, 92, 14)});
    Sticker(c, b, Hex(0x61D4FF), Line(p));
    // The label has the full width of the bottle but comes after the outline, so it must not go
    // beyond 26..74.
    c.Fill(p.Rect(26, 50, 74, 74), pal::kWhite);
    c.Fill(p.Star(50, 62, 9, 4), pal::kRed);
    c.Fill(p.Rect(42, 8, 58, 18, 2), pal::kRed);
}

void Shelf(Canvas& c, const Pen& p) {
    // The openings are cut through, so the background shows behind the goods and Sticker gets
    // their edges as part of the shape.
    Sticker(c, Subtract(p.Rect(10, 10, 90, 92, 6), Unite(p.Rect(18, 18, 82, 48), p.Rect(18, 56, 82, 84))), pal::kBrown, Line(p));
    const Rgba items[4] = {pal::kRed, pal::kYellow, pal::kBlue, pal::kGreen};
    for (int k = 0; k < 4; ++k) {
        // The goods stand on the lower edges of the openings, y 48 here and 84 in the row below,
        // which takes the colours in reverse.
        Outlined(c, p.Rect(22 + k * 15.0f, 28, 33 + k * 15.0f, 48, 3), items[k], p.L(2.5f));
        Outlined(c, p.Rect(22 + k * 15.0f, 66, 33 + k * 15.0f, 84, 3), items[3 - k], p.L(2.5f));
    }
}

void Carton(Canvas& c, const Pen& p) {
    const Rgba card = Hex(0xE0A96A);
    Sticker(c, p.Rect(12, 30, 88, 88, 4), card, Line(p));
    Sticker(c, Grow(p.Poly({{12, 30}, {24, 14}, {76, 14}, {88, 30}}), p.L(1)), Tint(card, 0.2f), Line(p));
    // The tape is two pieces meeting at the fold, y 30; both come after the flap so that it does
    // not cover them.
    c.Fill(p.Rect(42, 30, 58, 56), Hex(0xF6E3B4));
    c.Fill(p.Rect(42, 14, 58, 30), Hex(0xF6E3B4));
}

void Bubbles(Canvas& c, const Pen& p) {
    // Order matters for the first two: their centres are about 37 apart while the radii add up to
    // 44, so the second covers part of the first.
    for (auto [x, y, r] : {std::tuple{38.0f, 58.0f, 26.0f}, {70.0f, 40.0f, 18.0f}, {72.0f, 76.0f, 12.0f}, {30.0f, 22.0f, 10.0f}}) {
        Outlined(c, p.Circle(x, y, r), Hex(0xBFEFFF), Line(p));
        c.Fill(p.Ring(x, y, r - p.L(1) / p.k, 3), WithAlpha(pal::kWhite, 0.8f));
        // Offset and size follow r, so the highlight keeps its place: for r = 26 it sits 10.4
        // units up and left of the centre.
        c.Fill(p.Rot(p.Ellipse(x - r * 0.4f, y - r * 0.4f, r * 0.22f, r * 0.12f), x - r * 0.4f, y - r * 0.4f, -40), pal::kWhite);
    }
}

void Upgrade(Canvas& c, const Pen& p) {
    Sticker(c, p.Circle(50, 50, 42), pal::kGreen, Line(p));
    // The shaft starts at y 44, inside the head whose base is at 48, so the arrow is one piece.
    const Shape a = Unite(Grow(p.Poly({{50, 18}, {76, 48}, {24, 48}}), p.L(2)), p.Rect(40, 44, 60, 78, 3));
    Sticker(c, a, pal::kWhite, p.L(3));
}

void Person(Canvas& c, const Pen& p) {
    // The ellipse is cut at its centre, y 92, which leaves the upper half as shoulders; the head
    // is drawn later and overlaps them.
    Sticker(c, Intersect(p.Ellipse(50, 92, 36, 40), p.Rect(0, 0, 100, 92)), pal::kOrange, Line(p));
    Sticker(c, p.Circle(50, 32, 20), Hex(0xFFD9B8), Line(p));
    // The hair is a circle one unit larger and 2 higher than the head, kept only above y 24, so it
    // reaches slightly past the skull.
    c.Fill(Intersect(p.Circle(50, 30, 21), p.Rect(0, 0, 100, 24)), Hex(0x5B3A29));
}

void Bolt(Canvas& c, const Pen& p) {
    Sticker(c, Grow(p.Poly({{58, 6}, {22, 56}, {46, 56}, {38, 94}, {78, 40}, {54, 40}}), p.L(2)), pal::kYellow, Line(p));
}

void Sparkle(Canvas& c, const Pen& p, Rgba fill) {
    Sticker(c, Grow(p.Star(42, 56, 36, 9, 4), p.L(2)), fill, Line(p));
    // The smaller star takes a thinner outline, 3.5 instead of 5, so the ink does not overwhelm
    // it.
    Sticker(c, Grow(p.Star(76, 24, 16, 4, 4), p.L(1)), fill, p.L(3.5f));
}

void Trash(Canvas& c, const Pen& p) {
    Sticker(c, Grow(p.Poly({{22, 30}, {78, 30}, {72, 90}, {28, 90}}), p.L(2)), pal::kGrey, Line(p));
    for (float x : {38.0f, 50.0f, 62.0f}) c.Fill(p.Rect(x - 2, 40, x + 2, 80, 2), pal::kDarkGrey);
    // Drawn after the bin to cover its upper edge, and the handle follows so that its outline lies
    // on the lid.
    Sticker(c, p.Rect(14, 18, 86, 30, 4), Tint(pal::kGrey, 0.2f), Line(p));
    Sticker(c, p.Rect(40, 8, 60, 18, 3), pal::kGrey, p.L(4));
}

}  // namespace atlasgen::glyph
