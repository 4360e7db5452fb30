// Vacuuming: a striped rug on a wooden floor, grey motes and fat dust bunnies
// on it, and an upright vacuum cleaner whose head follows the finger.
#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/VacuumCleanerGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

// Lays out the rug and floor, registers two dust templates with the game and assembles the vacuum
// head under the frame's anchor. The tuned suction radius goes to the game and also sizes the
// faint circle under the head, so what the player sees matches the number the game holds.
// FinishField closes the build once the templates and head are set.
game::MiniGameBase* BuildVacuumCleaner(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 13, -3.5f};
    view.target = {0, 0, 0.5f};
    view.sky = Color::Bytes(176, 130, 92);
    auto* game = NewField<game::VacuumCleanerGame>(screenRoot, entry, view, &f);
    // Must be read before the reach circle is made, which takes twice this value as its size: a
    // radius of 1.5 gives a circle 3 across.
    game->suctionRadius = entry.Tune("suctionRadius");
    game->pull = entry.Tune("pull");

    eng::Transform* scene = f.root;
    // The flat layers are kept apart by height, not by the order they are made in: floor at -0.02,
    // border at -0.01, rug at 0 and the reach circle at 0.01. Equal heights would make them
    // flicker.
    Flat("Floor", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Stripes(12, Color::Bytes(176, 130, 92), Color::Bytes(160, 116, 80), true));
    Flat("Rug", {6.0f, 8.4f}, {0, 0, 0.4f}, Color::White(), scene,
         Stripes(9, Color::Bytes(70, 120, 190), Color::Bytes(230, 226, 210), true));
    // It is 0.4 larger than the rug both ways around the same centre, which leaves a 0.2 edge
    // showing on all sides.
    Flat("RugBorder", {6.4f, 8.8f}, {0, -0.01f, 0.4f}, Color::Bytes(200, 70, 60), scene);

    auto* mote = AddKind<game::DustBit>(game, "Mote");
    // Squashed to 0.6 of its height, the 0.1 sphere is 0.06 from centre to base, so at y 0.06 it
    // just rests on the rug.
    Solid("Fluff", Mesh::Sphere(0.1f, 5, 6), {0, 0.06f, 0}, Color::Bytes(130, 130, 136), mote->transform())
        ->transform()
        ->SetLocalScale({1.3f, 0.6f, 1});
    mote->minBatchRandomScale = 0.8f;
    mote->maxBatchRandomScale = 1.3f;
    auto* bunny = AddKind<game::DustBit>(game, "Bunny");
    bunny->weight = 2.5f;
    Solid("Body", Mesh::Sphere(0.26f, 7, 9), {0, 0.14f, 0}, Color::Bytes(150, 148, 150), bunny->transform())
        ->transform()
        ->SetLocalScale({1.2f, 0.7f, 1});
    Solid("Tuft", Mesh::Sphere(0.14f, 5, 6), {0.2f, 0.18f, 0.1f}, Color::Bytes(120, 118, 124), bunny->transform());
    Solid("Hair", Mesh::Box({0.5f, 0.02f, 0.03f}), {-0.1f, 0.05f, -0.15f}, Color::Bytes(70, 60, 60), bunny->transform())
        ->transform()
        ->SetLocalEulerAngles({0, 30, 0});
    // Runs after both kinds are added, as it reaches just the templates already in the list. The
    // turn is about the upright axis alone, so the dust stays flat on the rug.
    for (auto& t : game->objectTemplates) t->maxRandomRot = {0, 360, 0};

    // The head on the floor, the body and handle standing back from it.
    eng::GameObject* head = eng::GameObject::Create("VacuumHead", f.anchor);
    eng::Transform* h = head->transform();
    // The nozzle sits over the head's own origin, so moving the head places the nozzle, with the
    // other parts following as children.
    Solid("Nozzle", Mesh::Box({1.1f, 0.2f, 0.5f}), {0, 0.1f, 0}, Color::Bytes(220, 50, 60), h);
    Solid("Brush", Mesh::Box({1.0f, 0.06f, 0.1f}), {0, 0.02f, 0.2f}, Color::Bytes(40, 40, 44), h);
    Solid("Body", Mesh::Capsule(0.3f, 1.2f, 12), {0, 0.6f, -0.8f}, Color::Bytes(240, 240, 245), h)
        ->transform()
        ->SetLocalEulerAngles({60, 0, 0});
    Solid("Handle", Mesh::Cylinder(0.06f, 1.8f, 8), {0, 1.2f, -1.8f}, Color::Bytes(90, 90, 100), h)
        ->transform()
        ->SetLocalEulerAngles({60, 0, 0});
    // The reach of the suction, faint on the rug.
    FlatSprite("Reach", "white_dot", game->suctionRadius * 2, {0, 0.01f, 0}, h)
        ->GetComponent<eng::MeshRenderer>()
        ->sharedMaterial->color = Color(1, 1, 1, 0.2f);
    game->head = head;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
