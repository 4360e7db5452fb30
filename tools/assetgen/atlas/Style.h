// The house look of the interface art: bright flat colours, a thick dark outline,
// a soft shade along the bottom and a white rim on top. Everything here draws in
// "design units" through a Pen, so one drawing serves an icon of any size and
// can be dropped onto a button face.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/atlas/Canvas.h"
#include "tools/assetgen/atlas/Font.h"
#include "tools/assetgen/atlas/Shape.h"

namespace atlasgen {

namespace pal {
inline const Rgba kInk = Hex(0x2A2F4A);
inline const Rgba kWhite = Hex(0xFFFFFF);
inline const Rgba kGreen = Hex(0x46D16A);
inline const Rgba kBlue = Hex(0x3DA5FF);
inline const Rgba kSky = Hex(0x7FD8FF);
inline const Rgba kOrange = Hex(0xFF9B2F);
inline const Rgba kRed = Hex(0xFF4F5E);
inline const Rgba kYellow = Hex(0xFFD43B);
inline const Rgba kGold = Hex(0xFFC21A);
inline const Rgba kPurple = Hex(0x9D6BFF);
inline const Rgba kPink = Hex(0xFF77B7);
inline const Rgba kGrey = Hex(0xB9C3D1);
inline const Rgba kDarkGrey = Hex(0x6B7489);
inline const Rgba kBrown = Hex(0xB0703C);
inline const Rgba kSilver = Hex(0xD4DCE6);
inline const Rgba kTeal = Hex(0x2EC4B6);
inline const Rgba kCream = Hex(0xFFF4DC);
}  // namespace pal

// Maps design units to sprite pixels: pixel = origin + unit * k.
struct Pen {
    float ox = 0, oy = 0, k = 1;

    // The largest square of `units` that fits the canvas, centred.
    static Pen Fit(const Canvas& c, float unitsW = 100, float unitsH = 100);
    // A square region of the canvas (in pixels) that spans 100 units.
    static Pen Region(float x, float y, float size) { return {x, y, size / 100.0f}; }

    V2 P(float x, float y) const { return {ox + x * k, oy + y * k}; }
    float L(float v) const { return v * k; }

    Shape Circle(float x, float y, float r) const;
    Shape Ellipse(float x, float y, float rx, float ry) const;
    Shape Rect(float x0, float y0, float x1, float y1, float r = 0) const;
    Shape Seg(float x0, float y0, float x1, float y1, float r) const;
    Shape Line(const std::vector<V2>& unitPts, float r) const;
    Shape Poly(const std::vector<V2>& unitPts) const;
    Shape Star(float x, float y, float rOut, float rIn, int points = 5, float rot = 0) const;
    Shape Ring(float x, float y, float r, float t) const;
    Shape Pie(float x, float y, float r, float from, float to) const;
    Shape Text(const Font& f, const std::string& s, float x, float y, float cap, float maxW = 0, float reach = 8) const;
    Shape Rot(Shape s, float x, float y, float deg) const { return Rotate(std::move(s), P(x, y), deg); }
};

// Outline of `line` pixels around the shape, then the fill.
void Outlined(Canvas& c, const Shape& s, Rgba fill, float line, Rgba ink = pal::kInk);
// The icon look: outline, fill, a darker crescent along the bottom and a light one along the top.
void Sticker(Canvas& c, const Shape& s, Rgba fill, float line, Rgba ink = pal::kInk);
// Fill only, with the same bottom and top crescents (for parts inside an outlined whole).
void Shaded(Canvas& c, const Shape& s, Rgba fill, float depth);

// The push button: outline, a darker lip at the bottom, a lighter face with a
// gloss and a white rim. `lip` is the lip's height in pixels.
struct ButtonStyle {
    Rgba colour = pal::kGreen;
    float radius = 28, line = 5, lip = 10;
};
void ButtonBody(Canvas& c, Box box, const ButtonStyle& s);
// The face of the button (where captions and icons go) for the same box and style.
Box ButtonFace(Box box, const ButtonStyle& s);

// A caption in white with a thick outline and a small drop, as on every button.
void Caption(Canvas& c, const Font& f, const std::string& text, V2 centre, float cap, float maxW, Rgba fill = pal::kWhite,
             Rgba ink = pal::kInk);

}  // namespace atlasgen
