// Picking up trash: a park lawn with a path, a green bin near the bottom and
// litter about: cans, crumpled paper and bottles.
#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/PickUpTrashGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

game::MiniGameBase* BuildPickUpTrash(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    // The eye is 7.5 behind its target and 12 up, a slant that lets the sides of the bin and the
    // trees be seen as well as their tops.
    view.eye = {0, 12.0f, -6.5f};
    view.target = {0, 0, 1.0f};
    view.sky = Color::Bytes(120, 200, 110);
    auto* game = NewField<game::PickUpTrashGame>(screenRoot, entry, view, &f);
    game->binRadius = entry.Tune("binRadius");
    game->pickRadius = entry.Tune("pickRadius");

    eng::Transform* scene = f.root;
    // Kept 0.01 below the path, which crosses it at height 0, so the path is drawn on top.
    Flat("Lawn", {14, 18}, {0, -0.01f, 0}, Color::White(), scene,
         Speckled(64, Color::Bytes(112, 196, 96), Color::Bytes(80, 160, 70), 0.3f, 21));
    Flat("Path", {18, 1.4f}, {0, 0, 6.2f}, Color::Bytes(226, 206, 160), scene);
    // Starts at z 7.0, just past the far edge of the path at 6.9, and stands on the ground with
    // its centre at half its height.
    Solid("Bench", Mesh::Box({2.0f, 0.5f, 0.6f}), {-2.0f, 0.25f, 7.3f}, Color::Bytes(170, 110, 60), scene);
    // Each entry is the point where a tree meets the ground. The offsets below lift the trunk to 0
    // to 1.0 and the crown to 0.5 to 2.3, so the crown swallows the top half of the trunk. All
    // four stand at least 3.4 from the middle line, away from the centre of the lawn.
    for (Vector3 at : {Vector3{3.4f, 0, 5.3f}, Vector3{-3.6f, 0, 5.0f}, Vector3{3.6f, 0, -2.6f}, Vector3{-3.5f, 0, -1.8f}}) {
        Solid("Trunk", Mesh::Cylinder(0.18f, 1.0f, 10), at + Vector3(0, 0.5f, 0), Color::Bytes(130, 90, 60), scene);
        Solid("Crown", Mesh::Sphere(0.9f, 10, 14), at + Vector3(0, 1.4f, 0), Color::Bytes(70, 170, 80), scene);
    }

    const eng::Vector2 b = game->binCentre;
    eng::GameObject* bin = eng::GameObject::Create("Bin", f.anchor);
    // The game's binCentre is a point on the ground, so its y becomes z here. Taking the position
    // from the game keeps the drawn bin where the game has it.
    bin->transform()->SetLocalPosition({b.x, 0, b.y});
    Solid("BinBody", Mesh::Cylinder(0.8f, 1.0f, 24), {0, 0.5f, 0}, Color::Bytes(40, 150, 90), bin->transform());
    Solid("BinRim", Mesh::Cylinder(0.88f, 0.1f, 24), {0, 1.0f, 0}, Color::Bytes(30, 110, 70), bin->transform());
    // The disc lies from 1.05 to 1.07, right on top of the rim, since the body is solid and has no
    // real hole. Its smaller radius leaves 0.16 of rim round it, and being unlit it stays dark
    // like an opening.
    Solid("BinHole", Mesh::Cylinder(0.72f, 0.02f, 24), {0, 1.06f, 0}, Color::Bytes(30, 34, 40), bin->transform(),
          eng::Material::Shader::Unlit);
    game->bin = bin;

    // A can lying on its side.
    auto* can = AddKind<game::MiniGameObjectBase>(game, "Can");
    // The centre is one radius up, so the can rests on the ground. The tilt is put on the mesh and
    // not on the template, which leaves the template's rotation free for the random turn set
    // below.
    Solid("CanBody", Mesh::Cylinder(0.16f, 0.5f, 14), {0, 0.16f, 0}, Color::Bytes(230, 50, 60), can->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    // Needs the same tilt as the body because it is a sibling, not a child. The extra 0.005 of
    // radius makes it show round the can.
    Solid("CanBand", Mesh::Cylinder(0.165f, 0.12f, 14), {0, 0.16f, 0}, Color::Bytes(240, 240, 245), can->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    auto* paper = AddKind<game::MiniGameObjectBase>(game, "Paper");
    // Sunk 0.04 into the grass, so the round ball does not seem to balance on a point. The few
    // segments give it creased facets.
    Solid("Crumple", Mesh::Sphere(0.24f, 6, 7), {0, 0.2f, 0}, Color::Bytes(250, 250, 246), paper->transform());
    Solid("Crumple2", Mesh::Sphere(0.16f, 5, 6), {0.14f, 0.25f, 0.08f}, Color::Bytes(235, 235, 228), paper->transform());
    auto* bottle = AddKind<game::MiniGameObjectBase>(game, "Bottle");
    Solid("Glass", Mesh::Capsule(0.14f, 0.7f, 10), {0, 0.14f, 0}, Color::Bytes(80, 190, 120), bottle->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    Solid("Cap", Mesh::Cylinder(0.07f, 0.12f, 8), {0.42f, 0.14f, 0}, Color::Bytes(250, 220, 60), bottle->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    // Turns are about the upright axis only. A range on x or z would stand the cans and bottles on
    // end or push them into the ground.
    for (auto& t : game->objectTemplates) {
        t->minRandomRot = {0, 0, 0};
        t->maxRandomRot = {0, 360, 0};
    }
    FinishField(game);
    return game;
}

}  // namespace content::minigame
