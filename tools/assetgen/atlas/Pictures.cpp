// The mini-game previews and the loading pictures.
#include <cmath>
#include <string>

#include "tools/assetgen/atlas/Art.h"

namespace atlasgen {

namespace {

// Entry n describes what case n of DrawMiniGame paints, so the two must be reordered together. If
// kMiniGameCount outgrew this list, the extra entries would be null pointers, from which
// MiniGameWhat cannot build a string.
constexpr const char* kMiniGames[kMiniGameCount] = {
    "lint roller on a sweater",   "squeegee on a dirty window", "net over a pool with leaves", "lawn mower on striped grass",
    "rake and fallen leaves",     "trash bag and litter",       "excavator and a dirt pile",   "glasses and a cloth",
    "snow blower throwing snow",  "laundry on a line",          "vacuum cleaner and dust",     "toys going onto a shelf",
    "fly swatter and a fly",
};

// Same order as the cases of DrawLoading and as its `backs` colours.
constexpr const char* kLoading[kLoadingCount] = {
    "a press squashing a box", "a car in soap bubbles", "a stack of coins", "an open gift with sparkles",
    "a golden crusher with a crown",
};

// The rounded card every preview sits on.
void Card(Canvas& c, const Pen& p, Rgba top, Rgba bottom) {
    // The ink card is 3 units larger on each side than the coloured face, and its corner radius is
    // 3 larger too (14 against 11), which keeps the border equally wide round the corners.
    const Shape card = p.Rect(3, 3, 97, 97, 14);
    c.Fill(card, pal::kInk);
    // Gradient ends are in pixels, hence the trip through p.P for y = 6 and y = 94.
    c.Fill(p.Rect(6, 6, 94, 94, 11), VerticalGradient(top, bottom, p.P(0, 6).y, p.P(0, 94).y));
}

// The coloured face of the card again, for clipping ground and stripes so they do not run over the
// ink border. Its numbers must stay equal to the second fill in Card.
Shape Inside(const Pen& p) { return p.Rect(6, 6, 94, 94, 11); }

// Three circles joined before filling: callers pass half-clear colours, and separate fills would
// show darker patches where the circles overlap. The blot is lopsided, from x - 1.1r to x + 1.4r,
// so r = 6 at x = 30 covers 23.4 to 38.4.
void Dirt(Canvas& c, const Pen& p, float x, float y, float r, Rgba col) {
    c.Fill(Unite({p.Circle(x, y, r), p.Circle(x + r * 0.8f, y + r * 0.3f, r * 0.6f), p.Circle(x - r * 0.6f, y + r * 0.5f, r * 0.5f)}),
           col);
}

// Blade and vein turn about the same point, so the vein stays on the long axis at any angle. With
// its round caps the vein reaches 6.7 units from the centre, just short of the blade's 7.
void Leaf(Canvas& c, const Pen& p, float x, float y, float deg, Rgba col) {
    Outlined(c, p.Rot(p.Ellipse(x, y, 7, 4), x, y, deg), col, p.L(2));
    c.Fill(p.Rot(p.Seg(x - 6, y, x + 6, y, 0.7f), x, y, deg), Shade(col, 0.3f));
}

}  // namespace

// An index outside the table gives "unknown" instead of reading past its end.
std::string MiniGameWhat(int n) { return n >= 0 && n < kMiniGameCount ? kMiniGames[n] : "unknown"; }
std::string LoadingWhat(int n) { return n >= 0 && n < kLoadingCount ? kLoading[n] : "unknown"; }

// Paints preview n in a space of 100 by 100 units, back to front: each fill covers earlier ones,
// so moving a line changes what hides what. Any n without a case gets a bare grey card.
void DrawMiniGame(Canvas& c, const Pen& p, int n) {
    // Sticker and Outlined take their outline width in pixels, so the 3.5 units are converted once
    // here.
    const float line = p.L(3.5f);
    switch (n) {
        case 0: {  // lint roller
            Card(c, p, Hex(0xB38CFF), Hex(0x8E63E8));
            // fmod scatters the flecks without a random generator, so every run draws the same
            // picture. For i = 2, 74 mod 72 gives x = 16 and 46 mod 70 gives y = 62.
            for (int i = 0; i < 14; ++i) {
                const float x = 14 + std::fmod(i * 37.0f, 72.0f), y = 16 + std::fmod(i * 23.0f, 70.0f);
                c.Fill(p.Rot(p.Ellipse(x, y, 3, 1.2f), x, y, i * 40.0f), WithAlpha(pal::kWhite, 0.8f));
            }
            // A width of 0 skips the outline, which would not show round a shape that is itself
            // ink.
            Sticker(c, p.Line({{64, 86}, {64, 64}, {50, 52}}, 3), pal::kInk, 0);
            Sticker(c, p.Rot(p.Rect(22, 30, 66, 52, 10), 44, 41, -20), pal::kWhite, line);
            // Turned about the roller's centre (44, 41), not the band's own, so that it stays on
            // the roller's upper edge.
            c.Fill(p.Rot(p.Rect(22, 30, 66, 34, 2), 44, 41, -20), pal::kGrey);
            Sticker(c, p.Rect(58, 70, 70, 92, 5), pal::kRed, line);
            break;
        }
        case 1: {  // window cleaning
            Card(c, p, Hex(0xFFE6B0), Hex(0xFFD28A));
            Sticker(c, p.Rect(14, 14, 86, 86, 4), pal::kWhite, line);
            // Panes are 28 units wide with a 4-unit bar between them (20 to 48, 52 to 80). Each
            // gradient starts at its own pane's top, so all four look alike.
            for (auto [x0, y0] : {std::pair{20.0f, 20.0f}, {52.0f, 20.0f}, {20.0f, 52.0f}, {52.0f, 52.0f}}) {
                c.Fill(p.Rect(x0, y0, x0 + 28, y0 + 28, 2), VerticalGradient(Hex(0x9EE6FF), Hex(0xD8F6FF), p.P(0, y0).y, p.P(0, y0 + 28).y));
            }
            Dirt(c, p, 30, 62, 6, WithAlpha(Hex(0x8A6A3A), 0.7f));
            Dirt(c, p, 66, 32, 5, WithAlpha(Hex(0x8A6A3A), 0.7f));
            Sticker(c, p.Rot(p.Rect(40, 40, 80, 48, 3), 60, 44, -30), pal::kYellow, line);
            // The handle shares the blade's pivot (60, 44), which keeps it at a right angle to the
            // blade when the tilt is changed.
            Sticker(c, p.Rot(p.Rect(57, 46, 63, 74, 2), 60, 44, -30), pal::kBlue, line);
            break;
        }
        case 2: {  // pool
            Card(c, p, Hex(0x5FD3FF), Hex(0x2E9BE8));
            for (int i = 0; i < 4; ++i) c.Fill(p.Ring(30 + i * 14.0f, 30 + (i % 2) * 40.0f, 8, 1.5f), WithAlpha(pal::kWhite, 0.6f));
            Leaf(c, p, 28, 70, 30, pal::kGreen);
            Leaf(c, p, 70, 74, -20, pal::kOrange);
            Sticker(c, p.Seg(88, 10, 56, 50, 2.5f), pal::kSilver, line);
            Sticker(c, p.Circle(46, 60, 16), WithAlpha(pal::kWhite, 0.5f), line);
            // Strings at x = 34 to 58. The outer two are longer than the hoop is tall there, but
            // their ends at y = 46 and 74 still land on its ink outline.
            for (int i = -2; i <= 2; ++i) c.Fill(p.Seg(46 + i * 6.0f, 46, 46 + i * 6.0f, 74, 0.6f), WithAlpha(pal::kInk, 0.5f));
            break;
        }
        case 3: {  // lawn mowing
            Card(c, p, Hex(0x6FD66A), Hex(0x4CBF56));
            // Stripes 9 units wide, 18 apart: 6 to 15, 24 to 33 and so on up to 87. They are drawn
            // from 0 to 100 and cut by the face, so the first one follows the rounded corners.
            for (int i = 0; i < 5; ++i) c.Fill(Intersect(Inside(p), p.Rect(6 + i * 18.0f, 0, 15 + i * 18.0f, 100)), Hex(0x5CC95B));
            Sticker(c, p.Line({{66, 52}, {80, 20}, {90, 20}}, 3), pal::kInk, 0);
            Sticker(c, p.Rect(18, 50, 72, 76, 8), pal::kRed, line);
            for (float x : {28.0f, 62.0f}) Outlined(c, p.Circle(x, 78, 8), Hex(0x3A3F55), line);
            break;
        }
        case 4: {  // fallen leaves
            Card(c, p, Hex(0xC8E6A0), Hex(0x9CCB6E));
            const Rgba cols[3] = {pal::kOrange, pal::kRed, pal::kYellow};
            // Scattered like the lint, but kept to the lower part: x from 16 to below 82, y from
            // 56 to below 90. For i = 3 that is (37, 73).
            for (int i = 0; i < 10; ++i) Leaf(c, p, 16 + std::fmod(i * 29.0f, 66.0f), 56 + std::fmod(i * 17.0f, 34.0f), i * 47.0f, cols[i % 3]);
            Sticker(c, p.Seg(80, 10, 44, 62, 2.5f), Hex(0xD9954C), line);
            Sticker(c, p.Rot(p.Rect(28, 58, 56, 66, 2), 42, 62, -40), pal::kSilver, line);
            break;
        }
        case 5: {  // litter
            Card(c, p, Hex(0x9FE6A8), Hex(0x6FD27E));
            // Bag and neck are joined first, so one outline runs round both and no ink line
            // crosses the joint.
            Sticker(c, Unite(p.Ellipse(62, 62, 24, 26), p.Rect(54, 28, 70, 40, 4)), Hex(0x3A3F55), line);
            c.Fill(p.Seg(54, 36, 70, 32, 2), pal::kYellow);
            Sticker(c, p.Rot(p.Rect(14, 66, 26, 86, 3), 20, 76, 60), pal::kRed, p.L(3));
            // Growing the polygon by one unit rounds its sharp corners before the outline is
            // added.
            Sticker(c, Grow(p.Poly({{18, 30}, {36, 24}, {34, 42}, {16, 44}}), p.L(1)), pal::kWhite, p.L(3));
            break;
        }
        case 6: {  // excavator
            Card(c, p, Hex(0x9AD8FF), Hex(0xE6C58F));
            // The ellipse reaches x = 108 and y = 116, well off the card; the intersection leaves
            // only the mound within the face.
            c.Fill(Intersect(Inside(p), p.Ellipse(78, 94, 30, 22)), Hex(0xA8743F));
            Sticker(c, p.Rect(12, 72, 62, 88, 8), Hex(0x3A3F55), line);
            Sticker(c, p.Rect(16, 46, 58, 72, 4), pal::kYellow, line);
            Sticker(c, p.Rect(20, 30, 42, 48, 3), pal::kYellow, line);
            c.Fill(p.Rect(24, 34, 38, 44, 2), Hex(0xCFF3FF));
            // The arm starts over the body and ends at (86, 52), where the bucket, painted next,
            // covers its round cap.
            Sticker(c, p.Line({{52, 52}, {72, 26}, {86, 52}}, 4), Shade(pal::kYellow, 0.1f), line);
            Sticker(c, Grow(p.Poly({{78, 52}, {92, 52}, {88, 66}, {80, 64}}), p.L(1)), pal::kSilver, line);
            break;
        }
        case 7: {  // glasses
            Card(c, p, Hex(0xFFD1E6), Hex(0xFFB0D2));
            for (float x : {32.0f, 68.0f}) {
                c.Fill(p.Circle(x, 46, 15), WithAlpha(pal::kWhite, 0.6f));
                // The rim is centred on the lens edge (radii 12.5 to 17.5 round 15) and hides it.
                c.Fill(p.Ring(x, 46, 15, 5), pal::kInk);
            }
            // The rims stop at 49.5 and 50.5, so the bridge overlaps both and closes the gap.
            c.Fill(p.Seg(44, 44, 56, 44, 2.5f), pal::kInk);
            Dirt(c, p, 28, 42, 4, WithAlpha(Hex(0x8A6A3A), 0.5f));
            Sticker(c, p.Rot(p.Rect(50, 64, 86, 86, 6), 68, 75, 12), pal::kBlue, line);
            break;
        }
        case 8: {  // snow blower
            Card(c, p, Hex(0xBFE6FF), Hex(0xF2F8FF));
            // Half a sine wave, with the angle in radians: y starts at 46, peaks near 20 at i = 4
            // and is back at about 46 at i = 9. The chute is painted later and covers the first
            // flake.
            for (int i = 0; i < 10; ++i) c.Fill(p.Circle(50 + i * 4.5f, 46 - std::sin(i * 0.35f) * 26, 3.5f), pal::kWhite);
            c.Fill(Intersect(Inside(p), p.Ellipse(50, 100, 60, 18)), pal::kWhite);
            Sticker(c, p.Line({{40, 60}, {20, 30}, {12, 30}}, 3), pal::kInk, 0);
            Sticker(c, p.Rect(30, 56, 70, 80, 6), pal::kOrange, line);
            Sticker(c, p.Rect(46, 40, 58, 58, 3), pal::kOrange, line);
            Outlined(c, p.Circle(38, 84, 6), Hex(0x3A3F55), line);
            break;
        }
        case 9: {  // laundry
            Card(c, p, Hex(0x8FD8FF), Hex(0xD4F1FF));
            c.Fill(p.Seg(6, 24, 94, 30, 1.2f), pal::kInk);
            const Rgba cols[3] = {pal::kRed, pal::kYellow, pal::kGreen};
            for (int i = 0; i < 3; ++i) {
                // The 2-unit drop per shirt follows the sloping rope, which falls about 1.9 units
                // over the 28 between shirts. Change one and the other must follow.
                const float x = 22 + i * 28.0f, y = 26 + i * 2.0f;
                const Shape shirt = Grow(p.Poly({{x - 12, y}, {x + 12, y}, {x + 18, y + 10}, {x + 10, y + 14}, {x + 10, y + 40},
                                                 {x - 10, y + 40}, {x - 10, y + 14}, {x - 18, y + 10}}),
                                         p.L(1));
                Sticker(c, shirt, cols[i], line);
                // Painted after the shirt, and 4 units above and below its top edge, so the peg
                // clips it to the rope.
                c.Fill(p.Rect(x - 1.5f, y - 4, x + 1.5f, y + 4, 1), pal::kBrown);
            }
            break;
        }
        case 10: {  // vacuum cleaner
            Card(c, p, Hex(0xFFE0B8), Hex(0xE8B98A));
            for (int i = 0; i < 8; ++i) c.Fill(p.Circle(14 + i * 9.0f, 86 - (i % 2) * 3.0f, 2.5f), WithAlpha(Hex(0x8A6A3A), 0.6f));
            // The hose goes first because its ends lie inside the nozzle and the body, which then
            // cover them.
            Sticker(c, p.Line({{30, 58}, {50, 40}, {60, 76}}, 3), Hex(0x3A3F55), line);
            Sticker(c, p.Rect(54, 50, 88, 84, 14), pal::kPurple, line);
            Outlined(c, p.Circle(62, 84, 5), Hex(0x3A3F55), p.L(2.5f));
            Sticker(c, p.Rect(14, 54, 36, 62, 3), pal::kSilver, line);
            break;
        }
        case 11: {  // put things away
            Card(c, p, Hex(0xFFF0C2), Hex(0xFFE08A));
            // The openings are real holes through which the card shows. The outline follows their
            // edges too, taking 3.5 units from each side and leaving 21 of the 28.
            Sticker(c, Subtract(p.Rect(50, 14, 90, 90, 4), Unite(p.Rect(56, 20, 84, 48), p.Rect(56, 56, 84, 84))), pal::kBrown, line);
            Outlined(c, p.Rect(60, 32, 72, 48, 2), pal::kBlue, p.L(2.5f));
            Outlined(c, p.Circle(24, 76, 10), pal::kRed, line);
            Sticker(c, p.Rect(14, 40, 34, 58, 3), pal::kGreen, line);
            Sticker(c, p.Star(38, 26, 11, 5), pal::kYellow, line);
            break;
        }
        case 12: {  // fly swatter
            Card(c, p, Hex(0xC8F0A0), Hex(0xA0DC78));
            const Shape head = p.Rot(p.Rect(20, 14, 56, 50, 8), 38, 32, -15);
            Sticker(c, head, pal::kRed, line);
            // Lines at each quarter of the 36-unit head, turned about the head's own pivot so the
            // mesh tilts with it.
            for (int i = 1; i < 4; ++i) {
                c.Fill(p.Rot(p.Seg(20 + i * 9.0f, 16, 20 + i * 9.0f, 48, 0.8f), 38, 32, -15), Shade(pal::kRed, 0.3f));
                c.Fill(p.Rot(p.Seg(22, 14 + i * 9.0f, 54, 14 + i * 9.0f, 0.8f), 38, 32, -15), Shade(pal::kRed, 0.3f));
            }
            Sticker(c, p.Seg(44, 52, 64, 90, 3), pal::kYellow, line);
            c.Fill(p.Rot(p.Ellipse(70, 40, 7, 4), 70, 40, 30), WithAlpha(pal::kWhite, 0.8f));
            c.Fill(p.Rot(p.Ellipse(80, 36, 7, 4), 80, 36, -30), WithAlpha(pal::kWhite, 0.8f));
            Outlined(c, p.Ellipse(75, 46, 6, 8), pal::kInk, 0);
            break;
        }
        default:
            Card(c, p, pal::kGrey, pal::kGrey);
            break;
    }
}

// Paints the backdrop disc and ring for any n, then the picture; an n without a case leaves a grey
// disc.
void DrawLoading(Canvas& c, const Pen& p, int n) {
    const Rgba backs[kLoadingCount] = {pal::kSky, Hex(0x7FE3C8), Hex(0xFFE27A), Hex(0xFFB0D2), Hex(0xC7A6FF)};
    c.Fill(p.Circle(50, 50, 46), WithAlpha(n >= 0 && n < kLoadingCount ? backs[n] : pal::kGrey, 0.9f));
    c.Fill(p.Ring(50, 50, 44, 3), WithAlpha(pal::kWhite, 0.7f));
    switch (n) {
        case 0: {
            // A nested pen: origin moved by (22, 6) units and scale cut to 0.56, so the crusher's
            // 100 units fill 22 to 78 across and 6 to 62 down.
            const Pen in{p.ox + p.L(22), p.oy + p.L(6), p.k * 0.56f};
            DrawCrusher(c, in, 0);
            Sticker(c, p.Rect(28, 66, 72, 80, 3), Hex(0xE0A96A), p.L(3.5f));
            // s mirrors the impact lines about x = 50: they start at 22 on the left and 78 on the
            // right, and run outwards.
            for (float s : {-1.0f, 1.0f}) {
                c.Fill(p.Seg(50 + s * 28, 68, 50 + s * 38, 62, 2), pal::kWhite);
                c.Fill(p.Seg(50 + s * 28, 76, 50 + s * 40, 78, 2), pal::kWhite);
            }
            break;
        }
        case 1:
            glyph::Car(c, Pen{p.ox + p.L(18), p.oy + p.L(24), p.k * 0.64f});
            glyph::Bubbles(c, Pen{p.ox + p.L(8), p.oy + p.L(8), p.k * 0.36f});
            glyph::Bubbles(c, Pen{p.ox + p.L(60), p.oy + p.L(56), p.k * 0.28f});
            break;
        case 2:
            // From the bottom up (y = 72 to 42), so each coin covers the back of the one below and
            // leaves its front edge visible.
            for (int i = 0; i < 4; ++i) {
                const float y = 72 - i * 10.0f;
                Sticker(c, p.Ellipse(46, y, 22, 8), pal::kGold, p.L(3.5f));
            }
            glyph::Coin(c, Pen{p.ox + p.L(52), p.oy + p.L(38), p.k * 0.34f});
            break;
        case 3:
            glyph::Gift(c, Pen{p.ox + p.L(22), p.oy + p.L(24), p.k * 0.56f});
            glyph::Sparkle(c, Pen{p.ox + p.L(60), p.oy + p.L(12), p.k * 0.3f});
            glyph::Sparkle(c, Pen{p.ox + p.L(12), p.oy + p.L(18), p.k * 0.24f}, pal::kWhite);
            break;
        case 4:
            DrawCrusher(c, Pen{p.ox + p.L(20), p.oy + p.L(22), p.k * 0.6f}, 17);
            // After the crusher, so that the crown lies over its top.
            glyph::Crown(c, Pen{p.ox + p.L(32), p.oy + p.L(2), p.k * 0.36f});
            break;
        default:
            break;
    }
}

}  // namespace atlasgen
