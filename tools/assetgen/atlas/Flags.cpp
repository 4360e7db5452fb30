// The profile's country flags, simplified to what reads at button size: stripes,
// crosses, discs and stars, no coats of arms.
#include <cmath>
#include <numbers>

#include "tools/assetgen/atlas/Art.h"

namespace atlasgen {

namespace {

// DrawFlag paints one flag, chosen by index, in layers: an ink plate, a white cloth set 3 pixels
// inside it, the shapes of the matching case, then the gloss. The cases work in fractions of the
// cloth, which Cloth turns into canvas positions and cuts to the rounded corners. The case numbers
// are bare indices into this table, case 0 being Japan and case 23 Argentina, so an entry added or
// moved here needs the same change in the switch. FlagWhat reads the names from the same index.
constexpr const char* kNames[kFlagCount] = {
    "Japan", "United States", "United Kingdom", "France", "Germany", "Italy", "Spain", "Canada",
    "Brazil", "China", "South Korea", "India", "Russia", "Mexico", "Australia", "Indonesia",
    "Thailand", "Vietnam", "Turkey", "Netherlands", "Sweden", "Poland", "Philippines", "Argentina",
};

// Paints in flag coordinates: (0, 0) top-left of the cloth, (1, 1) bottom-right.
struct Cloth {
    // Borrowed for the length of one DrawFlag call, so a Cloth must not outlive the canvas.
    Canvas& c;
    Box box;
    // In canvas positions like box, not in 0..1. It carries the rounded corners that the
    // square-cornered Rect shapes would otherwise paint over.
    Shape clip;
    float W() const { return box.x1 - box.x0; }
    float H() const { return box.y1 - box.y0; }
    // A cloth from x 3 to 103 puts u = 0.5 at 53. Values outside 0..1 are allowed and land off the
    // cloth, where Fill cuts them away.
    V2 P(float u, float v) const { return {box.x0 + u * W(), box.y0 + v * H()}; }
    void Fill(const Shape& s, Rgba col) const { c.Fill(Intersect(s, clip), col); }
    Shape Rect(float u0, float v0, float u1, float v1) const {
        const V2 a = P(u0, v0), b = P(u1, v1);
        return RoundRect(a.x, a.y, b.x, b.y, 0);
    }
    // Radius in units of the cloth's height.
    Shape Disc(float u, float v, float r) const { return Circle(P(u, v), r * H()); }
    // The inner radius is a fixed share of the outer, 0.4 for five points and 0.45 for other
    // counts. Both scale with the height, so a wide cloth does not stretch the star. rot is in
    // degrees.
    Shape StarAt(float u, float v, float r, int points = 5, float rot = 0) const {
        return Star(P(u, v), r * H(), r * H() * (points == 5 ? 0.4f : 0.45f), points, rot);
    }
    void Band(float v0, float v1, Rgba col) const { Fill(Rect(0, v0, 1, v1), col); }
    void Column(float u0, float u1, Rgba col) const { Fill(Rect(u0, 0, u1, 1), col); }
    // The ends follow the width and height separately, so a bar can run corner to corner, while
    // its thickness depends on the height alone.
    Shape Bar(V2 a, V2 b, float halfWidth) const { return Segment(P(a.x, a.y), P(b.x, b.y), halfWidth * H()); }
};

// Draws into the top-left u1 by v1 part of a cloth through a nested Cloth with its own 0..1 range.
// One routine thus serves both the full flag (1, 1) and the quarter in case 14 (0.5, 0.5).
void UnionJack(const Cloth& f, float u1, float v1) {
    // The clip joins the parent's rounded corner with the edge of the part. Without the second,
    // the thick diagonals would spill into the rest of the flag.
    const Cloth k{f.c, {f.box.x0, f.box.y0, f.box.x0 + u1 * f.W(), f.box.y0 + v1 * f.H()},
                  Intersect(f.clip, f.Rect(0, 0, u1, v1))};
    const Rgba blue = Hex(0x1F3D8C), red = Hex(0xD72638);
    k.Fill(k.Rect(0, 0, 1, 1), blue);
    // White goes under red: half-widths 0.1 and 0.035 leave 0.065 of the height showing on each
    // side.
    for (auto [a, b] : {std::pair{V2{0, 0}, V2{1, 1}}, std::pair{V2{1, 0}, V2{0, 1}}}) k.Fill(k.Bar(a, b, 0.1f), pal::kWhite);
    for (auto [a, b] : {std::pair{V2{0, 0}, V2{1, 1}}, std::pair{V2{1, 0}, V2{0, 1}}}) k.Fill(k.Bar(a, b, 0.035f), red);
    // The upright cross comes after the diagonals to cover their crossing. Its white margins are
    // 0.035 of the width and 0.05 of the height, which look alike on a 3:2 cloth, as 0.035 * 1.5
    // is 0.0525.
    k.Fill(k.Rect(0.42f, 0, 0.58f, 1), pal::kWhite);
    k.Fill(k.Rect(0, 0.36f, 1, 0.64f), pal::kWhite);
    k.Fill(k.Rect(0.455f, 0, 0.545f, 1), red);
    k.Fill(k.Rect(0, 0.41f, 1, 0.59f), red);
}

Shape MapleLeaf(const Cloth& f, float u, float v, float size) {
    // A simplified eleven-point leaf, symmetric about its stem.
    const std::vector<V2> half = {{0, -1.0f},  {0.18f, -0.62f}, {0.34f, -0.72f}, {0.3f, -0.25f}, {0.62f, -0.5f},
                                  {0.56f, -0.32f}, {0.86f, -0.3f}, {0.74f, -0.06f}, {0.86f, 0.04f}, {0.42f, 0.36f},
                                  {0.48f, 0.52f}, {0.06f, 0.46f}, {0.06f, 0.8f}};
    std::vector<V2> pts;
    const V2 c = f.P(u, v);
    const float s = size * f.H();
    for (const V2& q : half) pts.push_back({c.x + q.x * s, c.y + q.y * s});
    // Walking the half outline backwards with x negated keeps the points in order around the leaf;
    // in forward order the edges would cross.
    for (auto it = half.rbegin(); it != half.rend(); ++it) pts.push_back({c.x - it->x * s, c.y + it->y * s});
    return Polygon(pts);
}

}  // namespace

// An entry left out of the table would be a null pointer here, which std::string cannot be built
// from.
std::string FlagWhat(int n) { return n >= 0 && n < kFlagCount ? kNames[n] : "unknown"; }

// box is in canvas positions and must be over 6 pixels each way, since the rim takes 3 from every
// side. An n without a case leaves a plain white flag.
void DrawFlag(Canvas& c, Box box, int n) {
    const float line = 3, r = 8;
    const Shape outer = RoundRect(box.x0, box.y0, box.x1, box.y1, r);
    const Box inner{box.x0 + line, box.y0 + line, box.x1 - line, box.y1 - line};
    // The inner radius of 8 - 3 = 5 shares its centre with the outer one, so the rim keeps an even
    // width round the corners.
    const Cloth f{c, inner, RoundRect(inner.x0, inner.y0, inner.x1, inner.y1, r - line)};
    c.Fill(outer, pal::kInk);
    const Rgba red = Hex(0xE63946), white = pal::kWhite, green = Hex(0x1E9E52);
    const Rgba yellow = Hex(0xFFD23F), black = Hex(0x222222);
    // Many cases leave their white areas unpainted and depend on this ground, such as the middle
    // column in case 3.
    f.Fill(f.Rect(0, 0, 1, 1), white);
    switch (n) {
        case 0:
            f.Fill(f.Disc(0.5f, 0.5f, 0.3f), Hex(0xD7263D));
            break;
        case 1:
            // i takes 0, 2 ... 12, which gives seven red stripes; the six between are the white
            // ground. The blue corner ends at 7/13, the lower edge of the fourth red stripe.
            for (int i = 0; i < 13; i += 2) f.Band(i / 13.0f, (i + 1) / 13.0f, Hex(0xC8102E));
            f.Fill(f.Rect(0, 0, 0.42f, 7 / 13.0f), Hex(0x1F3D8C));
            for (int row = 0; row < 4; ++row) {
                for (int col = 0; col < 5; ++col) {
                    // Odd rows shift by 0.04, half the column step, which staggers the stars.
                    f.Fill(f.StarAt(0.05f + col * 0.08f + (row % 2) * 0.04f, 0.08f + row * 0.12f, 0.045f), white);
                }
            }
            break;
        case 2:
            UnionJack(f, 1, 1);
            break;
        case 3:
            f.Column(0, 1 / 3.0f, Hex(0x1F4FA8));
            f.Column(2 / 3.0f, 1, red);
            break;
        case 4:
            f.Band(0, 1 / 3.0f, black);
            f.Band(1 / 3.0f, 2 / 3.0f, Hex(0xDD0000));
            f.Band(2 / 3.0f, 1, Hex(0xFFCE00));
            break;
        case 5:
            f.Column(0, 1 / 3.0f, green);
            f.Column(2 / 3.0f, 1, red);
            break;
        case 6:
            f.Band(0, 0.25f, Hex(0xC60B1E));
            f.Band(0.25f, 0.75f, Hex(0xFFC400));
            f.Band(0.75f, 1, Hex(0xC60B1E));
            break;
        case 7:
            f.Column(0, 0.25f, red);
            f.Column(0.75f, 1, red);
            f.Fill(MapleLeaf(f, 0.5f, 0.5f, 0.36f), red);
            f.Fill(f.Rect(0.49f, 0.62f, 0.51f, 0.82f), red);
            break;
        case 8:
            f.Fill(f.Rect(0, 0, 1, 1), Hex(0x1E9E52));
            f.Fill(Polygon({f.P(0.5f, 0.1f), f.P(0.92f, 0.5f), f.P(0.5f, 0.9f), f.P(0.08f, 0.5f)}), yellow);
            f.Fill(f.Disc(0.5f, 0.5f, 0.24f), Hex(0x1F3D8C));
            // The ring's centre is low, at v = 0.9, so with a radius of half the height its top
            // passes v = 0.4. Only the arc crossing the disc is kept.
            f.Fill(Intersect(Ring(f.P(0.5f, 0.9f), 0.5f * f.H(), 0.05f * f.H()), f.Disc(0.5f, 0.5f, 0.24f)), white);
            break;
        case 9:
            f.Fill(f.Rect(0, 0, 1, 1), Hex(0xDE2910));
            f.Fill(f.StarAt(0.17f, 0.27f, 0.16f), yellow);
            // Only the first entry spells out its type; the braced ones after it are converted to
            // that type.
            for (auto [u, v, rot] : {std::tuple{0.33f, 0.1f, 20.0f}, {0.4f, 0.2f, 45.0f}, {0.4f, 0.36f, 0.0f}, {0.33f, 0.46f, 20.0f}}) {
                f.Fill(f.StarAt(u, v, 0.055f, 5, rot), yellow);
            }
            break;
        case 10: {
            const V2 c0 = f.P(0.5f, 0.5f);
            const float rr = 0.25f * f.H();
            const Shape disc = Circle(c0, rr);
            // Red over blue, the halves swirled into each other.
            f.Fill(disc, Hex(0x0047A0));
            // The red half gains a half-radius circle on one side and loses one on the other,
            // which bends the border into an S. All three pieces turn by the same 30 degrees about
            // the centre, so they stay joined.
            f.Fill(Subtract(Unite(Intersect(disc, Rotate(RoundRect(c0.x - rr, c0.y - rr, c0.x + rr, c0.y, 0), c0, 30)),
                                  Circle(RotateAbout({c0.x + rr / 2, c0.y}, c0, 30), rr / 2)),
                            Circle(RotateAbout({c0.x - rr / 2, c0.y}, c0, 30), rr / 2)),
                   Hex(0xCD2E3A));
            for (int q = 0; q < 4; ++q) {
                // Gives 56, 124, 236 and 304 degrees, which mirror each other in pairs, where
                // plain steps of 90 would not.
                const float deg = 56.0f + q * 90.0f - (q % 2) * 22;
                for (int bar = 0; bar < 3; ++bar) {
                    const float d = (0.36f + bar * 0.07f) * f.H();
                    const V2 m = RotateAbout({c0.x, c0.y - d}, c0, deg);
                    // Each bar turns about its own middle by the angle that placed it, so it lies
                    // square to the line from the centre.
                    f.Fill(Rotate(RoundRect(m.x - 0.1f * f.H(), m.y - 0.022f * f.H(), m.x + 0.1f * f.H(), m.y + 0.022f * f.H(), 0),
                                  m, deg),
                           black);
                }
            }
            break;
        }
        case 11:
            f.Band(0, 1 / 3.0f, Hex(0xFF9933));
            f.Band(2 / 3.0f, 1, Hex(0x138808));
            f.Fill(Ring(f.P(0.5f, 0.5f), 0.13f * f.H(), 0.04f * f.H()), Hex(0x000080));
            for (int i = 0; i < 12; ++i) {
                // The spokes are as long as the ring's radius, 0.13 of the height, so they end in
                // its rim. Twelve turns of 30 degrees close the circle.
                f.Fill(Rotate(Segment(f.P(0.5f, 0.5f), {f.P(0.5f, 0.5f).x, f.P(0.5f, 0.5f).y - 0.13f * f.H()}, 0.012f * f.H()),
                              f.P(0.5f, 0.5f), i * 30.0f),
                       Hex(0x000080));
            }
            break;
        case 12:
            f.Band(1 / 3.0f, 2 / 3.0f, Hex(0x0039A6));
            f.Band(2 / 3.0f, 1, Hex(0xD52B1E));
            break;
        case 13:
            f.Column(0, 1 / 3.0f, Hex(0x006847));
            f.Column(2 / 3.0f, 1, Hex(0xCE1126));
            f.Fill(f.Disc(0.5f, 0.5f, 0.14f), Hex(0x8C5A2B));
            f.Fill(Intersect(Ring(f.P(0.5f, 0.5f), 0.15f * f.H(), 0.05f * f.H()), f.Rect(0, 0.5f, 1, 1)), Hex(0x2E8B57));
            break;
        case 14:
            f.Fill(f.Rect(0, 0, 1, 1), Hex(0x1F3D8C));
            // Has to follow the blue ground, which covers the whole cloth.
            UnionJack(f, 0.5f, 0.5f);
            f.Fill(f.StarAt(0.25f, 0.75f, 0.13f, 7), white);
            for (auto [u, v, r7] : {std::tuple{0.75f, 0.18f, 0.07f}, {0.62f, 0.45f, 0.07f}, {0.88f, 0.4f, 0.07f},
                                    {0.75f, 0.82f, 0.08f}, {0.8f, 0.58f, 0.04f}}) {
                // The radius also picks the shape: only the 0.04 star falls below 0.05 and gets
                // five points.
                f.Fill(f.StarAt(u, v, r7, r7 < 0.05f ? 5 : 7), white);
            }
            break;
        case 15:
            f.Band(0, 0.5f, Hex(0xCE1126));
            break;
        case 16:
            f.Band(0, 1 / 6.0f, Hex(0xA51931));
            f.Band(2 / 6.0f, 4 / 6.0f, Hex(0x2D2A4A));
            f.Band(5 / 6.0f, 1, Hex(0xA51931));
            break;
        case 17:
            f.Fill(f.Rect(0, 0, 1, 1), Hex(0xDA251D));
            f.Fill(f.StarAt(0.5f, 0.52f, 0.3f), Hex(0xFFFF00));
            break;
        case 18:
            f.Fill(f.Rect(0, 0, 1, 1), Hex(0xE30A17));
            // The second disc is smaller and shifted right, so it cuts the first one open on that
            // side and leaves a crescent.
            f.Fill(Subtract(f.Disc(0.4f, 0.5f, 0.25f), f.Disc(0.46f, 0.5f, 0.2f)), white);
            f.Fill(f.StarAt(0.64f, 0.5f, 0.12f, 5, -90), white);
            break;
        case 19:
            f.Band(0, 1 / 3.0f, Hex(0xAE1C28));
            f.Band(2 / 3.0f, 1, Hex(0x21468B));
            break;
        case 20:
            f.Fill(f.Rect(0, 0, 1, 1), Hex(0x006AA7));
            // 0.12 of the width equals 0.18 of the height on a 3:2 cloth, the same thickness as
            // the horizontal bar.
            f.Fill(f.Rect(0.3f, 0, 0.42f, 1), Hex(0xFECC00));
            f.Fill(f.Rect(0, 0.41f, 1, 0.59f), Hex(0xFECC00));
            break;
        case 21:
            f.Band(0.5f, 1, Hex(0xDC143C));
            break;
        case 22:
            f.Band(0, 0.5f, Hex(0x0038A8));
            f.Band(0.5f, 1, Hex(0xCE1126));
            f.Fill(Polygon({f.P(0, 0), f.P(0.45f, 0.5f), f.P(0, 1)}), white);
            f.Fill(f.StarAt(0.15f, 0.5f, 0.14f, 8), Hex(0xFCD116));
            for (auto [u, v] : {std::pair{0.05f, 0.12f}, {0.05f, 0.88f}, {0.36f, 0.5f}}) f.Fill(f.StarAt(u, v, 0.05f), Hex(0xFCD116));
            break;
        case 23:
            f.Band(0, 1 / 3.0f, Hex(0x74ACDF));
            f.Band(2 / 3.0f, 1, Hex(0x74ACDF));
            f.Fill(f.StarAt(0.5f, 0.5f, 0.15f, 12), Hex(0xF6B40E));
            // The star's notches reach in to 0.45 * 0.15 = 0.0675, so a disc of 0.08 covers them
            // and leaves separate rays.
            f.Fill(f.Disc(0.5f, 0.5f, 0.08f), Hex(0xF6B40E));
            break;
        default:
            break;
    }
    // A little gloss across the top so the flags sit with the rest of the art.
    c.Fill(Intersect(f.clip, RoundRect(inner.x0, inner.y0, inner.x1, inner.y0 + (inner.y1 - inner.y0) * 0.45f, 0)),
           WithAlpha(pal::kWhite, 0.12f));
}

}  // namespace atlasgen
