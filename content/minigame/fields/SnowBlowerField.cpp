// Snow blowing: a garden path from the garage to the front door, deep under
// squares of snow, snowy hedges either side and a red snow blower parked at
// the garage end.
#include <algorithm>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/SnowBlowerGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

// Sizes a four-column grid from the number of objects the entry asks for, then places paving,
// hedges, door and garage from the same tile, origin and length, so the scenery keeps fitting when
// the grid changes. The game receives the grid values, a snow square as its object template and
// the blower, whose parts are scaled by the tile. FinishField runs last, when the template and
// blower are in place.
game::MiniGameBase* BuildSnowBlower(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 13, -4.5f};
    view.target = {0, 0, 0.4f};
    view.sky = Color::Bytes(236, 242, 250);
    auto* game = NewField<game::SnowBlowerGame>(screenRoot, entry, view, &f);
    game->tilesPerSecond = entry.Tune("tilesPerSecond");
    int total = 0;
    for (int n : entry.objects) total += n;
    game->cols = 4;
    // Rounds up, so a part-filled last row still counts: 21 squares give (21 + 3) / 4 = 6 rows.
    const int rows = (total + game->cols - 1) / game->cols;
    // The path is as long as the snow needs; it is centred on the field.
    game->tile = std::min(1.2f, 8.0f / std::max(rows + 1, 1));
    // With 24 squares there are 6 rows, the tile is min(1.2, 8 / 7) = about 1.14, and the path is
    // about 4.57 wide and 6.86 long. Up to 5 rows the 1.2 cap holds; the extra row in the divisor
    // leaves room for the parking spot.
    const float width = game->tile * game->cols, length = game->tile * rows;
    game->origin = {-width * 0.5f, -length * 0.5f + 0.4f};

    eng::Transform* scene = f.root;
    Flat("Snowfield", {16, 20}, {0, -0.03f, 0}, Color::White(), scene,
         Speckled(64, Color::Bytes(236, 242, 250), Color::Bytes(214, 224, 240), 0.2f, 81));
    // The origin is the path's corner at low x and low z; its y is a z on the ground.
    const eng::Vector2 o = game->origin;
    Flat("Paving", {width, length}, {0, -0.01f, o.y + length * 0.5f}, Color::White(), scene,
         Checks(game->cols, rows, Color::Bytes(150, 150, 160), Color::Bytes(170, 170, 178)));
    // The blower's parking spot below the first column.
    Flat("Apron", {game->tile, game->tile}, {o.x + game->tile * 0.5f, -0.01f, o.y - game->tile * 0.5f},
         Color::Bytes(130, 130, 140), scene);
    for (float side : {-1.0f, 1.0f}) {
        Solid("Hedge", Mesh::Box({0.7f, 0.8f, length + 0.6f}), {side * (width * 0.5f + 0.5f), 0.4f, o.y + length * 0.5f},
              Color::Bytes(50, 110, 70), scene);
        // The cap reaches down to 0.78, just under the hedge's top at 0.8, and is 0.04 wider and
        // longer, so no faces coincide.
        Solid("HedgeSnow", Mesh::Box({0.74f, 0.16f, length + 0.64f}), {side * (width * 0.5f + 0.5f), 0.86f, o.y + length * 0.5f},
              Color::Bytes(250, 252, 255), scene);
    }
    Solid("Door", Mesh::Box({1.4f, 0.3f, 0.3f}), {0, 0.15f, o.y + length + 0.35f}, Color::Bytes(170, 60, 50), scene);
    Solid("Step", Mesh::Box({2.0f, 0.12f, 0.5f}), {0, 0.06f, o.y + length + 0.05f}, Color::Bytes(190, 190, 196), scene);
    Solid("Garage", Mesh::Box({2.2f, 0.4f, 0.4f}), {o.x + game->tile * 0.5f, 0.2f, o.y - game->tile - 0.3f},
          Color::Bytes(120, 130, 150), scene);

    auto* snow = AddKind<game::MiniGameObjectBase>(game, "Snow");
    const float t = game->tile;
    // Slightly smaller than the tile, so a thin seam shows between neighbouring squares.
    Solid("Drift", Mesh::Box({t * 0.98f, 0.3f, t * 0.98f}), {0, 0.15f, 0}, Color::Bytes(250, 252, 255), snow->transform());
    Solid("Heap", Mesh::Sphere(t * 0.32f, 6, 8), {t * 0.12f, 0.3f, -t * 0.1f}, Color::Bytes(244, 248, 255), snow->transform())
        ->transform()
        ->SetLocalScale({1.2f, 0.4f, 1});
    // Without a turn the squares stay lined up with the grid.
    snow->minRandomRot = {0, 0, 0};
    snow->maxRandomRot = {0, 0, 0};

    eng::GameObject* blower = eng::GameObject::Create("SnowBlower", f.anchor);
    eng::Transform* b = blower->transform();
    Solid("Housing", Mesh::Box({t * 0.8f, 0.45f, 0.35f}), {0, 0.25f, t * 0.28f}, Color::Bytes(230, 40, 40), b);
    Solid("Auger", Mesh::Cylinder(0.16f, t * 0.7f, 12), {0, 0.16f, t * 0.42f}, Color::Bytes(80, 80, 90), b)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    Solid("Engine", Mesh::Box({0.5f, 0.4f, 0.45f}), {0, 0.3f, -0.05f}, Color::Bytes(40, 40, 46), b);
    Solid("Chute", Mesh::Cylinder(0.09f, 0.6f, 10), {0.2f, 0.65f, t * 0.2f}, Color::Bytes(230, 40, 40), b);
    Solid("Handle", Mesh::Box({0.6f, 0.06f, 0.06f}), {0, 0.7f, -t * 0.45f}, Color::Bytes(30, 30, 34), b);
    game->blower = blower;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
