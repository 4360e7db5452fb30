/*
 * Keeps the dirt of each cell in row-major arrays beside running totals of counted and clean
 * cells. Reset fills them, Rub wears cells along a stroke and raises the clean total when one
 * crosses CLEAN_LEVEL, and CleanAll zeroes the rest. All three record what they altered as one
 * rectangular block, which TakeChanges hands out and empties, so a caller can redraw just that
 * part.
 */
#include "game/minigame/kit/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace game {

void CoverageGrid::Reset(int cols, int rows, eng::Vector2 min, eng::Vector2 max,
                         const std::function<float(eng::Vector2 point)>& startAmount) {
    // At least one cell each way, since the cell size is divided by these counts.
    cols_ = std::max(cols, 1);
    rows_ = std::max(rows, 1);
    min_ = min;
    max_ = max;
    cell_ = {(max.x - min.x) / cols_, (max.y - min.y) / rows_};
    amount_.assign(static_cast<size_t>(cols_) * rows_, 0.0f);
    counts_.assign(amount_.size(), 0);
    counted_ = clean_ = 0;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const float a = std::clamp(startAmount ? startAmount(CellCentre(c, r)) : 1.0f, 0.0f, 1.0f);
            // Cells that start at or below the clean line keep amount 0 and stay uncounted, so
            // they never add to the clean share.
            if (a <= CLEAN_LEVEL) continue;
            amount_[Index(c, r)] = a;
            counts_[Index(c, r)] = 1;
            counted_++;
        }
    changed0c_ = 0;
    changed0r_ = 0;
    changed1c_ = cols_ - 1;
    changed1r_ = rows_ - 1;
}

eng::Vector2 CoverageGrid::CellCentre(int col, int row) const {
    return {min_.x + (col + 0.5f) * cell_.x, min_.y + (row + 0.5f) * cell_.y};
}

void CoverageGrid::Touch(int col, int row) {
    // An end column before the start column marks an empty block. The first touched cell then sets
    // both corners, or the block would stretch from cell 0,0.
    if (changed1c_ < changed0c_) {
        changed0c_ = changed1c_ = col;
        changed0r_ = changed1r_ = row;
        return;
    }
    changed0c_ = std::min(changed0c_, col);
    changed1c_ = std::max(changed1c_, col);
    changed0r_ = std::min(changed0r_, row);
    changed1r_ = std::max(changed1r_, row);
}

int CoverageGrid::Rub(eng::Vector2 a, eng::Vector2 b, float radius, float wear) {
    if (amount_.empty() || radius <= 0 || wear <= 0 || clean_ == counted_) return 0;
    const eng::Vector2 ab = b - a;
    const float len = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    // A full pass across a cell is a travel of about the tool's width over it.
    const float share = std::min(len / (2.0f * radius), 1.0f);
    if (share <= 0) return 0;
    // With radius 0.5 and wear 0.6, a stroke 0.25 long has share 0.25 and takes 0.15 from cells
    // near the middle, 0.09 at the rim. Strokes longer than the tool's width wear no more than one
    // full pass.
    const float lossBase = wear * share;
    // Only the cells under the stroke's box are looked at.
    const int c0 = std::max(0, static_cast<int>(std::floor((std::min(a.x, b.x) - radius - min_.x) / cell_.x)));
    const int c1 = std::min(cols_ - 1, static_cast<int>(std::floor((std::max(a.x, b.x) + radius - min_.x) / cell_.x)));
    const int r0 = std::max(0, static_cast<int>(std::floor((std::min(a.y, b.y) - radius - min_.y) / cell_.y)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((std::max(a.y, b.y) + radius - min_.y) / cell_.y)));
    const float lenSq = len * len;
    int cleaned = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int i = Index(c, r);
            // Skipping cells that are already clean means each one is added to clean_ only once.
            if (!counts_[i] || amount_[i] <= CLEAN_LEVEL) continue;
            const eng::Vector2 p = CellCentre(c, r);
            // t is the place along the stroke nearest to the cell centre; the clamp to 0..1 gives
            // the stroke round ends.
            const float t = lenSq > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lenSq, 0.0f, 1.0f) : 0.0f;
            const eng::Vector2 q = a + ab * t - p;
            const float d = std::sqrt(q.x * q.x + q.y * q.y);
            if (d > radius) continue;
            // The rim of the tool wears a little less than its middle.
            const float loss = lossBase * (d < radius * 0.7f ? 1.0f : 0.6f);
            amount_[i] = std::max(0.0f, amount_[i] - loss);
            Touch(c, r);
            if (amount_[i] <= CLEAN_LEVEL) {
                clean_++;
                cleaned++;
            }
        }
    return cleaned;
}

void CoverageGrid::CleanAll() {
    for (size_t i = 0; i < amount_.size(); ++i) amount_[i] = 0;
    // The loop above bypasses Rub's counting, so the total is set here to keep CleanShare at 1.
    clean_ = counted_;
    changed0c_ = 0;
    changed0r_ = 0;
    changed1c_ = cols_ - 1;
    changed1r_ = rows_ - 1;
}

bool CoverageGrid::TakeChanges(int* col0, int* row0, int* col1, int* row1) {
    if (changed1c_ < changed0c_ || changed1r_ < changed0r_) return false;
    *col0 = changed0c_;
    *row0 = changed0r_;
    *col1 = changed1c_;
    *row1 = changed1r_;
    // Back to the empty block, so a second call without new wear answers false.
    changed0c_ = changed0r_ = 0;
    changed1c_ = changed1r_ = -1;
    return true;
}

}  // namespace game
