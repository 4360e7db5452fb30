#include "tools/assetgen/atlas/Packer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace atlasgen {

namespace {

struct Size {
    int w, h;
};

// Candidate atlas sizes, smallest area first; at equal area the wider one, which
// keeps the PNG rows long.
std::vector<Size> Candidates() {
    std::vector<Size> out;
    for (int w = 64; w <= kMaxAtlasSide; w *= 2) {
        for (int h = 64; h <= kMaxAtlasSide; h *= 2) {
            if (w >= h && w <= h * 2) out.push_back({w, h});
            if (h > w && h <= w * 2) out.push_back({w, h});
        }
    }
    std::sort(out.begin(), out.end(), [](Size a, Size b) {
        const long long aa = 1LL * a.w * a.h, ab = 1LL * b.w * b.h;
        return aa != ab ? aa < ab : a.w > b.w;
    });
    return out;
}

bool TryPack(Size size, std::vector<stbrp_rect>& rects) {
    stbrp_context ctx;
    std::vector<stbrp_node> nodes(size.w);
    stbrp_init_target(&ctx, size.w, size.h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    for (auto& r : rects) r.was_packed = 0;
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

AtlasImage Pack(const std::string& name, const std::vector<DrawnSprite>& sprites) {
    std::vector<stbrp_rect> rects(sprites.size());
    long long area = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        if (s.w <= 0 || s.h <= 0 || s.rgba.size() != static_cast<size_t>(s.w) * s.h * 4) {
            throw std::runtime_error("sprite " + s.name + " has no pixels");
        }
        rects[i].id = static_cast<int>(i);
        rects[i].w = s.w + 2 * kPadding;
        rects[i].h = s.h + 2 * kPadding;
        area += 1LL * rects[i].w * rects[i].h;
    }

    Size chosen{0, 0};
    for (Size size : Candidates()) {
        if (1LL * size.w * size.h < area) continue;
        if (TryPack(size, rects)) {
            chosen = size;
            break;
        }
    }
    if (chosen.w == 0) {
        throw std::runtime_error("atlas " + name + " does not fit in " + std::to_string(kMaxAtlasSide) + " x " +
                                 std::to_string(kMaxAtlasSide));
    }

    // The packer fills from the top: rows below the lowest sprite are cut off
    // (to a multiple of 4), since every row costs decoding, uploading and memory
    // in the game. GL ES 3 takes any texture size.
    int used = 0;
    for (const auto& r : rects) used = std::max(used, r.y + r.h);
    chosen.h = std::min(chosen.h, (used + 3) / 4 * 4);

    AtlasImage out;
    out.name = name;
    out.width = chosen.w;
    out.height = chosen.h;
    out.rgba.assign(static_cast<size_t>(chosen.w) * chosen.h * 4, 0);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = sprites[i];
        const auto& r = rects[i];
        const int x = r.x + kPadding, y = r.y + kPadding;
        // The sprite and its apron: every apron pixel repeats the nearest edge pixel.
        for (int ay = -kPadding; ay < s.h + kPadding; ++ay) {
            const int sy = std::clamp(ay, 0, s.h - 1);
            for (int ax = -kPadding; ax < s.w + kPadding; ++ax) {
                const int sx = std::clamp(ax, 0, s.w - 1);
                std::memcpy(&out.rgba[(static_cast<size_t>(y + ay) * chosen.w + (x + ax)) * 4],
                            &s.rgba[(static_cast<size_t>(sy) * s.w + sx) * 4], 4);
            }
        }
        out.sprites.push_back({s.name, x, y, s.w, s.h, s.border});
    }
    return out;
}

}  // namespace atlasgen
