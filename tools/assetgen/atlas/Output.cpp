/*
 * Writes the generator's results to disk: an atlas as a PNG with a JSON list of its sprites, and a
 * contact sheet that shows sprites in a grid for people to look at. Both use WritePng, and every
 * file is first written under a .tmp name and then renamed by ReplaceWith, so a failed write
 * leaves the previous file in place. Such failures surface as std::runtime_error. With
 * ATLAS_HAVE_ZLIB set, stb's PNG writer is handed zlib through a macro that must be defined before
 * its implementation is included.
 */
#include "tools/assetgen/atlas/Output.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#ifdef ATLAS_HAVE_ZLIB
#include <zlib.h>

#include <cstdlib>

// zlib deflates the PNG data several times faster than stb's own encoder. The
// level is per thread (the writers run side by side): see WritePng.
static thread_local int gDeflateLevel = 9;
// Stands in for stb's compressor. stb releases the returned buffer with free by default, so it has
// to come from malloc, and a null result makes stbi_write_png fail. The quality argument is
// ignored in favour of gDeflateLevel.
static unsigned char* AtlasDeflate(unsigned char* data, int len, int* outLen, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(len));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(len), gDeflateLevel) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLen = static_cast<int>(size);
    return out;
}
#define STBIW_ZLIB_COMPRESS AtlasDeflate
#endif

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace atlasgen {

namespace fs = std::filesystem;

namespace {

// Takes an error code instead of letting rename throw, so that the temporary file can be removed
// before the exception leaves.
void ReplaceWith(const fs::path& tmp, const fs::path& path) {
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

// Expects w * h * 4 bytes of RGBA, rows from the top without padding.
void WritePng(const fs::path& path, int w, int h, const std::vector<uint8_t>& rgba, bool best) {
    // What ships (the atlases, the icon) gets the smallest lossless file: the
    // best filter for each row and zlib's best level. The contact sheet, only
    // ever looked at, is written quickly.
#ifdef ATLAS_HAVE_ZLIB
    gDeflateLevel = best ? 9 : 6;
#else
    stbi_write_png_compression_level = best ? 9 : 6;
#endif
    stbi_write_force_png_filter = 2;  // "up": packs the flat art best (every writer sets the same)
    const fs::path tmp = path.string() + ".tmp";
    if (!stbi_write_png(tmp.string().c_str(), w, h, 4, rgba.data(), w * 4)) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot write " + path.string());
    }
    ReplaceWith(tmp, path);
}

void WriteAtlas(const fs::path& dir, const AtlasImage& atlas) {
    WritePng(dir / (atlas.name + ".png"), atlas.width, atlas.height, atlas.rgba, /*best=*/true);

    // One sprite per line: small, and a diff of two runs reads sprite by sprite.
    std::string text = "{\"image\": " + nlohmann::json(atlas.name + ".png").dump() + ", \"width\": " +
                       std::to_string(atlas.width) + ", \"height\": " + std::to_string(atlas.height) + ", \"sprites\": [";
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const auto& s = atlas.sprites[i];
        // ordered_json keeps the keys in this order, where plain json would sort them. The border
        // runs left, bottom, right, top, as the contact sheet reads it.
        nlohmann::ordered_json entry{{"name", s.name}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h},
                                     {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}};
        text += (i ? ",\n  " : "\n  ") + entry.dump();
    }
    text += "\n]}\n";
    const fs::path path = dir / (atlas.name + ".json");
    const fs::path tmp = path.string() + ".tmp";
    {
        // The block closes the stream before the rename. Binary mode keeps the line ends the same
        // on each platform.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + path.string());
    }
    ReplaceWith(tmp, path);
}

namespace {

constexpr int kCell = 150;      // cell width and picture area height
constexpr int kLabel = 18;      // label strip under the picture
constexpr int kColumns = 12;
constexpr int kPageRows = 6;

struct Sheet {
    int w, h;
    std::vector<uint8_t> px;
    // Blends c over the pixel with weight a times c's own alpha and leaves it opaque. Points
    // outside the sheet are ignored, so callers need no clipping. A red of 230 at 0.6 over 236
    // gives 230 * 0.6 + 236 * 0.4 = 232.4, stored as 232.
    void Set(int x, int y, const uint8_t* c, float a = 1) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* d = &px[(static_cast<size_t>(y) * w + x) * 4];
        const float k = a * c[3] / 255.0f;
        for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(std::lround(c[i] * k + d[i] * (1 - k)));
        d[3] = 255;
    }
};

}  // namespace

void WriteContactSheet(const fs::path& path, const std::vector<SheetEntry>& entries, const Font& font,
                       const fs::path& pageDir) {
    // Rounds up: 13 entries give 24 / 12 = 2 rows. No entries give 0, which the sheet size below
    // raises to 1 so that the PNG has a height.
    const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
    const int rowH = kCell + kLabel;
    Sheet sheet{kColumns * kCell, std::max(1, rows) * rowH, {}};
    sheet.px.assign(static_cast<size_t>(sheet.w) * sheet.h * 4, 255);

    for (size_t i = 0; i < entries.size(); ++i) {
        const DrawnSprite& s = *entries[i].sprite;
        const int cx = static_cast<int>(i % kColumns) * kCell, cy = static_cast<int>(i / kColumns) * rowH;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const bool dark = ((x / 10) + (y / 10)) % 2 == 1;
                const uint8_t c[4] = {static_cast<uint8_t>(dark ? 200 : 236), static_cast<uint8_t>(dark ? 200 : 236),
                                      static_cast<uint8_t>(dark ? 200 : 236), 255};
                sheet.Set(cx + x, cy + y, c);
            }
        }
        // Scaled down to fit the cell (never up), by averaging the source pixels a cell pixel covers.
        const float scale = std::min(1.0f, (kCell - 8.0f) / std::max(s.w, s.h));
        const int dw = std::max(1, static_cast<int>(s.w * scale)), dh = std::max(1, static_cast<int>(s.h * scale));
        const int ox = cx + (kCell - dw) / 2, oy = cy + (kCell - dh) / 2;
        for (int y = 0; y < dh; ++y) {
            // Source rows for this cell row: with 284 rows shown in 142, row 5 reads 10 and 11.
            // The + 1 keeps the range from being empty.
            const int sy0 = y * s.h / dh, sy1 = std::max(sy0 + 1, (y + 1) * s.h / dh);
            for (int x = 0; x < dw; ++x) {
                const int sx0 = x * s.w / dw, sx1 = std::max(sx0 + 1, (x + 1) * s.w / dw);
                float acc[4] = {0, 0, 0, 0};
                for (int sy = sy0; sy < sy1; ++sy) {
                    for (int sx = sx0; sx < sx1; ++sx) {
                        const uint8_t* p = &s.rgba[(static_cast<size_t>(sy) * s.w + sx) * 4];
                        // Colours are weighted by alpha so that clear pixels do not tint the
                        // edges.
                        const float a = p[3] / 255.0f;
                        for (int k = 0; k < 3; ++k) acc[k] += p[k] * a;
                        acc[3] += a;
                    }
                }
                const float n = static_cast<float>((sy1 - sy0) * (sx1 - sx0));
                // Fully clear areas leave the checkerboard showing, and the division below never
                // sees a zero sum.
                if (acc[3] <= 0) continue;
                // Colour is divided by the alpha sum, alpha by the pixel count: one opaque pixel
                // among four clear or opaque ones, the rest clear, keeps its colour at alpha 63.
                const uint8_t c[4] = {static_cast<uint8_t>(acc[0] / acc[3]), static_cast<uint8_t>(acc[1] / acc[3]),
                                      static_cast<uint8_t>(acc[2] / acc[3]), static_cast<uint8_t>(255 * acc[3] / n)};
                sheet.Set(ox + x, oy + y, c);
            }
        }
        // Nine-slice borders as thin red lines, so a wrong inset shows at a glance.
        const auto& b = s.border;
        if (b[0] || b[1] || b[2] || b[3]) {
            const uint8_t red[4] = {230, 40, 60, 255};
            auto vline = [&](int x) {
                for (int y = 0; y < dh; ++y) sheet.Set(ox + x, oy + y, red, 0.6f);
            };
            auto hline = [&](int y) {
                for (int x = 0; x < dw; ++x) sheet.Set(ox + x, oy + y, red, 0.6f);
            };
            vline(static_cast<int>(b[0] * scale));
            vline(dw - 1 - static_cast<int>(b[2] * scale));
            hline(static_cast<int>(b[3] * scale));
            hline(dh - 1 - static_cast<int>(b[1] * scale));
        }
        // The name, shrunk until it fits the cell.
        float size = 13;
        Font::Bitmap label = font.Label(s.name, size);
        while (label.w > kCell - 4 && size > 7) label = font.Label(s.name, size -= 1);
        const int lx = cx + std::max(2, (kCell - label.w) / 2), ly = cy + kCell + (kLabel - label.h) / 2;
        for (int y = 0; y < label.h; ++y) {
            // At size 7 a long name may still be too wide, so it is cut: 2 + 148 pixels end
            // exactly at the cell's edge.
            for (int x = 0; x < std::min(label.w, kCell - 2); ++x) {
                const uint8_t c[4] = {30, 34, 52, label.px[static_cast<size_t>(y) * label.w + x]};
                sheet.Set(lx + x, ly + y, c);
            }
        }
    }
    WritePng(path, sheet.w, sheet.h, sheet.px, /*best=*/false);

    if (pageDir.empty()) return;
    fs::create_directories(pageDir);
    const int pageH = kPageRows * rowH;
    // Pages hold whole rows of cells, so none is split; 7 rows give one page of 6 and a last page
    // of 1.
    for (int page = 0; page * pageH < sheet.h; ++page) {
        const int h = std::min(pageH, sheet.h - page * pageH);
        std::vector<uint8_t> px(sheet.px.begin() + static_cast<long>(page) * pageH * sheet.w * 4,
                                sheet.px.begin() + (static_cast<long>(page) * pageH + h) * sheet.w * 4);
        WritePng(pageDir / ("contact_sheet_" + std::to_string(page) + ".png"), sheet.w, h, px, /*best=*/false);
    }
}

}  // namespace atlasgen
