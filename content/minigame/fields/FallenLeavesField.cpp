// Fallen leaves: an autumn lawn with a gravel path, red and yellow leaves all
// over it, the leaf pile marked out by a ring of stones beside a wheelbarrow,
// and a leaf blower for the finger.
#include <cmath>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/FallenLeavesGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

namespace {

// Ground-plane sizes and offsets grow with size, while the heights of the parts stay fixed, so a
// bigger leaf gets wider but its parts keep the same stacking order.
game::BlownLeaf* LeafKind(game::FallenLeavesGame* game, const char* name, Color colour, float size, float lightness) {
    auto* leaf = AddKind<game::BlownLeaf>(game, name);
    eng::Transform* t = leaf->transform();
    // Five points round a middle: a maple's outline from ovals.
    for (int i = 0; i < 5; ++i) {
        // The angles fan out 0.7 radians apart round -1.5708, and the minus on the sine turns that
        // fan towards +z. At size 1, i = 2 lands at x 0, z 0.12, while i = 0 and i = 4 land near x
        // -0.12 and 0.12 with z about 0.02. That leaves the -z side free for the stem.
        const float a = -1.5708f + (i - 2) * 0.7f;
        Solid("Lobe", Mesh::Sphere(0.12f * size, 5, 7), {std::cos(a) * 0.12f * size, 0.02f, -std::sin(a) * 0.12f * size},
              colour, t)
            ->transform()
            ->SetLocalScale({0.8f, 0.15f, 1.3f});
    }
    // Sits 0.005 higher than the lobes so that its flattened top covers the place where they
    // overlap.
    Solid("Middle", Mesh::Sphere(0.13f * size, 5, 7), {0, 0.025f, 0}, colour, t)->transform()->SetLocalScale({1, 0.15f, 1});
    Solid("Stem", Mesh::Box({0.03f, 0.03f, 0.2f * size}), {0, 0.03f, -0.22f * size}, Color::Bytes(110, 70, 40), t);
    leaf->lightness = lightness;
    leaf->maxRandomRot = {0, 360, 0};
    leaf->minBatchRandomScale = 0.85f;
    leaf->maxBatchRandomScale = 1.2f;
    return leaf;
}

}  // namespace

game::MiniGameBase* BuildFallenLeaves(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 13, -4.0f};
    view.target = {0, 0, 0.4f};
    view.sky = Color::Bytes(150, 170, 80);
    // NewField gets the frame by pointer, so f.root and f.anchor are read only after this call.
    // The radii tuned next must also be set before the scenery, because the stone ring and the
    // gust are sized from them.
    auto* game = NewField<game::FallenLeavesGame>(screenRoot, entry, view, &f);
    game->blowRadius = entry.Tune("blowRadius");
    game->blowForce = entry.Tune("blowForce");
    game->pileRadius = entry.Tune("pileRadius");

    eng::Transform* scene = f.root;
    // The flat layers are stepped in height, lawn -0.02, path -0.01 and pile ground -0.005, since
    // surfaces at one height would flicker through each other.
    Flat("Lawn", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Speckled(64, Color::Bytes(150, 170, 80), Color::Bytes(120, 146, 64), 0.3f, 41));
    Flat("Path", {1.3f, 20}, {-1.6f, -0.01f, 0}, Color::White(), scene,
         Speckled(32, Color::Bytes(210, 200, 180), Color::Bytes(170, 160, 150), 0.4f, 42));
    const eng::Vector2 c = game->pileCentre;
    const float r = game->pileRadius;
    // The disc is 2.1 radii across instead of 2, so its edge runs slightly past the stone centres
    // and no lawn shows inside the ring. The y of pileCentre is used as z on the ground.
    FlatSprite("PileGround", "white_dot", r * 2.1f, {c.x, -0.005f, c.y}, scene)
        ->GetComponent<eng::MeshRenderer>()
        ->sharedMaterial->color = Color::Bytes(120, 100, 70);
    for (int i = 0; i < 18; ++i) {
        // The float product comes first, so i / 18 is never an integer division. The stones stand
        // 20 degrees apart; i = 9 gives half a turn and lands at c.x - r.
        const float a = 6.2832f * i / 18;
        Solid("Stone", Mesh::Sphere(0.12f, 5, 6), {c.x + std::cos(a) * r, 0.05f, c.y + std::sin(a) * r},
              Color::Bytes(150, 150, 156), scene);
    }
    eng::Transform* barrow = eng::GameObject::Create("Wheelbarrow", scene)->transform();
    // Placed from the pile's radius, so a larger pile pushes it outwards. The tub is 0.9 wide,
    // which leaves its near side 0.55 beyond the ring.
    barrow->SetLocalPosition({c.x + r + 1.0f, 0, c.y + 0.4f});
    Solid("Tub", Mesh::Box({0.9f, 0.4f, 1.2f}), {0, 0.45f, 0}, Color::Bytes(60, 140, 200), barrow);
    Solid("Wheel", Mesh::Cylinder(0.2f, 0.1f, 12), {0, 0.2f, 0.75f}, Color::Bytes(40, 40, 40), barrow)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});

    LeafKind(game, "RedLeaf", Color::Bytes(220, 70, 40), 1.0f, 1.0f);
    LeafKind(game, "YellowLeaf", Color::Bytes(240, 190, 40), 1.2f, 0.8f);

    eng::GameObject* blower = eng::GameObject::Create("Blower", f.anchor);
    eng::Transform* b = blower->transform();
    // Twice blowRadius makes the disc as wide as the tuned reach, centred on the blower's own
    // origin. The nozzle stands over that point and the tube and motor trail off towards -z.
    FlatSprite("Gust", "white_dot", game->blowRadius * 2, {0, 0.02f, 0}, b)
        ->GetComponent<eng::MeshRenderer>()
        ->sharedMaterial->color = Color(1, 1, 1, 0.22f);
    Solid("Nozzle", Mesh::Cylinder(0.12f, 0.3f, 12), {0, 0.4f, 0}, Color::Bytes(250, 140, 30), b);
    Solid("Tube", Mesh::Box({0.16f, 0.16f, 1.3f}), {0, 0.4f, -0.75f}, Color::Bytes(250, 140, 30), b);
    Solid("Motor", Mesh::Box({0.6f, 0.5f, 0.5f}), {0, 0.5f, -1.6f}, Color::Bytes(60, 60, 66), b);
    // Starts hidden, and the game is given the object through its blower field.
    blower->SetActive(false);
    game->blower = blower;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
