// Laundry: a tiled laundry room with a front-loading washing machine against
// the top wall, its round door open, and a wicker basket of shirts, socks and
// towels at the bottom.
#include <cmath>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/LaundryGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

game::MiniGameBase* BuildLaundry(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 12, -5.0f};
    view.target = {0, 0, 0.4f};
    view.sky = Color::Bytes(210, 226, 236);
    auto* game = NewField<game::LaundryGame>(screenRoot, entry, view, &f);
    game->friction = entry.Tune("friction");
    game->maxThrow = entry.Tune("maxThrow");

    eng::Transform* scene = f.root;
    Flat("Floor", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Checks(16, 20, Color::Bytes(226, 236, 244), Color::Bytes(200, 214, 228)));
    // This is a flat strip like the floor, not an upright wall. It covers z 3.6 to 7.6 and lies
    // 0.02 above the floor so that it wins over it.
    Flat("Wall", {16, 4}, {0, 0.0f, 5.6f}, Color::Bytes(180, 210, 230), scene);

    // The washer: a white cabinet whose front faces the room, the open door.
    const eng::Vector2 door = game->doorCentre;
    eng::GameObject* washer = eng::GameObject::Create("Washer", f.anchor);
    // The cabinet is 1.8 deep, so with the 0.6 shift its front face comes to door.y - 0.3, close
    // to the point the game treats as the door's centre. Moving doorCentre moves the whole
    // machine, since its parts are children placed in local coordinates.
    washer->transform()->SetLocalPosition({door.x, 0, door.y + 0.6f});
    eng::Transform* w = washer->transform();
    Solid("Cabinet", Mesh::Box({2.6f, 2.4f, 1.8f}), {0, 1.2f, 0}, Color::Bytes(248, 248, 250), w);
    Solid("Panel", Mesh::Box({2.6f, 0.5f, 0.1f}), {0, 2.2f, -0.92f}, Color::Bytes(200, 206, 216), w);
    // Cylinders are built standing on end; 90 degrees about x turns the knob's round face to the
    // front. The ring and drum below are turned the same way.
    Solid("Knob", Mesh::Cylinder(0.14f, 0.1f, 12), {0.8f, 2.2f, -0.98f}, Color::Bytes(60, 140, 230), w)
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    // The door's ring and the dark drum behind it, facing the camera.
    Solid("Ring", Mesh::Cylinder(game->doorRadius + 0.12f, 0.08f, 28), {0, 1.0f, -0.92f}, Color::Bytes(170, 176, 186), w)
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    // The ring is a solid disc, not a hoop, so the drum's face must stand in front of it: -1.0
    // against -0.96. Only the outer 0.12 of the ring then shows. Unlit keeps the opening evenly
    // dark.
    Solid("Drum", Mesh::Cylinder(game->doorRadius, 0.1f, 28), {0, 1.0f, -0.95f}, Color::Bytes(40, 46, 60), w,
          eng::Material::Shader::Unlit)
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    // Both the sideways shift and the radius follow doorRadius, so the open door stays beside the
    // opening and matches it in size. The -60 turn makes it stand ajar.
    Solid("Hatch", Mesh::Cylinder(game->doorRadius + 0.1f, 0.08f, 28), {-(game->doorRadius + 0.7f), 1.0f, -1.4f},
          Color(0.75f, 0.85f, 0.95f), w)
        ->transform()
        ->SetLocalEulerAngles({90, -60, 0});
    game->washer = washer;
    // The door's width marked on the floor before it.
    Flat("Mat", {game->doorRadius * 2, 0.5f}, {door.x, -0.01f, game->frontLine - 0.3f}, Color::Bytes(120, 180, 230), scene);

    // The basket.
    const game::FieldRect b = game->basket;
    const eng::Vector2 bc = b.Centre();
    // Drawn 0.2 larger than the game's rectangle on each side, so clothes at its edge still lie on
    // wicker. A rectangle 4 wide gives a base of 4.4 and a rim of 4.6.
    Flat("Basket", {b.max.x - b.min.x + 0.4f, b.max.y - b.min.y + 0.4f}, {bc.x, -0.01f, bc.y}, Color::White(), scene,
         Checks(12, 6, Color::Bytes(200, 160, 100), Color::Bytes(176, 136, 80)));
    Solid("RimTop", Mesh::Box({b.max.x - b.min.x + 0.6f, 0.2f, 0.12f}), {bc.x, 0.1f, b.max.y + 0.25f},
          Color::Bytes(150, 110, 60), scene);

    auto* shirt = AddKind<game::Garment>(game, "Shirt");
    Solid("Body", Mesh::Box({0.6f, 0.08f, 0.7f}), {0, 0.04f, 0}, Color::Bytes(240, 90, 90), shirt->transform());
    for (float side : {-1.0f, 1.0f})
        Solid("Sleeve", Mesh::Box({0.3f, 0.07f, 0.22f}), {side * 0.42f, 0.04f, 0.2f}, Color::Bytes(240, 90, 90),
              shirt->transform())
            ->transform()
            ->SetLocalEulerAngles({0, side * -30.0f, 0});
    auto* sock = AddKind<game::Garment>(game, "Sock");
    Solid("Leg", Mesh::Box({0.18f, 0.07f, 0.5f}), {0, 0.04f, 0.05f}, Color::Bytes(90, 170, 250), sock->transform());
    Solid("Foot", Mesh::Box({0.3f, 0.07f, 0.18f}), {0.08f, 0.04f, -0.22f}, Color::Bytes(90, 170, 250), sock->transform());
    // Slightly wider and taller than the leg, so its faces stand clear of the leg's instead of
    // coinciding with them. The towel's hem does the same.
    Solid("Stripe", Mesh::Box({0.19f, 0.075f, 0.06f}), {0, 0.045f, 0.25f}, Color::White(), sock->transform());
    auto* towel = AddKind<game::Garment>(game, "Towel");
    Solid("Cloth", Mesh::Box({0.75f, 0.1f, 0.5f}), {0, 0.05f, 0}, Color::Bytes(250, 210, 60), towel->transform());
    Solid("Hem", Mesh::Box({0.76f, 0.11f, 0.08f}), {0, 0.05f, 0.2f}, Color::Bytes(240, 150, 40), towel->transform());
    // Runs after the kinds are added so that it reaches their templates. Turns stay within 50
    // degrees either way, which keeps the garments roughly upright to the player.
    for (auto& t : game->objectTemplates) {
        t->minRandomRot = {0, -50, 0};
        t->maxRandomRot = {0, 50, 0};
    }
    FinishField(game);
    return game;
}

}  // namespace content::minigame
