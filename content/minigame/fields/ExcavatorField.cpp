// Excavator: a dusty building site with a dig pit full of rocks, a yellow
// excavator on its tracks at the bottom and a dump truck waiting to the right.
#include <algorithm>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/ExcavatorGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

// Sets up the view and the numbers, then the scenery, the machine and the rock templates. The
// layout of pit, truck and tracks is read from the game object, so the shapes follow its
// rectangles and pivot.
game::MiniGameBase* BuildExcavator(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    // The camera looks steeply down: 13 units of height over 5.1 of depth is about 69 degrees
    // below the horizontal.
    view.eye = {0, 13, -4.5f};
    view.target = {0, 0, 0.6f};
    view.sky = Color::Bytes(214, 180, 130);
    // Also fills the frame, whose root and anchor are the parents of everything below, so it has
    // to come first.
    auto* game = NewField<game::ExcavatorGame>(screenRoot, entry, view, &f);
    // The cast drops the fraction, so 3.7 becomes 3. The tuning range starts at 1, so the bucket
    // holds at least one load.
    game->capacity = static_cast<int>(entry.Tune("capacity"));
    game->slewSpeed = entry.Tune("slewSpeed");
    game->reachSpeed = entry.Tune("reachSpeed");

    eng::Transform* scene = f.root;
    Flat("Ground", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Speckled(64, Color::Bytes(214, 180, 130), Color::Bytes(190, 156, 110), 0.3f, 61));
    const game::FieldRect s = game->site;
    // A rectangle's y is the world's z. The added 0.6 leaves a rim of 0.3 on each side, and the
    // pit lies 0.01 above the ground so that the two surfaces do not coincide.
    Flat("Pit", {s.max.x - s.min.x + 0.6f, s.max.y - s.min.y + 0.6f}, {s.Centre().x, -0.01f, s.Centre().y}, Color::White(),
         scene, Speckled(48, Color::Bytes(160, 120, 80), Color::Bytes(136, 100, 66), 0.35f, 62));
    for (float x : {-3.2f, -1.2f, 0.8f, 2.8f})
        Solid("Cone", Mesh::Cylinder(0.15f, 0.5f, 10), {x, 0.25f, 4.6f}, Color::Bytes(255, 120, 30), scene);

    // The dump truck: its bed over the drop zone, the cab beyond it.
    const game::FieldRect bed = game->truckBed;
    const eng::Vector2 bc = bed.Centre();
    const float bw = bed.max.x - bed.min.x, bl = bed.max.y - bed.min.y;
    eng::Transform* truck = eng::GameObject::Create("Truck", scene)->transform();
    // With the truck's origin at the bed's centre, the parts below are placed by half widths and
    // lengths and follow any change of the drop zone.
    truck->SetLocalPosition({bc.x, 0, bc.y});
    Solid("Floor", Mesh::Box({bw, 0.5f, bl}), {0, 0.45f, 0}, Color::Bytes(80, 90, 100), truck);
    Solid("SideL", Mesh::Box({0.12f, 0.6f, bl}), {-bw * 0.5f, 0.9f, 0}, Color::Bytes(230, 60, 50), truck);
    Solid("SideR", Mesh::Box({0.12f, 0.6f, bl}), {bw * 0.5f, 0.9f, 0}, Color::Bytes(230, 60, 50), truck);
    Solid("Back", Mesh::Box({bw, 0.6f, 0.12f}), {0, 0.9f, -bl * 0.5f}, Color::Bytes(230, 60, 50), truck);
    Solid("Front", Mesh::Box({bw, 0.8f, 0.12f}), {0, 1.0f, bl * 0.5f}, Color::Bytes(230, 60, 50), truck);
    // One unit deep and centred 0.6 past the bed, it runs from 0.1 to 1.1 beyond the bed's end;
    // the windscreen sits on that far face.
    Solid("Cab", Mesh::Box({bw, 1.2f, 1.0f}), {0, 0.8f, bl * 0.5f + 0.6f}, Color::Bytes(250, 250, 250), truck);
    Solid("Windscreen", Mesh::Box({bw * 0.8f, 0.4f, 0.05f}), {0, 1.1f, bl * 0.5f + 1.1f}, Color::Bytes(120, 180, 230), truck);
    // Two axles under the bed and one under the cab. The turn about z lays each cylinder's axis
    // along x, and a height equal to the radius of 0.3 rests the wheel on the ground.
    for (float z : {-bl * 0.3f, bl * 0.3f, bl * 0.5f + 0.6f})
        for (float x : {-bw * 0.5f, bw * 0.5f})
            Solid("Wheel", Mesh::Cylinder(0.3f, 0.2f, 14), {x, 0.3f, z}, Color::Bytes(30, 30, 34), truck)
                ->transform()
                ->SetLocalEulerAngles({0, 0, 90});

    // The excavator: tracks stay put, the cab turns, the boom stretches.
    const eng::Vector2 p = game->pivot;
    for (float x : {-0.75f, 0.75f})
        Solid("Track", Mesh::Box({0.4f, 0.4f, 1.8f}), {p.x + x, 0.2f, p.y}, Color::Bytes(50, 50, 56), scene);
    // The cab, boom and bucket are empty parents under the anchor with their shapes as children,
    // so the game can pose each as a whole. They get no position here.
    eng::GameObject* cab = eng::GameObject::Create("Cab", f.anchor);
    Solid("Body", Mesh::Box({1.3f, 0.7f, 1.3f}), {0, 0.75f, -0.2f}, Color::Bytes(250, 190, 30), cab->transform());
    Solid("Cabin", Mesh::Box({0.6f, 0.6f, 0.6f}), {-0.3f, 1.4f, 0.1f}, Color::Bytes(250, 190, 30), cab->transform());
    Solid("Glass", Mesh::Box({0.5f, 0.4f, 0.05f}), {-0.3f, 1.45f, 0.42f}, Color::Bytes(120, 180, 230), cab->transform());
    eng::GameObject* boom = eng::GameObject::Create("Boom", f.anchor);
    // The arm is exactly 1 long in z, so scaling the boom by 3 along z gives an arm of length 3.
    Solid("Arm", Mesh::Box({0.26f, 0.26f, 1.0f}), {0, 0, 0}, Color::Bytes(240, 176, 20), boom->transform());
    eng::GameObject* bucket = eng::GameObject::Create("Bucket", f.anchor);
    Solid("Scoop", Mesh::Box({0.9f, 0.3f, 0.7f}), {0, 0, 0}, Color::Bytes(90, 90, 96), bucket->transform());
    for (float x : {-0.3f, 0.0f, 0.3f})
        Solid("Tooth", Mesh::Box({0.1f, 0.1f, 0.2f}), {x, -0.12f, 0.42f}, Color::Bytes(200, 200, 206), bucket->transform());
    game->cab = cab;
    game->boom = boom;
    game->bucket = bucket;

    // The kinds are added in the order of the rules table, small before large, which is also the
    // order of the counts in the file.
    auto* small = AddKind<game::Rock>(game, "SmallRock");
    Solid("Stone", Mesh::Sphere(0.22f, 5, 6), {0, 0.18f, 0}, Color::Bytes(140, 136, 130), small->transform())
        ->transform()
        ->SetLocalScale({1.2f, 0.8f, 1});
    auto* large = AddKind<game::Rock>(game, "LargeRock");
    // Reads the capacity set above, so that must come first: capacity 3 gives a load of 2,
    // capacity 1 a load of 1.
    large->load = std::min(2, game->capacity);  // a bucket too small for two still takes one
    Solid("Boulder", Mesh::Sphere(0.34f, 6, 7), {0, 0.26f, 0}, Color::Bytes(120, 114, 108), large->transform())
        ->transform()
        ->SetLocalScale({1.2f, 0.85f, 1});
    Solid("Chip", Mesh::Sphere(0.16f, 4, 5), {0.25f, 0.15f, 0.1f}, Color::Bytes(150, 144, 136), large->transform());
    // Runs after both kinds are added so that each gets the variation: any turn about the upright
    // axis and a size from 0.85 to 1.15, which takes the boulder's radius of 0.34 from about 0.29
    // to 0.39.
    for (auto& t : game->objectTemplates) {
        t->maxRandomRot = {0, 360, 0};
        t->minBatchRandomScale = 0.85f;
        t->maxBatchRandomScale = 1.15f;
    }
    FinishField(game);
    return game;
}

}  // namespace content::minigame
