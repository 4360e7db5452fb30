/*
 * Shows a coverage grid as a textured picture and decides when the patch is done. Init draws the
 * random rim, Place builds the grid, the grain and the texture from it, and each Rub wears the
 * grid and then copies the changed block into the texture. Once enough cells are clean, the rest
 * is wiped and further strokes are ignored until the next Place.
 */
#include "game/minigame/kit/CoveragePatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/scene/Transform.h"
#include "game/minigame/MiniGameBase.h"

namespace game {

void CoveragePatch::Init(MiniGameBase* _miniGame) {
    MiniGameObjectBase::Init(_miniGame);
    // The rim's waves are drawn once here, and Place only reads them, so placing the patch again
    // keeps its character.
    for (int i = 0; i < 4; ++i) {
        lobes_[i] = _miniGame->Range(-lumpiness, lumpiness);
        phase_[i] = _miniGame->Range(0.0f, 6.2832f);
    }
}

void CoveragePatch::Place(eng::Vector2 centre, eng::Vector2 size) {
    centre_ = centre;
    size_ = size;
    finished_ = false;
    transform()->SetLocalPosition({centre.x, transform()->LocalPosition().y, centre.y});
    transform()->SetLocalScale({size.x, size.y, 1});
    const float longSide = std::max(size.x, size.y);
    // The longer side gets `resolution` cells and the other its proportion: at 40, a 2 x 1 patch
    // has 40 x 20. The floor of 4 keeps a very thin patch from losing its rows or columns.
    const int cols = std::max(4, static_cast<int>(std::round(resolution * size.x / longSide)));
    const int rows = std::max(4, static_cast<int>(std::round(resolution * size.y / longSide)));
    const eng::Vector2 half = size * 0.5f;
    grid_.Reset(cols, rows, centre - half, centre + half, [&](eng::Vector2 p) {
        // An ellipse with a wavy rim, thicker towards the middle.
        const eng::Vector2 q{(p.x - centre.x) / half.x, (p.y - centre.y) / half.y};
        const float r = std::sqrt(q.x * q.x + q.y * q.y);
        const float a = std::atan2(q.y, q.x);
        float rim = 0.92f;
        // Waves of 2 to 5 whole turns join up where atan2 jumps from pi to -pi, so the rim has no
        // step there.
        for (int i = 0; i < 4; ++i) rim += lobes_[i] * 0.25f * std::sin((i + 2) * a + phase_[i]);
        // With the rim at 0.92, a cell at r = 0.82 starts at 0.3 + 0.1 * 3 = 0.6. Answering 0
        // leaves a cell out of the count altogether.
        if (r > rim || (clip && !clip(p))) return 0.0f;
        // Thin towards the rim, so the patch has a soft edge.
        return std::min(1.0f, 0.3f + (rim - r) * 3.0f);
    });
    // One tint per cell, stored so that a cell keeps its shade each time it is rewritten.
    grain_.resize(static_cast<size_t>(cols) * rows);
    MiniGameBase* game = miniGame.Get();
    for (float& g : grain_) g = game ? game->Range(-mottle, mottle) : 0.0f;
    texture_ = eng::Texture2D::Create(cols, rows);
    texture_->name = "coverage";
    if (eng::MeshRenderer* r = meshRenderer.Get()) r->material()->mainTexture = texture_;
    // Reset marked the whole grid as changed, so this first write fills the entire texture.
    WriteTexture();
}

bool CoveragePatch::Rub(eng::Vector2 a, eng::Vector2 b, float radius, float wear) {
    if (finished_) return false;
    grid_.Rub(a, b, radius, wear);
    WriteTexture();
    // With 800 counted cells and a share of 0.95, the patch is done at 760. A grid with no counted
    // cells has share 1 and finishes on its first stroke.
    if (grid_.CleanShare() < doneShare) return false;
    grid_.CleanAll();
    // CleanAll marks every cell as changed, and this second write clears the remaining specks from
    // the picture.
    WriteTexture();
    finished_ = true;
    return true;
}

void CoveragePatch::WriteTexture() {
    if (!texture_) return;
    int c0, r0, c1, r1;
    if (!grid_.TakeChanges(&c0, &r0, &c1, &r1)) return;
    const int w = c1 - c0 + 1, h = r1 - r0 + 1;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const float g = grain_[static_cast<size_t>(r) * grid_.Cols() + c];
            const float amount = grid_.Counts(c, r) ? grid_.Amount(c, r) : 0.0f;
            // The buffer holds only the changed block, so its offsets start from r0 and c0, while
            // grain and grid use full coordinates.
            uint8_t* p = &px[(static_cast<size_t>(r - r0) * w + (c - c0)) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(colour.r * (1 + g), 0.0f, 1.0f) * 255);
            p[1] = static_cast<uint8_t>(std::clamp(colour.g * (1 + g), 0.0f, 1.0f) * 255);
            p[2] = static_cast<uint8_t>(std::clamp(colour.b * (1 + g), 0.0f, 1.0f) * 255);
            // Thin dirt shows faintly, so the last streaks are still seen.
            p[3] = static_cast<uint8_t>(std::clamp(amount <= CoverageGrid::CLEAN_LEVEL ? 0.0f : 0.25f + 0.75f * amount, 0.0f, 1.0f) *
                                        colour.a * 255);
        }
    texture_->SetPixels(c0, r0, w, h, px.data());
    texture_->Apply();
}

eng::Vector2 CoveragePatch::DirtiestPoint() const {
    // Starting at 0 makes a wiped patch answer its centre. The small margin below keeps the first
    // of nearly equal cells, in row order.
    float best = 0;
    eng::Vector2 at = centre_;
    for (int r = 0; r < grid_.Rows(); ++r)
        for (int c = 0; c < grid_.Cols(); ++c)
            if (grid_.Counts(c, r) && grid_.Amount(c, r) > best + 1e-4f) {
                best = grid_.Amount(c, r);
                at = grid_.CellCentre(c, r);
            }
    return at;
}

}  // namespace game
