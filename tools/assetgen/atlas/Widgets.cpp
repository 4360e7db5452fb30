/*
 * Paints interface pieces as stacks of fills laid back to front: ink silhouette, darker underside,
 * lighter face, then translucent white highlights, so the order of the calls decides what stays
 * visible. Geometry comes from the canvas size, except in SignBadge, which works in Pen units.
 * Buttons pass one style to both ButtonBody and ButtonFace so that captions and glyphs land on the
 * face that was really drawn. Glyphs get a Pen for a square region spanning 100 units, whatever
 * its pixel size. No state is kept between calls.
 */
#include "tools/assetgen/atlas/Widgets.h"

#include <algorithm>

#include "tools/assetgen/atlas/Art.h"

namespace atlasgen {

namespace {
Box Full(const Canvas& c) { return {0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())}; }
}  // namespace

// Outline 5 and lip 10 are fixed pixels and do not scale with the canvas.
void DrawButtonBody(Canvas& c, Rgba colour, float radius) {
    ButtonBody(c, Full(c), {colour, radius, 5, 10});
}

void DrawCaptionButton(Canvas& c, const Font& f, Rgba colour, const std::string& caption, const Glyph& glyph) {
    // Radius and lip follow the height within limits: a canvas 100 high gets radius 30 and lip 9,
    // one 160 high gets radius 34 and lip 14.4.
    const ButtonStyle style{colour, std::min(34.0f, c.Height() * 0.3f), 5, std::max(7.0f, c.Height() * 0.09f)};
    ButtonBody(c, Full(c), style);
    const Box face = ButtonFace(Full(c), style);
    const float fh = face.y1 - face.y0, fw = face.x1 - face.x0;
    const float cy = (face.y0 + face.y1) / 2;
    const float cap = fh * 0.42f;
    // Without a caption the glyph is required, because calling an empty std::function throws
    // std::bad_function_call.
    if (caption.empty()) {
        const float size = fh * 0.86f;
        glyph(c, Pen::Region((face.x0 + face.x1 - size) / 2, cy - size / 2, size));
        return;
    }
    float textLeft = face.x0 + fh * 0.3f;
    if (glyph) {
        const float size = fh * 0.78f;
        // The caption gives way, not the glyph. On a face 300 by 100 the glyph takes 78 and the
        // text at most 162; with the gap of 8 that makes 248, leaving 26 free on either side.
        const float tw = std::min(f.Measure(caption, cap), fw - size - fh * 0.6f);
        const float total = size + fh * 0.08f + tw;
        const float x = face.x0 + (fw - total) / 2;
        glyph(c, Pen::Region(x, cy - size / 2, size));
        textLeft = x + size + fh * 0.08f;
        Caption(c, f, caption, {textLeft + tw / 2, cy}, cap, tw);
        return;
    }
    Caption(c, f, caption, {(face.x0 + face.x1) / 2, cy}, cap, fw - fh * 0.5f);
}

void DrawRoundButton(Canvas& c, Rgba colour, const Glyph& glyph) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float lip = h * 0.08f, line = std::max(4.0f, h * 0.045f);
    // The lip is taken off the height first, so the lowered disc still fits. At 100 by 100 the lip
    // is 8 and r is 46, and the lower disc ends at 46 + 8 + 46 = 100.
    const float r = std::min(w, h - lip) / 2;
    const V2 centre{w / 2, r};
    c.Fill(Circle({centre.x, centre.y + lip}, r), pal::kInk);
    c.Fill(Circle(centre, r), pal::kInk);
    // Must follow both ink discs and precede the face: the face then covers all of it but the
    // crescent that reads as the button's thickness.
    c.Fill(Circle({centre.x, centre.y + lip}, r - line), Shade(colour, 0.28f));
    const Shape face = Circle(centre, r - line);
    c.Fill(face, VerticalGradient(Tint(colour, 0.2f), colour, centre.y - r, centre.y + r));
    c.Fill(Intersect(Grow(face, -line), Ellipse({centre.x, centre.y - r * 0.42f}, r * 0.62f, r * 0.36f)),
           WithAlpha(pal::kWhite, 0.22f));
    c.Fill(InnerRim(face, std::max(2.0f, line * 0.6f)), WithAlpha(pal::kWhite, 0.75f));
    // Half the diagonal of this square is about 0.88 of the face radius, so even a glyph's corners
    // stay on the face.
    const float size = (r - line) * 1.25f;
    glyph(c, Pen::Region(centre.x - size / 2, centre.y - size / 2, size));
}

void DrawToggle(Canvas& c, const Font& f, bool on) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float lip = 6, line = 5;
    const Rgba colour = on ? pal::kGreen : pal::kGrey;
    const float r = (h - lip) / 2;
    c.Fill(RoundRect(0, 0, w, h, r), pal::kInk);
    c.Fill(RoundRect(line, line, w - line, h - line, r - line), Shade(colour, 0.3f));
    const Shape face = RoundRect(line, line, w - line, h - line - lip, r - line);
    c.Fill(face, VerticalGradient(Shade(colour, 0.12f), colour, line, h - lip));
    // The knob keeps 3 pixels clear of the face edge. On a 160 by 66 canvas r is 30 and kr is 22,
    // which puts the knob at x 130 when on and 30 when off.
    const float kr = r - line - 3;
    const V2 knob{on ? w - line - 3 - kr : line + 3 + kr, line + (h - lip - 2 * line) / 2};
    // Centres the word in the space the knob leaves free: 56.5 when on and 103.5 when off, for the
    // same 160 by 66 canvas.
    const float textX = on ? (line + knob.x - kr) / 2 : (knob.x + kr + w - line) / 2;
    Caption(c, f, on ? "ON" : "OFF", {textX, knob.y}, (h - lip) * 0.34f, w * 0.34f);
    c.Fill(Circle({knob.x, knob.y + 3}, kr + 3), pal::kInk);
    Outlined(c, Circle(knob, kr), pal::kWhite, 3);
    // Subtracting a copy moved up by a quarter radius leaves a crescent along the knob's bottom.
    c.Fill(Subtract(Circle(knob, kr), Translate(Circle(knob, kr), {0, -kr * 0.25f})), Shade(pal::kWhite, 0.12f));
}

void DrawPanel(Canvas& c, Rgba fill, Rgba rim, float radius, float line, float shade) {
    const Box b = Full(c);
    c.Fill(RoundRect(b.x0, b.y0, b.x1, b.y1, radius), rim);
    const Shape inner = RoundRect(b.x0 + line, b.y0 + line, b.x1 - line, b.y1 - line, radius - line);
    // A translucent fill gets a single coat, as a darker layer below a second coat would show
    // through it. An opaque one is laid dark first, and the lighter coat stops `shade` pixels
    // short of the bottom.
    c.Fill(inner, fill.a < 1 ? fill : Shade(fill, 0.1f));
    if (fill.a >= 1) {
        c.Fill(RoundRect(b.x0 + line, b.y0 + line, b.x1 - line, b.y1 - line - shade, radius - line), fill);
    }
}

void DrawFrame(Canvas& c, Rgba colour, float radius, float band) {
    const Box b = Full(c);
    const Shape outer = RoundRect(b.x0, b.y0, b.x1, b.y1, radius);
    const float line = 4;
    c.Fill(InnerRim(outer, band), pal::kInk);
    // The colour sits between two ink lines: with a band of 20, ink covers 0 to 4, colour 4 to 16
    // and ink 16 to 20. The band must be wider than 8 for any colour to remain.
    c.Fill(InnerRim(Grow(outer, -line), band - 2 * line), colour);
    c.Fill(InnerRim(Grow(outer, -line), 3), WithAlpha(pal::kWhite, 0.7f));
}

void DrawBarFrame(Canvas& c) {
    const Box b = Full(c);
    const float r = (b.y1 - b.y0) / 2;
    c.Fill(RoundRect(b.x0, b.y0, b.x1, b.y1, r), pal::kInk);
    const Shape groove = RoundRect(b.x0 + 5, b.y0 + 5, b.x1 - 5, b.y1 - 5, r - 5);
    c.Fill(groove, Hex(0x464D6B));
    // The copy is moved down, so the dark crescent lies along the top and the groove looks sunken.
    c.Fill(Subtract(groove, Translate(groove, {0, 4})), Shade(Hex(0x464D6B), 0.35f));
}

void DrawBarFill(Canvas& c, Rgba colour) {
    const Box b = Full(c);
    const float r = (b.y1 - b.y0) / 2;
    const Shape bar = RoundRect(b.x0, b.y0, b.x1, b.y1, r);
    c.Fill(bar, colour);
    c.Fill(Subtract(bar, Translate(bar, {0, -(b.y1 - b.y0) * 0.25f})), Shade(colour, 0.18f));
    // The gloss is a fifth of the bar's height with a radius of half that, so its ends are round:
    // at height 40 it spans 7.2 to 15.2 with radius 4.
    c.Fill(RoundRect(b.x0 + r * 0.6f, b.y0 + (b.y1 - b.y0) * 0.18f, b.x1 - r * 0.6f, b.y0 + (b.y1 - b.y0) * 0.38f,
                     (b.y1 - b.y0) * 0.1f),
           WithAlpha(pal::kWhite, 0.55f));
}

void DrawTab(Canvas& c, bool on) {
    const Box b = Full(c);
    const Rgba colour = on ? pal::kWhite : Hex(0x8FA3C7);
    const float r = 26, line = 5;
    // The rounded box runs r past the bottom and is cut at the canvas edge, which leaves the lower
    // corners square. The inner shape does the same, so no ink line closes the tab at the bottom.
    const Shape outer = Intersect(RoundRect(b.x0, b.y0, b.x1, b.y1 + r, r), RoundRect(b.x0, b.y0, b.x1, b.y1, 0));
    c.Fill(outer, pal::kInk);
    const Shape inner = Intersect(RoundRect(b.x0 + line, b.y0 + line, b.x1 - line, b.y1 + r, r - line),
                                  RoundRect(b.x0, b.y0, b.x1, b.y1, 0));
    c.Fill(inner, VerticalGradient(colour, Shade(colour, on ? 0.04f : 0.12f), b.y0, b.y1));
    c.Fill(Intersect(InnerRim(Grow(RoundRect(b.x0 + line, b.y0 + line, b.x1 - line, b.y1 + r, r - line), 0), 3),
                     RoundRect(b.x0, b.y0, b.x1, b.y1 - 2, 0)),
           WithAlpha(pal::kWhite, on ? 0.0f : 0.5f));
}

void DrawTag(Canvas& c, const Font& f, Rgba colour, const std::string& word, const Glyph& glyph) {
    const Box b = Full(c);
    const float h = b.y1 - b.y0, w = b.x1 - b.x0;
    const Shape tag = RoundRect(b.x0 + 3, b.y0 + 3, b.x1 - 3, b.y1 - 3, h * 0.3f);
    // The tag is inset by the same 3 pixels it grows here, so the outline ends exactly at the
    // canvas edge.
    c.Fill(Grow(tag, 3), pal::kInk);
    Shaded(c, tag, colour, h * 0.1f);
    // A word wins over a glyph when both are given; with neither, the ribbon stays blank.
    if (!word.empty()) {
        Caption(c, f, word, {w / 2, h / 2 - h * 0.03f}, h * 0.36f, w - h * 0.5f);
    } else if (glyph) {
        const float size = h * 0.8f;
        glyph(c, Pen::Region((w - size) / 2, (h - size) / 2, size));
    }
}

void DrawBanner(Canvas& c, const Font& f, Rgba colour, const std::string& word, const Glyph& glyph) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const float line = 6;
    const Rgba back = Shade(colour, 0.3f);
    // Tails behind the band, folded at the ends.
    for (float s : {-1.0f, 1.0f}) {
        // x0 is the outer end and x1 the end hidden under the band. At width 500 the left tail
        // runs from 6 to 100 with its notch at 36, while the band starts at 50 and covers the
        // rest.
        const float x0 = s < 0 ? 0 : w, x1 = s < 0 ? w * 0.2f : w * 0.8f;
        std::vector<V2> tail{{x0 + s * -line, h * 0.34f}, {x1, h * 0.34f}, {x1, h * 0.94f - line},
                             {x0 + s * -line, h * 0.94f - line}, {x0 + s * -(line + w * 0.06f), h * 0.64f}};
        Outlined(c, Polygon(tail), back, line);
    }
    const Shape band = RoundRect(w * 0.1f, h * 0.08f, w * 0.9f, h * 0.8f, h * 0.12f);
    c.Fill(Grow(band, line), pal::kInk);
    Shaded(c, band, colour, h * 0.07f);
    c.Fill(InnerRim(band, 3), WithAlpha(pal::kWhite, 0.6f));
    const float cy = h * 0.44f;
    if (!word.empty()) {
        Caption(c, f, word, {w / 2, cy}, h * 0.34f, w * 0.7f);
    } else if (glyph) {
        const float size = h * 0.62f;
        glyph(c, Pen::Region(w / 2 - size / 2, cy - size / 2, size));
    }
}

void SignBadge(Canvas& c, const Pen& p, Rgba colour) {
    // The pointer's upper corners lie inside the disc: at y 76 the disc is about 20 units wide to
    // either side and the pointer only 12, so the union shows no step.
    const Shape badge = Unite(p.Circle(50, 44, 38), Grow(p.Poly({{38, 76}, {62, 76}, {50, 94}}), p.L(2)));
    Sticker(c, badge, colour, p.L(5));
    c.Fill(InnerRim(p.Circle(50, 44, 38), p.L(3)), WithAlpha(pal::kWhite, 0.7f));
}

}  // namespace atlasgen
