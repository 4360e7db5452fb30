// A patch of dirt, grass or grime on the field that a tool wears away: a flat
// picture whose texture shows the patch's coverage grid cell by cell. The
// picture's texture is the patch's own (made at Init), and only the cells a
// stroke changed are written into it again.
#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "game/minigame/MiniGameObjectBase.h"
#include "game/minigame/kit/CoverageGrid.h"

namespace game {

class CoveragePatch : public MiniGameObjectBase {
public:
    // Cells across the patch's longer side.
    int resolution = 40;
    // The patch's colour at full dirt, and how much the dirt's colour varies.
    eng::Color colour = eng::Color::Bytes(120, 90, 60);
    float mottle = 0.12f;
    // The share of cells that must be clean for the patch to count as done.
    float doneShare = 0.95f;
    // Irregular rim: 0 a plain ellipse, up to about 0.4 a blob.
    float lumpiness = 0.25f;
    // An extra shape the cells must lie in (field units; empty: any).
    std::function<bool(eng::Vector2)> clip;

    void Init(MiniGameBase* _miniGame) override;

    // Places the patch: centre and full size on the field (x, z). Builds the
    // grid and the texture; call before the first Rub.
    void Place(eng::Vector2 centre, eng::Vector2 size);
    // A stroke of a round tool (field units). True on the stroke that made
    // the patch clean enough (the rest is wiped at once); the game counts it.
    bool Rub(eng::Vector2 a, eng::Vector2 b, float radius, float wear);
    const CoverageGrid& Grid() const { return grid_; }
    bool Finished() const { return finished_; }
    eng::Vector2 Centre() const { return centre_; }
    eng::Vector2 Size() const { return size_; }
    // The field point of the dirtiest reachable cell (a player's next target).
    eng::Vector2 DirtiestPoint() const;

private:
    void WriteTexture();
    CoverageGrid grid_;
    std::shared_ptr<eng::Texture2D> texture_;
    std::vector<float> grain_;
    eng::Vector2 centre_{0, 0}, size_{1, 1};
    bool finished_ = false;
    float lobes_[4] = {0, 0, 0, 0};
    float phase_[4] = {0, 0, 0, 0};
};

}  // namespace game
