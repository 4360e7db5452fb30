// Catalogue pictures: the crusher icons, the treasure boxes and the stage backgrounds.
#include <cmath>
#include <string>

#include "tools/assetgen/atlas/Art.h"

namespace atlasgen {

namespace {

// Picks the branch of DrawKind. That switch has no default, so a new value needs its own case
// there or the crusher gets no body.
enum class Kind { Press, Mallet, Weight, Anvil, Roller, Stamp, Mace, Boot, Fist, Block };
enum class Deco { None, Daily, Treasure, Boss };

// One row of the table below, where the position is the crusher number. What accent colours
// depends on the kind: the plate of a Press, the bands of a Mallet, the knob of a Stamp. It also
// colours the glow behind boss crushers.
struct CrusherLook {
    Kind kind;
    uint32_t body, accent;
    Deco deco;
    const char* what;
};

// Crushers 13 to 16 come from the daily bonus, 17 is the first treasure crusher and
// 18 to 37 are the boss crushers of the treasure gauge.
constexpr CrusherLook kCrushers[kCrusherCount] = {
    {Kind::Press, 0x9AA5B8, 0xFF4F5E, Deco::None, "steel press on a red plate (the starting crusher)"},
    {Kind::Mallet, 0xFF4F5E, 0xD9954C, Deco::None, "red mallet"},
    {Kind::Weight, 0x4A5068, 0xFFD43B, Deco::None, "dark iron weight with a yellow band"},
    {Kind::Anvil, 0x6B7489, 0xFF9B2F, Deco::None, "grey anvil"},
    {Kind::Roller, 0xFFD43B, 0x2A2F4A, Deco::None, "yellow road roller drum"},
    {Kind::Stamp, 0x3DA5FF, 0xFFFFFF, Deco::None, "blue rubber stamp"},
    {Kind::Mace, 0x8A8FA0, 0xB0703C, Deco::None, "spiked iron ball"},
    {Kind::Boot, 0xB0703C, 0x3A3F55, Deco::None, "brown stomping boot"},
    {Kind::Fist, 0xFF4F5E, 0xFFFFFF, Deco::None, "red boxing glove"},
    {Kind::Block, 0x46D16A, 0xFFD43B, Deco::None, "green riveted block"},
    {Kind::Press, 0x3DA5FF, 0xFFD43B, Deco::None, "blue press on a yellow plate"},
    {Kind::Mallet, 0x9D6BFF, 0xD4DCE6, Deco::None, "purple mallet"},
    {Kind::Roller, 0xFF9B2F, 0xFFFFFF, Deco::None, "orange roller drum"},
    {Kind::Stamp, 0xFF77B7, 0xFFF4DC, Deco::Daily, "pink stamp with sparkles (daily bonus)"},
    {Kind::Mallet, 0x5EE6C8, 0xFFFFFF, Deco::Daily, "mint mallet with sparkles (daily bonus)"},
    {Kind::Fist, 0x7FD8FF, 0xFFFFFF, Deco::Daily, "sky-blue glove with sparkles (daily bonus)"},
    {Kind::Block, 0xFFE45C, 0xFF77B7, Deco::Daily, "lemon block with sparkles (daily bonus)"},
    {Kind::Press, 0xFFC21A, 0xFF4F5E, Deco::Treasure, "golden press with a ruby (first treasure)"},
    {Kind::Press, 0xC81D3A, 0x2A2F4A, Deco::Boss, "crimson press (boss)"},
    {Kind::Mallet, 0x283A7A, 0xFFC21A, Deco::Boss, "midnight mallet (boss)"},
    {Kind::Weight, 0x0F8A5F, 0xFFC21A, Deco::Boss, "emerald weight (boss)"},
    {Kind::Anvil, 0x6A2DBE, 0xFFC21A, Deco::Boss, "violet anvil (boss)"},
    {Kind::Roller, 0x2B2B36, 0xFF5A1F, Deco::Boss, "obsidian roller (boss)"},
    {Kind::Stamp, 0xFF5A1F, 0x2A2F4A, Deco::Boss, "lava stamp (boss)"},
    {Kind::Mace, 0x9FE3FF, 0x283A7A, Deco::Boss, "ice mace (boss)"},
    {Kind::Boot, 0xFFB400, 0x2A2F4A, Deco::Boss, "golden boot (boss)"},
    {Kind::Fist, 0xE0457B, 0xFFC21A, Deco::Boss, "rose glove (boss)"},
    {Kind::Block, 0x9BE22D, 0x2A2F4A, Deco::Boss, "toxic block (boss)"},
    {Kind::Weight, 0xC81D3A, 0xFFC21A, Deco::Boss, "crimson weight (boss)"},
    {Kind::Anvil, 0x283A7A, 0x9FE3FF, Deco::Boss, "midnight anvil (boss)"},
    {Kind::Roller, 0x0F8A5F, 0xFFC21A, Deco::Boss, "emerald roller (boss)"},
    {Kind::Stamp, 0x6A2DBE, 0xFFC21A, Deco::Boss, "violet stamp (boss)"},
    {Kind::Mace, 0x2B2B36, 0xFF5A1F, Deco::Boss, "obsidian mace (boss)"},
    {Kind::Boot, 0xFF5A1F, 0x2A2F4A, Deco::Boss, "lava boot (boss)"},
    {Kind::Fist, 0x9FE3FF, 0x283A7A, Deco::Boss, "ice glove (boss)"},
    {Kind::Block, 0xFFB400, 0xC81D3A, Deco::Boss, "golden block (boss)"},
    {Kind::Press, 0xE0457B, 0xFFC21A, Deco::Boss, "rose press (boss)"},
    {Kind::Mallet, 0x9BE22D, 0x2A2F4A, Deco::Boss, "toxic mallet (boss)"},
};

// Paints one shape on a grid of roughly 0 to 100 units, with y growing downwards; the pen turns
// units into canvas positions and lengths. Later calls cover earlier ones, so parts go from back
// to front and overlap a little to hide the joints.
void DrawKind(Canvas& c, const Pen& p, Kind kind, Rgba body, Rgba accent) {
    const float line = p.L(5);
    const Rgba steel = pal::kSilver;
    switch (kind) {
        case Kind::Press:
            Sticker(c, p.Rect(40, 4, 60, 34), steel, line);
            Sticker(c, p.Rect(14, 28, 86, 72, 8), body, line);
            Sticker(c, p.Rect(8, 68, 92, 88, 6), accent, line);
            for (float x : {26.0f, 74.0f}) Outlined(c, p.Circle(x, 50, 5), Tint(body, 0.5f), p.L(2.5f));
            break;
        case Kind::Mallet:
            Sticker(c, p.Rect(43, 4, 57, 50, 4), Hex(0xD9954C), line);
            Sticker(c, p.Rect(8, 42, 92, 88, 16), body, line);
            for (float x : {22.0f, 78.0f}) c.Fill(p.Rect(x - 5, 42, x + 5, 88), accent);
            break;
        case Kind::Weight:
            Sticker(c, p.Ring(50, 26, 15, 9), steel, line);
            Sticker(c, Grow(p.Poly({{28, 38}, {72, 38}, {88, 86}, {12, 86}}), p.L(4)), body, line);
            c.Fill(p.Rect(20, 56, 80, 68, 2), accent);
            break;
        case Kind::Anvil:
            Sticker(c, Grow(p.Poly({{8, 30}, {92, 30}, {92, 42}, {70, 52}, {66, 68}, {80, 82}, {20, 82}, {34, 68}, {30, 52}, {8, 40}}),
                            p.L(2)),
                    body, line);
            c.Fill(p.Rect(10, 30, 90, 36), Tint(body, 0.35f));
            c.Fill(p.Rect(22, 76, 78, 82), accent);
            break;
        case Kind::Roller:
            // The fork branches at (50, 30), which one line cannot do, so the second arm is a line
            // of its own starting there. Both arms end at 44, behind the drum that begins at 40.
            Sticker(c, p.Line({{50, 6}, {50, 30}, {20, 44}}, 4), steel, line);
            Sticker(c, p.Line({{50, 30}, {80, 44}}, 4), steel, line);
            Sticker(c, p.Rect(8, 40, 92, 90, 24), body, line);
            for (float x : {30.0f, 50.0f, 70.0f}) c.Fill(p.Rect(x - 3, 42, x + 3, 88), WithAlpha(accent, 0.8f));
            break;
        case Kind::Stamp:
            Sticker(c, p.Circle(50, 18, 14), accent, line);
            Sticker(c, p.Rect(42, 26, 58, 50, 3), Hex(0xD9954C), line);
            Sticker(c, p.Rect(16, 46, 84, 74, 8), body, line);
            Sticker(c, p.Rect(12, 72, 88, 88, 4), Shade(body, 0.35f), line);
            break;
        case Kind::Mace:
            Sticker(c, p.Seg(50, 4, 50, 28, 3), steel, line);
            Sticker(c, Grow(p.Star(50, 60, 40, 24, 10), p.L(2)), body, line);
            Shaded(c, p.Circle(50, 60, 22), Tint(body, 0.15f), p.L(3));
            c.Fill(p.Ring(50, 60, 22, 3), accent);
            break;
        case Kind::Boot:
            // Leg and foot are united before the Sticker call, so the outline follows the whole
            // boot and does not cross the ankle.
            Sticker(c, Unite(p.Rect(30, 6, 64, 66, 8), p.Rect(14, 48, 90, 80, 16)), body, line);
            Sticker(c, p.Rect(10, 76, 92, 92, 6), accent, line);
            for (float y : {22.0f, 34.0f, 46.0f}) c.Fill(p.Seg(38, y, 56, y, 2.5f), Tint(body, 0.5f));
            break;
        case Kind::Fist:
            Sticker(c, p.Rect(34, 4, 66, 30, 4), accent, line);
            Sticker(c, Unite(p.Ellipse(52, 58, 38, 32), p.Rect(30, 24, 70, 50, 10)), body, line);
            Sticker(c, p.Rot(p.Ellipse(20, 56, 12, 20), 20, 56, 20), Tint(body, 0.08f), p.L(3.5f));
            c.Fill(p.Seg(40, 78, 70, 78, 2.5f), Shade(body, 0.3f));
            break;
        case Kind::Block:
            Sticker(c, p.Rect(10, 14, 90, 88, 8), body, line);
            // The diagonals run from corner to corner of the inner panel and have thickness, so
            // the Intersect trims the ends that would stick out of it.
            c.Fill(Intersect(p.Rect(18, 22, 82, 80, 4), Unite(p.Seg(18, 22, 82, 80, 4), p.Seg(82, 22, 18, 80, 4))), accent);
            // The first element names std::pair so that the list has a type; the others are
            // converted to it.
            for (auto [x, y] : {std::pair{20.0f, 24.0f}, {80.0f, 24.0f}, {20.0f, 78.0f}, {80.0f, 78.0f}}) {
                Outlined(c, p.Circle(x, y, 4), Tint(body, 0.5f), p.L(2));
            }
            break;
    }
}

}  // namespace

std::string CrusherWhat(int n) { return n >= 0 && n < kCrusherCount ? kCrushers[n].what : "unknown"; }

// Works from back to front: boss glow, shape, then the decoration. A number outside the table
// leaves the canvas untouched.
void DrawCrusher(Canvas& c, const Pen& p, int n) {
    if (n < 0 || n >= kCrusherCount) return;
    const CrusherLook& look = kCrushers[n];
    // The shape is drawn at 88 percent: 0 to 100 becomes 6 to 94 across and 8 to 96 down. The
    // decorations start from the full pen p, so they can sit in the freed margin and overlap the
    // corners.
    const Pen in{p.ox + p.L(6), p.oy + p.L(8), p.k * 0.88f};
    // Kept apart from the switch below because the glow has to be on the canvas before DrawKind
    // covers its middle.
    if (look.deco == Deco::Boss) {
        c.FillSoft(p.Circle(50, 54, 40), WithAlpha(Hex(look.accent), 0.35f), p.L(8));
    }
    DrawKind(c, in, look.kind, Hex(look.body), Hex(look.accent));
    switch (look.deco) {
        case Deco::Daily:
            glyph::Sparkle(c, Pen{p.ox + p.L(60), p.oy, p.k * 0.4f}, pal::kWhite);
            glyph::Sparkle(c, Pen{p.ox + p.L(2), p.oy + p.L(56), p.k * 0.3f}, pal::kYellow);
            break;
        case Deco::Treasure:
            Sticker(c, Grow(RegularPolygon(p.P(72, 20), p.L(12), 6), p.L(1)), pal::kRed, p.L(4));
            c.Fill(p.Rot(p.Ellipse(68, 16, 4, 2), 68, 16, -30), WithAlpha(pal::kWhite, 0.8f));
            break;
        case Deco::Boss:
            glyph::Crown(c, Pen{p.ox + p.L(56), p.oy - p.L(2), p.k * 0.42f});
            break;
        case Deco::None:
            break;
    }
}

// Draws the box for one reward. A number outside the crusher table means coins, unlike in
// DrawCrusher, where such a number draws nothing.
void DrawTreasureBox(Canvas& c, const Pen& p, int crusher) {
    const bool coins = crusher < 0 || crusher >= kCrusherCount;
    const Rgba glow = coins ? pal::kGold : Hex(kCrushers[crusher].accent);
    c.FillSoft(p.Circle(50, 52, 42), WithAlpha(Tint(glow, 0.3f), 0.55f), p.L(6));
    if (coins) {
        glyph::Chest(c, Pen{p.ox + p.L(6), p.oy + p.L(10), p.k * 0.88f}, pal::kBrown, pal::kGold, true);
        return;
    }
    // The crusher rises from the open chest.
    DrawCrusher(c, Pen{p.ox + p.L(20), p.oy, p.k * 0.6f}, crusher);
    const Rgba wood = Shade(Hex(kCrushers[crusher].body), 0.15f);
    // Pushes the chest to the bottom: its rim at 44 lands at 30 + 0.88 * 44 = 68.7 and its base at
    // 78 lands at 98.6. The crusher has the top 60 units.
    const Pen chest{p.ox + p.L(6), p.oy + p.L(30), p.k * 0.88f};
    Sticker(c, chest.Rect(8, 44, 92, 56, 4), Tint(wood, 0.1f), chest.L(5));
    Sticker(c, chest.Rect(10, 50, 90, 78, 4), wood, chest.L(5));
    for (float x : {22.0f, 78.0f}) c.Fill(chest.Rect(x - 5, 44, x + 5, 78), pal::kGold);
    Outlined(c, chest.Rect(40, 48, 60, 66, 4), pal::kGold, chest.L(3));
    c.Fill(chest.Circle(50, 56, 3.5f), pal::kInk);
}

// ---- Backgrounds ---------------------------------------------------------------------------------------------

namespace {

// The position is the background number and must match the case in DrawBackground; nothing in the
// code ties the two together. Each number below kBackgroundCount needs a text, since an entry left
// out would be a null pointer that BackgroundWhat turns into a string.
constexpr const char* kBackgrounds[kBackgroundCount] = {
    "blue sky with clouds", "sunset over dark hills", "green meadow with flowers", "night sky with moon and stars",
    "candy stripes", "mint polka dots (daily bonus)", "yellow checkerboard (daily bonus)", "ocean waves (daily bonus)",
    "desert dunes (daily bonus)", "snowy hills (daily bonus)",
};

// Lets a background be described in fractions of its box, so the same code serves different sizes.
// It only refers to the canvas and must not outlive it.
struct Scene {
    Canvas& c;
    Box box;
    // Cuts what Fill draws, so shapes may run past the box without touching the frame.
    Shape clip;
    float W() const { return box.x1 - box.x0; }
    float H() const { return box.y1 - box.y0; }
    // The shorter side. Radii and pattern steps use it so that they do not grow with a long box.
    float S() const { return std::min(W(), H()); }
    V2 P(float u, float v) const { return {box.x0 + u * W(), box.y0 + v * H()}; }
    void Fill(const Shape& s, Rgba col) const { c.Fill(Intersect(s, clip), col); }
    void Fill(const Shape& s, const Paint& paint) const { c.Fill(Intersect(s, clip), paint); }
    void Sky(Rgba top, Rgba bottom) const { c.Fill(clip, VerticalGradient(top, bottom, box.y0, box.y1)); }
    Shape Disc(float u, float v, float r) const { return Circle(P(u, v), r * S()); }
    // A hill: the top of a wide ellipse whose crest is at (u, v).
    Shape Hill(float u, float v, float halfWidth) const {
        // With half the box height as vertical radius, the centre lies H / 2 below the crest. A
        // crest at v = 0.72 puts it at 1.22, under the box, so the slopes keep widening down to
        // the bottom edge.
        return Ellipse({P(u, v).x, P(u, v).y + H() * 0.5f}, halfWidth * W(), H() * 0.5f);
    }
    Shape Below(float v) const { return RoundRect(box.x0 - 2, P(0, v).y, box.x1 + 2, box.y1 + 2, 0); }
};

// The size is the radius of the middle puff as a fraction of the shorter side. The whole cloud is
// 3.45 times that wide, so 0.1 gives about a third of the side.
void Cloud(const Scene& s, float u, float v, float size) {
    const float r = size * s.S();
    const V2 c = s.P(u, v);
    s.Fill(Unite({Circle({c.x - r, c.y}, r * 0.7f), Circle(c, r), Circle({c.x + r, c.y + r * 0.1f}, r * 0.75f),
                  RoundRect(c.x - r * 1.6f, c.y, c.x + r * 1.7f, c.y + r * 0.7f, r * 0.35f)}),
           pal::kWhite);
}

}  // namespace

std::string BackgroundWhat(int n) { return n >= 0 && n < kBackgroundCount ? kBackgrounds[n] : "unknown"; }

// Paints an ink plate, then the scene 4 units smaller on each side so that the plate shows as a
// frame, then a light rim. Scattered details come from fixed formulas, so a background looks the
// same on each run.
void DrawBackground(Canvas& c, Box box, int n, float corner) {
    const float line = 4;
    c.Fill(RoundRect(box.x0, box.y0, box.x1, box.y1, corner), pal::kInk);
    const Box in{box.x0 + line, box.y0 + line, box.x1 - line, box.y1 - line};
    // Taking the frame width off the corner radius keeps the two curves parallel: 20 outside gives
    // 16 inside. A corner below 4 would make it negative.
    const Scene s{c, in, RoundRect(in.x0, in.y0, in.x1, in.y1, corner - line)};
    switch (n) {
        case 0:
            s.Sky(Hex(0x4FB6FF), Hex(0xC9EEFF));
            Cloud(s, 0.3f, 0.3f, 0.1f);
            Cloud(s, 0.72f, 0.55f, 0.08f);
            Cloud(s, 0.42f, 0.8f, 0.07f);
            break;
        case 1:
            // VerticalGradient blends two colours and this sky has three, so a paint function does
            // it. At t = 0.25 it is halfway through the first pair, and at 0.5 both halves give
            // the same pink, so no seam shows.
            c.Fill(s.clip, [in](V2 q) {
                const float t = (q.y - in.y0) / (in.y1 - in.y0);
                return t < 0.5f ? Mix(Hex(0x7B4BC4), Hex(0xFF6F91), t * 2) : Mix(Hex(0xFF6F91), Hex(0xFFB347), (t - 0.5f) * 2);
            });
            s.Fill(s.Disc(0.5f, 0.72f, 0.22f), Hex(0xFFE27A));
            s.Fill(Unite(s.Hill(0.2f, 0.72f, 0.5f), s.Hill(0.85f, 0.78f, 0.45f)), Hex(0x3A2450));
            break;
        case 2:
            s.Sky(Hex(0x7FD8FF), Hex(0xE4F8FF));
            s.Fill(s.Hill(0.75f, 0.55f, 0.7f), Hex(0x7BD66A));
            s.Fill(s.Hill(0.2f, 0.65f, 0.7f), Hex(0x4CBF56));
            for (int i = 0; i < 9; ++i) {
                const float u = 0.1f + 0.1f * i, v = 0.78f + 0.06f * std::sin(i * 2.1f);
                s.Fill(s.Disc(u, v, 0.025f), i % 3 == 0 ? pal::kWhite : i % 3 == 1 ? pal::kYellow : pal::kPink);
            }
            Cloud(s, 0.3f, 0.22f, 0.07f);
            break;
        case 3:
            s.Sky(Hex(0x101A44), Hex(0x3B3F8F));
            for (int i = 0; i < 24; ++i) {
                // The remainders scatter the stars: i = 3 gives u = 1.16 - 1 = 0.16 and v = 1.62 -
                // 1.6 = 0.02. As v stays under 0.8, the stars keep above the hill, whose crest is
                // at 0.85.
                const float u = std::fmod(i * 0.37f + 0.05f, 1.0f), v = std::fmod(i * 0.53f + 0.03f, 0.8f);
                s.Fill(Star(s.P(u, v), s.S() * (i % 4 == 0 ? 0.04f : 0.022f), s.S() * 0.01f, 4), WithAlpha(pal::kWhite, 0.9f));
            }
            s.Fill(Subtract(s.Disc(0.7f, 0.25f, 0.14f), s.Disc(0.76f, 0.21f, 0.12f)), Hex(0xFFF2A8));
            s.Fill(s.Hill(0.5f, 0.85f, 0.8f), Hex(0x1B2456));
            break;
        case 4:
            s.Sky(Hex(0xFF8FC4), Hex(0xFF6FAE));
            // Stripes lean right by the full height, so some must start left of the box to fill
            // its upper left corner. In a square the first starts at -8 * 0.16 = -1.28 sides, more
            // than the lean of 1.
            for (int i = -8; i < 16; ++i) {
                const float x = in.x0 + i * s.S() * 0.16f;
                s.Fill(Polygon({{x, in.y1}, {x + s.S() * 0.08f, in.y1}, {x + s.S() * 0.08f + in.y1 - in.y0, in.y0},
                                {x + in.y1 - in.y0, in.y0}}),
                       WithAlpha(pal::kWhite, 0.45f));
            }
            break;
        case 5:
            s.Sky(Hex(0x7FE3C8), Hex(0x5FD4B4));
            // Runs 0.2 of the shorter side past the bottom so that dots cut by the edge are still
            // drawn. Odd rows shift by half a column, and the 12 columns reach 2.2 shorter sides.
            for (int row = 0; row * 0.12f * s.S() < s.H() + s.S() * 0.2f; ++row) {
                for (int col = 0; col < 12; ++col) {
                    const V2 q{in.x0 + (col + (row % 2) * 0.5f) * s.S() * 0.2f, in.y0 + row * s.S() * 0.12f};
                    s.Fill(Circle(q, s.S() * 0.04f), WithAlpha(pal::kWhite, 0.8f));
                }
            }
            break;
        case 6: {
            s.Sky(Hex(0xFFF4C2), Hex(0xFFF4C2));
            const float cell = s.S() / 5;
            for (int row = 0; row * cell < s.H(); ++row) {
                for (int col = 0; col * cell < s.W(); ++col) {
                    if ((row + col) % 2) continue;
                    s.Fill(RoundRect(in.x0 + col * cell, in.y0 + row * cell, in.x0 + (col + 1) * cell, in.y0 + (row + 1) * cell, 0),
                           Hex(0xFFD43B));
                }
            }
            break;
        }
        case 7:
            s.Sky(Hex(0x3DB8F5), Hex(0x1463B8));
            for (int band = 0; band < 6; ++band) {
                std::vector<V2> wave;
                const float y = in.y0 + (band + 0.7f) * s.H() / 6;
                for (int i = 0; i <= 24; ++i) {
                    const float x = in.x0 + i * s.W() / 24;
                    // Adding band shifts the phase by one radian per line, so the crests do not
                    // stack up in columns.
                    wave.push_back({x, y + std::sin(i * 0.9f + band) * s.S() * 0.025f});
                }
                s.Fill(Polyline(wave, s.S() * 0.018f), WithAlpha(pal::kWhite, 0.5f));
            }
            break;
        case 8:
            s.Sky(Hex(0xFFB35C), Hex(0xFFE3A3));
            s.Fill(s.Disc(0.7f, 0.3f, 0.12f), Hex(0xFFF2C2));
            s.Fill(s.Hill(0.8f, 0.62f, 0.7f), Hex(0xE8A65A));
            s.Fill(s.Hill(0.2f, 0.72f, 0.7f), Hex(0xD98E45));
            break;
        case 9:
            s.Sky(Hex(0xA8DBFF), Hex(0xE8F6FF));
            s.Fill(s.Hill(0.75f, 0.6f, 0.7f), Hex(0xF2F8FF));
            s.Fill(s.Hill(0.2f, 0.7f, 0.7f), pal::kWhite);
            for (int i = 0; i < 18; ++i) {
                // Same remainder method as the night stars, with v kept under 0.7, where the crest
                // of the front hill is.
                const float u = std::fmod(i * 0.41f + 0.07f, 1.0f), v = std::fmod(i * 0.29f + 0.05f, 0.7f);
                s.Fill(s.Disc(u, v, i % 3 == 0 ? 0.025f : 0.015f), pal::kWhite);
            }
            break;
        // Unlisted numbers still get a framed picture, in flat grey.
        default:
            s.Sky(pal::kGrey, pal::kGrey);
            break;
    }
    // Comes last so that it lies over the scene, just inside the frame.
    c.Fill(InnerRim(s.clip, 3), WithAlpha(pal::kWhite, 0.4f));
}

}  // namespace atlasgen
