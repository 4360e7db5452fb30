// How much of a surface is still dirty: a grid of cells over a rectangle of the
// field, each with the share of dirt left on it (1 dirty, 0 clean). A stroke of
// a round tool wears the cells under it, and only those: the counts of clean
// cells are kept as cells cross the line, so asking how clean the surface is
// never scans it. Cells outside the surface's shape do not count.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace game {

class CoverageGrid {
public:
    // A cell at or below this much dirt counts as clean.
    static constexpr float CLEAN_LEVEL = 0.05f;

    // `cols` x `rows` cells over the rectangle from `min` to `max` (field x, z);
    // `inside` says which cell centres belong to the surface and how dirty they
    // start (0 leaves the cell out).
    void Reset(int cols, int rows, eng::Vector2 min, eng::Vector2 max,
               const std::function<float(eng::Vector2 point)>& startAmount);

    // A stroke from a to b (field x, z) of a tool of `radius`: each cell within
    // reach loses `wear` for a full pass of the tool across it, in proportion
    // for shorter strokes (a finger held still wears nothing). Answers how many
    // cells became clean.
    int Rub(eng::Vector2 a, eng::Vector2 b, float radius, float wear);
    // Cleans every cell at once (the last specks of a surface that is done).
    void CleanAll();

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    int Cells() const { return counted_; }
    int CleanCells() const { return clean_; }
    // Clean cells of the counted ones, 0 to 1 (1 for a surface with no cells).
    float CleanShare() const { return counted_ ? static_cast<float>(clean_) / counted_ : 1.0f; }
    float Amount(int col, int row) const { return amount_[Index(col, row)]; }
    bool Counts(int col, int row) const { return counts_[Index(col, row)] != 0; }
    eng::Vector2 CellCentre(int col, int row) const;
    eng::Vector2 Min() const { return min_; }
    eng::Vector2 Max() const { return max_; }

    // The block of cells changed since the last call (inclusive bounds); false
    // when nothing changed.
    bool TakeChanges(int* col0, int* row0, int* col1, int* row1);

private:
    int Index(int col, int row) const { return row * cols_ + col; }
    void Touch(int col, int row);

    int cols_ = 0, rows_ = 0;
    eng::Vector2 min_{0, 0}, max_{0, 0}, cell_{1, 1};
    std::vector<float> amount_;
    std::vector<unsigned char> counts_;
    int counted_ = 0, clean_ = 0;
    int changed0c_ = 0, changed0r_ = 0, changed1c_ = -1, changed1r_ = -1;
};

}  // namespace game
