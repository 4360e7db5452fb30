/*
 * Paints shapes into a float picture and turns the result into 8-bit pixels. A fill asks the shape
 * for its signed distance at each pixel centre, turns that into coverage and lays the colour over
 * what is there, so the order of calls is the order of layers. The buffer stays premultiplied
 * through filling, erasing and blitting, and ToRgba8 divides the alpha out again at the end.
 * Shapes may reach past the picture, since each operation clips to it.
 */
#include "tools/assetgen/atlas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace atlasgen {

Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// t is not limited here. The gradients below clamp it before they call.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Shade(Rgba c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Rgba Tint(Rgba c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// The span has a floor of 0.001 so that equal ends do not divide by zero. From y0 10 to y1 20, a
// point at 15 gets an even mix, and points beyond either end keep that end's colour.
Paint VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](V2 p) { return Mix(top, bottom, std::clamp((p.y - y0) / std::max(y1 - y0, 1e-3f), 0.0f, 1.0f)); };
}

Paint RadialGradient(Rgba inner, Rgba outer, V2 c, float r) {
    return [=](V2 p) { return Mix(inner, outer, std::clamp(Length(p - c) / std::max(r, 1e-3f), 0.0f, 1.0f)); };
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

// The bounds are widened by a pixel, as coverage reaches half a pixel outside the edge, then
// clipped to the picture. Bounds from 2.3 to 5.7 visit columns 1 to 6. A shape whose bounds are
// too small would be cut off.
template <typename Cover, typename Colour>
void Canvas::Paint_(const Box& b, Cover cover, Colour colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
    const int x1 = std::min(w_, static_cast<int>(std::ceil(b.x1)) + 1);
    const int y1 = std::min(h_, static_cast<int>(std::ceil(b.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const V2 p{x + 0.5f, y + 0.5f};
            const float k = cover(p);
            if (k <= 0.0f) continue;
            const Rgba c = colour(p);
            const float a = std::clamp(c.a * k, 0.0f, 1.0f);
            float* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

// The distance is negative inside. Coverage is 1 from half a pixel inside, 0.5 on the edge and 0
// from half a pixel outside, so edges on whole pixels come out sharp.
void Canvas::Fill(const Shape& s, Rgba c) {
    Paint_(s.bounds, [&](V2 p) { return std::clamp(0.5f - s.d(p), 0.0f, 1.0f); }, [c](V2) { return c; });
}

void Canvas::Fill(const Shape& s, const Paint& paint) {
    Paint_(s.bounds, [&](V2 p) { return std::clamp(0.5f - s.d(p), 0.0f, 1.0f); }, paint);
}

// The bounds grow by the same amount as the fade, or the outer half would be cut off. The curve is
// a smoothstep with 0.5 on the edge itself.
void Canvas::FillSoft(const Shape& s, Rgba c, float soft) {
    soft = std::max(soft, 0.5f);
    Paint_(s.bounds.Grown(soft),
           [&](V2 p) {
               const float t = std::clamp((soft - s.d(p)) / (2 * soft), 0.0f, 1.0f);
               return t * t * (3 - 2 * t);
           },
           [c](V2) { return c; });
}

void Canvas::Erase(const Shape& s) {
    const Box& b = s.bounds;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y0)) - 1);
    const int x1 = std::min(w_, static_cast<int>(std::ceil(b.x1)) + 1);
    const int y1 = std::min(h_, static_cast<int>(std::ceil(b.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float k = std::clamp(0.5f - s.d({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            if (k <= 0.0f) continue;
            float* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
            // Colour is scaled along with alpha, which keeps the pixel validly premultiplied.
            for (int i = 0; i < 4; ++i) d[i] *= (1 - k);
        }
    }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.h_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= h_) continue;
        for (int sx = 0; sx < src.w_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= w_) continue;
            const float* s = src.Pixel(sx, sy);
            float* d = &px_[(static_cast<size_t>(dy) * w_ + dx) * 4];
            for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * (1 - s[3]);
        }
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    const size_t n = static_cast<size_t>(w_) * h_;
    std::vector<uint8_t> out(n * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<uint8_t> known(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float* p = &px_[i * 4];
        const uint8_t a = byte(p[3]);
        out[i * 4 + 3] = a;
        if (a == 0) continue;
        known[i] = 1;
        // A rounded alpha above zero means that p[3] is above zero too, so this division is
        // defined.
        for (int c = 0; c < 3; ++c) out[i * 4 + c] = byte(p[c] / p[3]);
    }
    // A few rounds of spreading the visible colour into the clear pixels next to it:
    // far enough for the filter's reach at the sizes the interface draws sprites at.
    for (int round = 0; round < 4; ++round) {
        // New pixels are marked in a copy, so each round spreads by exactly one pixel. Marking
        // them in place would let colour run along the scan direction within a single round.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const size_t i = static_cast<size_t>(y) * w_ + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const size_t j = static_cast<size_t>(ny) * w_ + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += out[j * 4 + c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c) out[i * 4 + c] = static_cast<uint8_t>(sum[c] / count);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
    return out;
}

}  // namespace atlasgen
