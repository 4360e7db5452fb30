// Snow blowing: a garden path lies under a grid of snow. A swipe sends the
// snow blower off in the swipe's direction, square by square; it clears every
// snowy square it drives onto and keeps going until it reaches the path's
// edge or the end of the snow it is clearing. A square counts as the blower
// clears it.
#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "game/minigame/MiniGameBase.h"

namespace game {

class SnowBlowerGame : public MiniGameBase {
public:
    struct Cell {
        int col = 0, row = 0;
        bool operator==(const Cell& o) const { return col == o.col && row == o.row; }
    };

    eng::Ref<eng::GameObject> blower;
    float tilesPerSecond = 7.0f;
    // The path: squares of `tile` units, `cols` across, as many rows as the
    // snow needs, its lower left corner at `origin`.
    int cols = 4;
    float tile = 1.2f;
    eng::Vector2 origin{-2.4f, -3.2f};
    // A swipe this long (field units) sets the blower off.
    float swipeLength = 0.45f;

    void CreateObject() override;

    int Rows() const;
    // Whether a square is part of the path (the square below the first column
    // is the blower's parking spot, always clear).
    bool Exists(Cell c) const;
    bool Snowy(Cell c) const;
    eng::Vector2 CellCentre(Cell c) const;
    Cell BlowerCell() const { return at_; }
    bool Moving() const { return !route_.empty(); }
    // The squares a blower at `from` drives over when sent `(dc, dr)`, with
    // `snowy` the snow as it lies (indexed like the objects).
    std::vector<Cell> Route(Cell from, int dc, int dr, const std::vector<bool>& snowy) const;
    std::vector<bool> SnowMap() const;

protected:
    void Update() override;

private:
    int Index(Cell c) const { return c.row * cols + c.col; }
    void Arrive(Cell c);
    Cell at_{0, -1};
    std::vector<Cell> route_;
    float progress_ = 0;  // squares of the current step driven
    bool swiping_ = false, sent_ = false;
    eng::Vector2 swipeFrom_{0, 0};
    float facing_ = 0;
};

}  // namespace game
