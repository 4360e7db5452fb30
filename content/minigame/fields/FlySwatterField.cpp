// Fly swatting: a picnic table under a checked cloth with a plate and a fruit
// bowl, flies buzzing over it and a red swatter for the finger.
#include <algorithm>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/FlySwatterGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

namespace {

// Builds one kind of fly with its head towards +z. The size scales the body and the spread of the
// wings, but the wings' height and the shadow's drop are fixed.
game::Fly* FlyKind(game::FlySwatterGame* game, const char* name, Color body, float size, float speed, float dodge) {
    auto* fly = AddKind<game::Fly>(game, name);
    eng::Transform* t = fly->transform();
    Solid("Body", Mesh::Sphere(0.16f * size, 8, 10), {0, 0, 0}, body, t)->transform()->SetLocalScale({0.8f, 0.7f, 1.3f});
    Solid("Head", Mesh::Sphere(0.1f * size, 6, 8), {0, 0.02f, 0.2f * size}, Color::Bytes(150, 30, 30), t);
    for (float side : {-1.0f, 1.0f}) {
        // The see-through parts, these wings and the shadow below, pass true as the last argument
        // along with an alpha below 1. The opaque floor and cloth leave it out.
        eng::GameObject* wing = Flat("Wing", {0.26f * size, 0.36f * size}, {side * 0.17f * size, 0.1f, -0.05f},
                                     Color(0.9f, 0.95f, 1.0f, 0.6f), t, nullptr, true);
        // The call sets all three angles at once, so the 90 that lays the wing flat has to be
        // given together with the mirrored 20 degree turn.
        wing->transform()->SetLocalEulerAngles({90, side * 20.0f, 0});
    }
    // Its shadow on the cloth.
    Flat("Shadow", {0.3f * size, 0.4f * size}, {0, -0.33f, 0}, Color(0, 0, 0, 0.25f), t, nullptr, true);
    fly->speed = speed;
    fly->dodgeChance = dodge;
    return fly;
}

}  // namespace

game::MiniGameBase* BuildFlySwatter(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 14, -2.2f};
    view.target = {0, 0, 0.6f};
    view.sky = Color::Bytes(150, 120, 96);
    auto* game = NewField<game::FlySwatterGame>(screenRoot, entry, view, &f);
    game->swatRadius = entry.Tune("swatRadius");
    // Kept in a local and not on the game, because each kind of fly gets its own chance derived
    // from it.
    const float dodge = entry.Tune("dodgeChance");

    eng::Transform* scene = f.root;
    // Lies 0.6 below the cloth, which is at height 0, so the cloth reads as a raised table top.
    Flat("Floor", {16, 20}, {0, -0.6f, 0}, Color::White(), scene,
         Stripes(10, Color::Bytes(160, 120, 90), Color::Bytes(146, 108, 80), false));
    // The 14 by 21 checks keep the cells almost square on this cloth: 6.2 / 14 is about 0.44 and
    // 9.4 / 21 about 0.45.
    Flat("Cloth", {6.2f, 9.4f}, {0, 0, 0.5f}, Color::White(), scene,
         Checks(14, 21, Color::Bytes(250, 200, 120), Color::Bytes(255, 250, 236)));
    Solid("Plate", Mesh::Cylinder(0.7f, 0.06f, 24), {-1.6f, 0.03f, 3.2f}, Color::Bytes(250, 250, 255), scene);
    // Its underside is at 0.05 and the plate's top at 0.06, so the cake sinks in slightly and
    // shows no gap.
    Solid("Cake", Mesh::Cylinder(0.4f, 0.3f, 18), {-1.6f, 0.2f, 3.2f}, Color::Bytes(250, 200, 150), scene);
    Solid("Bowl", Mesh::Cylinder(0.8f, 0.3f, 24), {1.7f, 0.15f, -2.4f}, Color::Bytes(90, 170, 230), scene);
    // The bowl is a solid cylinder with its top at 0.3. Both fruits reach down to 0.1, so their
    // lower part is hidden and they seem to lie in it.
    Solid("Apple", Mesh::Sphere(0.3f, 10, 12), {1.5f, 0.4f, -2.3f}, Color::Bytes(230, 50, 50), scene);
    Solid("Orange", Mesh::Sphere(0.3f, 10, 12), {1.95f, 0.4f, -2.5f}, Color::Bytes(255, 160, 40), scene);

    FlyKind(game, "Housefly", Color::Bytes(40, 40, 48), 1.4f, 1.4f, dodge);
    // The faster fly also dodges more, capped at certainty: a tuned 0.3 becomes 0.45, while 0.9
    // would be 1.05 and is held at 1.
    FlyKind(game, "Bluebottle", Color::Bytes(40, 70, 170), 1.7f, 2.0f, std::min(1.0f, dodge + 0.15f));

    eng::GameObject* swatter = eng::GameObject::Create("Swatter", f.anchor);
    Flat("Mesh", {1.3f, 1.3f}, {0, 0, 0}, Color::Bytes(230, 40, 50, 235), swatter->transform(),
         Checks(8, 8, Color::Bytes(230, 40, 50), Color::Bytes(255, 120, 120)), true);
    // Runs from z -3.0 to -0.6 and so overlaps the head, whose edge is at -0.65.
    Solid("Handle", Mesh::Box({0.14f, 0.08f, 2.4f}), {0, 0.02f, -1.8f}, Color::Bytes(250, 210, 60), swatter->transform());
    swatter->SetActive(false);
    game->swatter = swatter;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
