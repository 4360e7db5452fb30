// Lawn mowing: a garden lawn behind a white fence, dark tufts of tall grass
// on it and a red push mower waiting at the bottom edge.
#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/kit/CoveragePatch.h"
#include "game/minigame/types/LawnMowingGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

game::MiniGameBase* BuildLawnMowing(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 13, -4.0f};
    view.target = {0, 0, 0.4f};
    view.sky = Color::Bytes(120, 190, 90);
    // The frame is passed by pointer, so its root and anchor are used only from here on. The three
    // tuned values go straight to the game; none of the shapes below depend on them.
    auto* game = NewField<game::LawnMowingGame>(screenRoot, entry, view, &f);
    game->speed = entry.Tune("speed");
    game->turnRate = entry.Tune("turnRate");
    game->bladeRadius = entry.Tune("bladeRadius");

    eng::Transform* scene = f.root;
    Flat("Lawn", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Stripes(10, Color::Bytes(140, 210, 100), Color::Bytes(126, 198, 90), true));
    // The fence along the top and the flower bed before it.
    Flat("Bed", {7.0f, 0.8f}, {0, -0.01f, 5.0f}, Color::Bytes(120, 80, 50), scene);
    for (int i = 0; i < 6; ++i) {
        // Even flowers are yellow and odd ones pink. Their centres run from x -2.8 to 2.7, which
        // keeps them inside the bed, 3.5 to each side.
        const Color petal = i % 2 ? Color::Bytes(250, 90, 120) : Color::Bytes(255, 210, 60);
        Solid("Flower", Mesh::Sphere(0.18f, 6, 8), {-2.8f + i * 1.1f, 0.2f, 5.0f}, petal, scene);
    }
    // Nine pickets at 0.9 spacing run from -3.6 to 3.6, symmetric about the middle. Being 0.9
    // tall, they are raised by 0.45 to stand on the ground.
    for (int i = 0; i < 9; ++i)
        Solid("Picket", Mesh::Box({0.2f, 0.9f, 0.1f}), {-3.6f + i * 0.9f, 0.45f, 5.6f}, Color::White(), scene);
    // Its front is at z 5.58, behind the pickets' fronts at 5.55, so the pickets cross over it. It
    // reaches 4.0 each way, a little past the outer ones.
    Solid("Rail", Mesh::Box({8.0f, 0.12f, 0.08f}), {0, 0.6f, 5.62f}, Color::White(), scene);

    const Color grass[2] = {Color::Bytes(52, 128, 48), Color::Bytes(44, 112, 44)};
    const char* names[2] = {"SmallTuft", "LargeTuft"};
    // The index pairs each name with its shade. Nothing else differs between the two kinds here:
    // in spite of the names, no size is set.
    for (int k = 0; k < 2; ++k) {
        auto* patch = AddKind<game::CoveragePatch>(game, names[k]);
        // The base look is plain white and the green is given to the patch itself through its
        // colour field. FlatLook comes before the renderer lookup at the end of the loop, so the
        // patch holds the renderer the object has once its look is set.
        FlatLook(patch->gameObject(), Color::White(), true);
        patch->colour = grass[k];
        patch->mottle = 0.25f;
        patch->lumpiness = 0.35f;
        // 0.03 above the lawn, so the tall grass is drawn over it.
        patch->transform()->SetLocalPosition({0, 0.01f, 0});
        patch->meshRenderer = patch->GetComponent<eng::MeshRenderer>();
    }

    eng::GameObject* mower = eng::GameObject::Create("Mower", f.anchor);
    // All parts hang from this one transform, so moving or turning the mower carries them along.
    // Heights are measured from the ground at 0.
    eng::Transform* m = mower->transform();
    Solid("Deck", Mesh::Box({0.9f, 0.25f, 0.9f}), {0, 0.2f, 0}, Color::Bytes(220, 40, 40), m);
    Solid("Motor", Mesh::Cylinder(0.25f, 0.3f, 14), {0, 0.45f, 0.05f}, Color::Bytes(50, 50, 56), m);
    // The wheels have radius 0.14 and centres at 0.14, so they just touch the ground. Their inner
    // faces at 0.45 meet the sides of the deck, and the turn about z lays their axles across the
    // mower.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.35f, 0.35f})
            Solid("Wheel", Mesh::Cylinder(0.14f, 0.1f, 12), {x, 0.14f, z}, Color::Bytes(30, 30, 30), m)
                ->transform()
                ->SetLocalEulerAngles({0, 0, 90});
    Solid("Handle", Mesh::Cylinder(0.04f, 1.3f, 8), {0, 0.7f, -0.8f}, Color::Bytes(200, 200, 210), m)
        ->transform()
        ->SetLocalEulerAngles({55, 0, 0});
    Solid("Grip", Mesh::Box({0.7f, 0.06f, 0.06f}), {0, 1.07f, -1.33f}, Color::Bytes(30, 30, 30), m);
    game->mower = mower;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
