/*
 * Loads one TrueType file through stb_truetype and turns text into widths, distance-field Shapes
 * and small coverage bitmaps. The constructor fills Impl, and the other methods only read it.
 * Text, Measure and Label decode UTF-8 and move the pen by the same advance and kerning sums, so
 * measured and drawn widths agree. Text and Measure set the scale by the height of a capital H and
 * split at newlines; Label scales by the whole ascent-to-descent height and sets a single line.
 */
#include "tools/assetgen/atlas/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace atlasgen {

namespace {

// UTF-8 to code points; a broken sequence becomes U+FFFD rather than stopping.
std::vector<int> Decode(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. Zero marks
        // a byte that cannot start a sequence.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Only one byte is skipped, so decoding picks up again at the next possible start. The
        // length test also keeps the loop below from reading past the end.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
        // 0xE9.
        int cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    // Starts with one empty line, so the result is never empty and Text can subtract 1 from the
    // line count. A trailing newline adds an empty last line.
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

}  // namespace

struct Font::Impl {
    // info keeps pointers into these bytes, so they must stay unmoved and unchanged for as long as
    // the font is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float capUnits = 0;  // height of 'H' in font units
    int ascent = 0, descent = 0, lineGap = 0;

    // The constructor refuses a font whose H has no height, so this never divides by zero. An H of
    // 1400 units and a capHeight of 28 give 0.02 pixels per unit.
    float ScaleForCap(float capHeight) const { return capHeight / capUnits; }

    // Kerning applies between neighbours only, so the last glyph adds just its advance. The pen
    // steps in Text and Label must stay the same as this sum, or centring and bitmap widths go
    // off.
    float LineWidth(const std::vector<int>& cps, float scale) const {
        float w = 0;
        for (size_t i = 0; i < cps.size(); ++i) {
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&info, cps[i], &adv, &lsb);
            w += adv * scale;
            if (i + 1 < cps.size()) w += stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1]) * scale;
        }
        return w;
    }
};

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read font " + path);
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (impl_->data.empty() || offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        throw std::runtime_error("not a TrueType font: " + path);
    }
    int x0, y0, x1, y1;
    if (!stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1) || y1 <= y0) {
        throw std::runtime_error("font has no capital H: " + path);
    }
    impl_->capUnits = static_cast<float>(y1 - y0);
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
}

Font::~Font() = default;

float Font::Measure(const std::string& text, float capHeight) const {
    float w = 0;
    // The widest line counts; empty text measures 0.
    for (const auto& line : Lines(text)) w = std::max(w, impl_->LineWidth(Decode(line), impl_->ScaleForCap(capHeight)));
    return w;
}

Shape Font::Text(const std::string& text, V2 centre, float capHeight, float maxWidth, float reach) const {
    const auto lines = Lines(text);
    float scale = impl_->ScaleForCap(capHeight);
    float widest = Measure(text, capHeight);
    if (maxWidth > 0 && widest > maxWidth) {
        // Width is proportional to scale, so one factor settles everything without measuring
        // again: 200 pixels into 150 gives 0.75, and capitals of 40 become 30.
        scale *= maxWidth / widest;
        capHeight *= maxWidth / widest;
        widest = maxWidth;
    }
    // descent is negative in TrueType metrics, so subtracting it adds the depth below the
    // baseline.
    const float lineStep = (impl_->ascent - impl_->descent + impl_->lineGap) * scale * 0.9f;
    // The distance in pixels that the field covers around each glyph; the default reach of 8 gives
    // 10.
    const int pad = std::max(2, static_cast<int>(std::ceil(reach)) + 2);

    // One distance grid for the whole caption, in sprite pixels.
    const float blockH = capHeight + lineStep * (lines.size() - 1);
    const float gx0 = std::floor(centre.x - widest / 2) - pad - 2;
    // A whole line step is left above and below the capitals for accents and descenders.
    const float gy0 = std::floor(centre.y - blockH / 2 - lineStep) - pad;
    const int gw = static_cast<int>(std::ceil(widest)) + 2 * pad + 4;
    const int gh = static_cast<int>(std::ceil(blockH + 2 * lineStep)) + 2 * pad;
    // Every cell starts at the largest distance, pad, meaning far outside. The grid is shared
    // because the returned Shape's sampler keeps using it after this call, and copies of the
    // sampler should not copy the cells.
    auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(gw) * gh, static_cast<float>(pad));

    // The outline has the value 128, which falls to 0 at pad pixels outside. With pad 10 the scale
    // is 12.8, so a stored 64 reads back as (128 - 64) / 12.8 = 5 pixels outside; inside, the
    // distance is negative.
    const float onedge = 128.0f, distScale = onedge / pad;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto cps = Decode(lines[li]);
        const float lw = impl_->LineWidth(cps, scale);
        float penX = centre.x - lw / 2;
        // The block of capitals is centred, not the full line height: one line of 30 at centre 50
        // has its baseline at 65 and its tops at 35.
        const float baseline = centre.y - blockH / 2 + capHeight + lineStep * li;
        for (size_t i = 0; i < cps.size(); ++i) {
            // Glyphs are rendered at whole-pixel pen positions; the rounding is far below what a caption shows.
            int w = 0, h = 0, xoff = 0, yoff = 0;
            // Returns null for a glyph without an outline, such as a space; the pen still advances
            // below.
            unsigned char* sdf = stbtt_GetCodepointSDF(&impl_->info, scale, cps[i], pad, static_cast<unsigned char>(onedge),
                                                       distScale, &w, &h, &xoff, &yoff);
            const int ox = static_cast<int>(std::lround(penX - gx0)) + xoff;
            const int oy = static_cast<int>(std::lround(baseline - gy0)) + yoff;
            for (int y = 0; y < h && sdf; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int gxp = ox + x, gyp = oy + y;
                    if (gxp < 0 || gyp < 0 || gxp >= gw || gyp >= gh) continue;
                    const float d = (onedge - sdf[y * w + x]) / distScale;
                    float& cell = (*grid)[static_cast<size_t>(gyp) * gw + gxp];
                    // The padded glyph boxes overlap, and the smaller distance is the union of the
                    // letters. Plain assignment would let one glyph's margin erase its neighbour.
                    cell = std::min(cell, d);
                }
            }
            if (sdf) stbtt_FreeSDF(sdf, nullptr);
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&impl_->info, cps[i], &adv, &lsb);
            penX += adv * scale;
            if (i + 1 < cps.size()) penX += stbtt_GetCodepointKernAdvance(&impl_->info, cps[i], cps[i + 1]) * scale;
        }
    }

    const float farValue = static_cast<float>(pad);
    auto sample = [grid, gw, gh, gx0, gy0, farValue](V2 p) {
        // Grid cell (i, j) holds the distance at its centre.
        const float fx = p.x - gx0 - 0.5f, fy = p.y - gy0 - 0.5f;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        // Blending needs the next cell to the right and below, so the outermost half cell already
        // counts as far away.
        if (ix < 0 || iy < 0 || ix + 1 >= gw || iy + 1 >= gh) return farValue;
        const float tx = fx - ix, ty = fy - iy;
        const float* g = grid->data();
        const float a = g[iy * gw + ix], b = g[iy * gw + ix + 1];
        const float c = g[(iy + 1) * gw + ix], d = g[(iy + 1) * gw + ix + 1];
        // Blends the four nearest cells, which keeps edges smooth when sampled between pixel
        // centres.
        return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
    };
    return {sample, {gx0, gy0, gx0 + gw, gy0 + gh}};
}

Font::Bitmap Font::Label(const std::string& text, float pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, pixelHeight);
    const auto cps = Decode(text);
    Bitmap bm;
    // The 2 extra pixels leave one on each side, which is why the pen starts at 1 and the baseline
    // has 1 added.
    bm.w = static_cast<int>(std::ceil(impl_->LineWidth(cps, scale))) + 2;
    bm.h = static_cast<int>(std::ceil((impl_->ascent - impl_->descent) * scale)) + 2;
    bm.px.assign(static_cast<size_t>(bm.w) * bm.h, 0);
    const int baseline = static_cast<int>(std::lround(impl_->ascent * scale)) + 1;
    float penX = 1;
    for (size_t i = 0; i < cps.size(); ++i) {
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&impl_->info, cps[i], scale, scale, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // Blank glyphs have an empty box and nothing to render, but their advance below still
        // counts.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> glyph(static_cast<size_t>(gw) * gh);
            stbtt_MakeCodepointBitmap(&impl_->info, glyph.data(), gw, gh, gw, scale, scale, cps[i]);
            const int ox = static_cast<int>(std::lround(penX)) + x0, oy = baseline + y0;
            for (int y = 0; y < gh; ++y) {
                for (int x = 0; x < gw; ++x) {
                    const int bx = ox + x, by = oy + y;
                    if (bx < 0 || by < 0 || bx >= bm.w || by >= bm.h) continue;
                    auto& cell = bm.px[static_cast<size_t>(by) * bm.w + bx];
                    // Where neighbours overlap, the stronger coverage stays, so a glyph's empty
                    // corner does not wipe the one before it.
                    cell = std::max(cell, glyph[static_cast<size_t>(y) * gw + x]);
                }
            }
        }
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, cps[i], &adv, &lsb);
        penX += adv * scale;
        if (i + 1 < cps.size()) penX += stbtt_GetCodepointKernAdvance(&impl_->info, cps[i], cps[i + 1]) * scale;
    }
    return bm;
}

std::string DefaultFontPath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("CRUSHLINE_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

}  // namespace atlasgen
