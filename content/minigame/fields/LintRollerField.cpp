// Lint rolling: a knitted sweater laid out flat, fluff and hairs stuck to it,
// and a sticky roller that waits below it.
#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/LintRollerGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

game::MiniGameBase* BuildLintRoller(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 14, -1.2f};
    view.target = {0, 0, 0.4f};
    // The same blue as the first stripe of the bed, so what shows past the bed's edge blends in.
    view.sky = Color::Bytes(120, 180, 230);
    auto* game = NewField<game::LintRollerGame>(screenRoot, entry, view, &f);
    game->maxSpeed = entry.Tune("maxSpeed");
    // The game keeps half the tuned width. The drum and axle below are built from this field, so
    // it must be set first: a rollerWidth of 1.6 is stored as 0.8 and gives a drum 1.6 long and an
    // axle 1.9 long.
    game->halfWidth = entry.Tune("rollerWidth") * 0.5f;

    eng::Transform* scene = f.root;
    Flat("Bed", {16, 20}, {0, -0.2f, 0}, Color::White(), scene,
         Stripes(8, Color::Bytes(120, 180, 230), Color::Bytes(136, 192, 238), true));
    // One stripe texture shared by the body and both sleeves, so the knit matches.
    auto knit = Stripes(12, Color::Bytes(170, 70, 180), Color::Bytes(150, 56, 160), true);
    // The cloth is layered by height: sleeves at -0.005, body at 0, collar and hem at 0.01. The
    // body thus hides the sleeves' inner ends, and the trim lies over the body's edges.
    Flat("Body", {4.8f, 6.6f}, {0, 0, 0.2f}, Color::White(), scene, knit);
    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* sleeve = Flat("Sleeve", {1.3f, 4.2f}, {side * 2.9f, -0.005f, 1.3f}, Color::White(), scene, knit);
        // The 90 about x keeps the sleeve lying flat; it is repeated here because the call sets
        // the whole rotation.
        sleeve->transform()->SetLocalEulerAngles({90, side * 25.0f, 0});
    }
    Flat("Collar", {1.8f, 0.5f}, {0, 0.01f, 3.45f}, Color::Bytes(250, 220, 90), scene);
    Flat("Hem", {4.8f, 0.4f}, {0, 0.01f, -3.0f}, Color::Bytes(250, 220, 90), scene);

    auto* fluff = AddKind<game::MiniGameObjectBase>(game, "Fluff");
    // Squashed to half its height, the ball reaches from -0.01 to 0.13, so it looks stuck to the
    // wool and not resting on it.
    Solid("Ball", Mesh::Sphere(0.14f, 6, 8), {0, 0.06f, 0}, Color::Bytes(236, 236, 240), fluff->transform())
        ->transform()
        ->SetLocalScale({1.2f, 0.5f, 1});
    Solid("Wisp", Mesh::Sphere(0.09f, 5, 6), {0.12f, 0.05f, 0.05f}, Color::Bytes(210, 210, 220), fluff->transform());
    // Only the fluff varies in size here; the hair keeps its default scale range.
    fluff->minBatchRandomScale = 0.8f;
    fluff->maxBatchRandomScale = 1.3f;
    auto* hair = AddKind<game::MiniGameObjectBase>(game, "Hair");
    Solid("Strand", Mesh::Box({0.5f, 0.03f, 0.04f}), {0, 0.03f, 0}, Color::Bytes(60, 40, 30), hair->transform());
    // The bent piece starts on the strand near x 0.2 and ends near x 0.4, z 0.16, so the two boxes
    // read as one kinked hair.
    Solid("Curl", Mesh::Box({0.25f, 0.03f, 0.04f}), {0.3f, 0.03f, 0.08f}, Color::Bytes(60, 40, 30), hair->transform())
        ->transform()
        ->SetLocalEulerAngles({0, -40, 0});
    // Placed after both kinds are added, so that fluff and hair alike may be turned to any
    // heading.
    for (auto& t : game->objectTemplates) t->maxRandomRot = {0, 360, 0};

    eng::GameObject* roller = eng::GameObject::Create("Roller", f.anchor);
    // The drum is its own object so that it can turn apart from the axle and handle, which hang
    // from the roller. Its centre is 0.3 up, equal to its radius, so it touches the sweater at 0.
    eng::GameObject* drum = eng::GameObject::Create("Drum", roller->transform());
    drum->transform()->SetLocalPosition({0, 0.3f, 0});
    // The quarter turn is put on the mesh and not on the drum, so the drum's own rotation starts
    // at zero and its length lies along x.
    Solid("Sticky", Mesh::Cylinder(0.3f, game->halfWidth * 2, 20), {0, 0, 0}, Color::Bytes(250, 250, 236), drum->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    // A radius 0.005 larger than the sticky cylinder's lets the band show; at equal radii the two
    // surfaces would flicker.
    Solid("Stripe", Mesh::Cylinder(0.305f, 0.1f, 20), {0, 0, 0}, Color::Bytes(255, 120, 160), drum->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
    Solid("Axle", Mesh::Box({game->halfWidth * 2 + 0.3f, 0.08f, 0.08f}), {0, 0.3f, 0}, Color::Bytes(120, 120, 140),
          roller->transform());
    Solid("Handle", Mesh::Capsule(0.12f, 1.6f, 10), {0, 0.5f, -1.0f}, Color::Bytes(80, 140, 255), roller->transform())
        ->transform()
        ->SetLocalEulerAngles({70, 0, 0});
    game->roller = roller;
    game->drum = drum;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
