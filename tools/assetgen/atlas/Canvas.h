// An RGBA picture to paint shapes on. Colours are straight alpha in and out; the
// pixels are kept premultiplied while painting so that layering is plain "over".
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/assetgen/atlas/Shape.h"

namespace atlasgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB
Rgba Hex(uint32_t rgb, float alpha = 1.0f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float k);    // towards black by k (0..1)
Rgba Tint(Rgba c, float k);     // towards white by k (0..1)
Rgba WithAlpha(Rgba c, float a);

using Paint = std::function<Rgba(V2)>;
// Vertical gradient from `top` at y0 to `bottom` at y1.
Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1);
Paint RadialGradient(Rgba inner, Rgba outer, V2 c, float r);

class Canvas {
public:
    Canvas(int w, int h);

    int Width() const { return w_; }
    int Height() const { return h_; }

    void Fill(const Shape& s, Rgba c);
    void Fill(const Shape& s, const Paint& paint);
    // Edge fades over `soft` pixels on both sides: glows and drop shadows.
    void FillSoft(const Shape& s, Rgba c, float soft);
    // Makes what lies under the shape transparent again (holes, cut-outs).
    void Erase(const Shape& s);
    // Paints another canvas over this one, its top-left at (x, y).
    void Blit(const Canvas& src, int x, int y);

    // Premultiplied RGBA of one pixel, for the packer and the writers.
    const float* Pixel(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }
    // 8-bit straight alpha. Fully transparent pixels take the colour of their
    // visible neighbours, so bilinear filtering does not pull a dark fringe in.
    std::vector<uint8_t> ToRgba8() const;

private:
    template <typename Cover, typename Colour>
    void Paint_(const Box& b, Cover cover, Colour colour);

    int w_, h_;
    std::vector<float> px_;
};

}  // namespace atlasgen
