/*
 * Converts drawings from design units to pixels and paints them in layers, ink first, then fill,
 * shade and highlights. Pen's methods scale positions and lengths and hand over to the shape
 * builders, leaving angles and point counts alone. The painting helpers work in pixels, so unit
 * lengths must go through L before they get here. Later fills cover earlier ones, so the order
 * inside each helper makes the look.
 */
#include "tools/assetgen/atlas/Style.h"

#include <algorithm>

namespace atlasgen {

// The smaller scale wins, so the whole drawing fits, and the spare room is split evenly: 100 by
// 100 units on a 200 by 100 canvas give k = 1 and an offset of (50, 0).
Pen Pen::Fit(const Canvas& c, float unitsW, float unitsH) {
    const float k = std::min(c.Width() / unitsW, c.Height() / unitsH);
    return {(c.Width() - unitsW * k) / 2, (c.Height() - unitsH * k) / 2, k};
}

Shape Pen::Circle(float x, float y, float r) const { return atlasgen::Circle(P(x, y), L(r)); }
Shape Pen::Ellipse(float x, float y, float rx, float ry) const { return atlasgen::Ellipse(P(x, y), L(rx), L(ry)); }
Shape Pen::Rect(float x0, float y0, float x1, float y1, float r) const {
    const V2 a = P(x0, y0), b = P(x1, y1);
    return RoundRect(a.x, a.y, b.x, b.y, L(r));
}
Shape Pen::Seg(float x0, float y0, float x1, float y1, float r) const { return Segment(P(x0, y0), P(x1, y1), L(r)); }
Shape Pen::Line(const std::vector<V2>& unitPts, float r) const {
    std::vector<V2> pts;
    for (V2 u : unitPts) pts.push_back(P(u.x, u.y));
    return Polyline(pts, L(r));
}
Shape Pen::Poly(const std::vector<V2>& unitPts) const {
    std::vector<V2> pts;
    for (V2 u : unitPts) pts.push_back(P(u.x, u.y));
    return Polygon(std::move(pts));
}
Shape Pen::Star(float x, float y, float rOut, float rIn, int points, float rot) const {
    return atlasgen::Star(P(x, y), L(rOut), L(rIn), points, rot);
}
Shape Pen::Ring(float x, float y, float r, float t) const { return atlasgen::Ring(P(x, y), L(r), L(t)); }
Shape Pen::Pie(float x, float y, float r, float from, float to) const { return atlasgen::Pie(P(x, y), L(r), from, to); }
Shape Pen::Text(const Font& f, const std::string& s, float x, float y, float cap, float maxW, float reach) const {
    return f.Text(s, P(x, y), L(cap), L(maxW), L(reach));
}

void Outlined(Canvas& c, const Shape& s, Rgba fill, float line, Rgba ink) {
    // The ink fills the whole grown shape, not just a band, so it shows through a half-clear fill.
    if (line > 0) c.Fill(Grow(s, line), ink);
    c.Fill(s, fill);
}

void Shaded(Canvas& c, const Shape& s, Rgba fill, float depth) {
    c.Fill(s, fill);
    if (depth <= 0) return;
    // Taking away a copy moved up leaves a dark strip along the bottom edges; the next line does
    // the reverse for a light strip at the top, held a little off the edge.
    c.Fill(Subtract(s, Translate(s, {0, -depth})), Shade(fill, 0.22f));
    c.Fill(Intersect(Subtract(s, Translate(s, {0, depth * 0.7f})), Grow(s, -depth * 0.25f)), WithAlpha(pal::kWhite, 0.45f));
}

void Sticker(Canvas& c, const Shape& s, Rgba fill, float line, Rgba ink) {
    if (line > 0) c.Fill(Grow(s, line), ink);
    const float h = s.bounds.y1 - s.bounds.y0;
    // The shading depth follows the height: 50 pixels give 4.5, and from about 89 upwards it stays
    // at 8.
    Shaded(c, s, fill, std::clamp(h * 0.09f, 1.5f, 8.0f));
}

// The lip comes off the bottom only: for y from 0 to 100, a line of 4 and a lip of 6, the face
// runs from 4 to 90.
Box ButtonFace(Box b, const ButtonStyle& s) { return {b.x0 + s.line, b.y0 + s.line, b.x1 - s.line, b.y1 - s.line - s.lip}; }

void ButtonBody(Canvas& c, Box b, const ButtonStyle& s) {
    const float r = s.radius;
    // A see-through button needs equally see-through ink, or the solid layer beneath would show.
    c.Fill(RoundRect(b.x0, b.y0, b.x1, b.y1, r), s.colour.a < 1 ? WithAlpha(pal::kInk, s.colour.a) : pal::kInk);
    // The face covers all of this darker layer but its bottom, which stays visible as the lip.
    c.Fill(RoundRect(b.x0 + s.line, b.y0 + s.line, b.x1 - s.line, b.y1 - s.line, r - s.line), Shade(s.colour, 0.28f));
    const Box f = ButtonFace(b, s);
    const Shape face = RoundRect(f.x0, f.y0, f.x1, f.y1, r - s.line);
    c.Fill(face, VerticalGradient(Tint(s.colour, 0.18f), s.colour, f.y0, f.y1));
    // Gloss on the upper half, kept inside the rim.
    const float gh = (f.y1 - f.y0) * 0.42f;
    const float inset = std::max(3.0f, s.line);
    c.Fill(Intersect(Grow(face, -inset), RoundRect(f.x0, f.y0, f.x1, f.y0 + inset + gh, r)), WithAlpha(pal::kWhite, 0.22f));
    c.Fill(InnerRim(face, std::max(2.0f, s.line * 0.6f)), WithAlpha(pal::kWhite, 0.75f));
}

void Caption(Canvas& c, const Font& f, const std::string& text, V2 centre, float cap, float maxW, Rgba fill, Rgba ink) {
    const float line = std::max(2.0f, cap * 0.16f);
    // The reach must exceed `line`, since Grow reads the text's distances that far outside the
    // letters.
    const Shape t = f.Text(text, centre, cap, maxW, line + 4);
    // The shadow is as fat as the outline and painted first, so only its lower part shows.
    c.Fill(Translate(Grow(t, line), {0, line * 0.7f}), WithAlpha(ink, 0.55f));
    c.Fill(Grow(t, line), ink);
    c.Fill(t, fill);
}

}  // namespace atlasgen
