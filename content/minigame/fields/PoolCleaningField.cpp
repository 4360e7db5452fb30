// Pool cleaning: a blue pool set in white tiles, autumn leaves floating on it
// and a long-handled skimmer net for the finger.
#include <cmath>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/PoolCleaningGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

namespace {

// The leaf is nearly centred on its origin: at size 1 it runs from z -0.41 at the stem to about
// 0.42 at the tip. Turning it therefore spins it in place. A size of 1.25 stretches this to about
// 1.03 in all.
game::FloatingLeaf* LeafKind(game::PoolCleaningGame* game, const char* name, Color colour, float size) {
    auto* leaf = AddKind<game::FloatingLeaf>(game, name);
    eng::Transform* t = leaf->transform();
    // A pointed blade from two overlapping ovals and a stem.
    Solid("Blade", Mesh::Sphere(0.22f * size, 6, 10), {0, 0.02f, 0}, colour, t)->transform()->SetLocalScale({0.8f, 0.12f, 1.4f});
    // Set 0.005 higher than the blade so that the flat ovals do not share a surface where they
    // overlap.
    Solid("Tip", Mesh::Sphere(0.14f * size, 5, 8), {0, 0.025f, 0.25f * size}, colour, t)
        ->transform()
        ->SetLocalScale({0.8f, 0.12f, 1.2f});
    Solid("Stem", Mesh::Box({0.03f, 0.03f, 0.22f * size}), {0, 0.03f, -0.3f * size}, Color::Bytes(110, 70, 40), t);
    leaf->maxRandomRot = {0, 360, 0};
    leaf->minBatchRandomScale = 0.85f;
    leaf->maxBatchRandomScale = 1.15f;
    return leaf;
}

}  // namespace

game::MiniGameBase* BuildPoolCleaning(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 13.5f, -3.0f};
    view.target = {0, 0, 0.3f};
    view.sky = Color::Bytes(236, 236, 230);
    auto* game = NewField<game::PoolCleaningGame>(screenRoot, entry, view, &f);
    // Set before the net is built, because the mesh, hoop and pole all take their measures from
    // this field.
    game->netRadius = entry.Tune("netRadius");
    game->skimSpeed = entry.Tune("skimSpeed");
    game->drift = entry.Tune("drift");

    eng::Transform* scene = f.root;
    Flat("Deck", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Checks(16, 20, Color::Bytes(240, 240, 236), Color::Bytes(222, 224, 220)));
    // The water covers x -2.9 to 2.9 and z -4.0 to 4.4. The inner edges of the four rims lie
    // exactly on these lines, so a change in its size or place has to be carried over to them.
    Flat("Water", {5.8f, 8.4f}, {0, -0.01f, 0.2f}, Color::White(), scene,
         Speckled(64, Color::Bytes(60, 170, 230), Color::Bytes(140, 220, 255), 0.12f, 31));
    const Color rim = Color::Bytes(250, 250, 250);
    Solid("RimTop", Mesh::Box({6.4f, 0.12f, 0.3f}), {0, 0.06f, 4.55f}, rim, scene);
    Solid("RimBottom", Mesh::Box({6.4f, 0.12f, 0.3f}), {0, 0.06f, -4.15f}, rim, scene);
    // The long sides run from z -4.15 to 4.55, to the middle of the end rims, so the corners
    // overlap and leave no gap.
    Solid("RimLeft", Mesh::Box({0.3f, 0.12f, 8.7f}), {-3.05f, 0.06f, 0.2f}, rim, scene);
    Solid("RimRight", Mesh::Box({0.3f, 0.12f, 8.7f}), {3.05f, 0.06f, 0.2f}, rim, scene);
    Solid("Ladder", Mesh::Box({0.7f, 0.1f, 0.08f}), {2.2f, 0.1f, 4.3f}, Color::Bytes(190, 190, 200), scene);

    LeafKind(game, "Maple", Color::Bytes(230, 90, 40), 1.0f);
    LeafKind(game, "Oak", Color::Bytes(200, 150, 50), 1.25f);

    eng::GameObject* net = eng::GameObject::Create("Net", f.anchor);
    // Twice netRadius across, so the mesh shows the game's reach. The alpha of 0.55 keeps the
    // leaves and water visible through it.
    FlatSprite("Mesh", "white_dot", game->netRadius * 2, {0, 0.02f, 0}, net->transform())
        ->GetComponent<eng::MeshRenderer>()
        ->sharedMaterial->color = Color(0.95f, 0.95f, 1.0f, 0.55f);
    // The hoop: a ring of short segments round the mesh.
    constexpr int kSegments = 16;
    // Each piece is a tenth longer than its share of the circle, so straight boxes still overlap
    // at the joints. With r = 1 the share is about 0.393 and the piece about 0.432.
    const float r = game->netRadius, seg = 2 * 3.14159f * r / kSegments * 1.1f;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * 3.14159f * i / kSegments;
        Solid("Hoop", Mesh::Box({seg, 0.07f, 0.07f}), {r * std::cos(a), 0.04f, r * std::sin(a)}, Color::Bytes(40, 90, 200),
              net->transform())
            ->transform()
            ->SetLocalEulerAngles({0, 90.0f - a * 57.2958f, 0});
    }
    // Set back by the net's radius, so its near end stays just inside the hoop for any tuned size:
    // half its length, tilted by 80 degrees, covers about 1.48 of the 1.4 offset.
    Solid("Pole", Mesh::Cylinder(0.05f, 3.0f, 8), {0, 0.3f, -game->netRadius - 1.4f}, Color::Bytes(200, 200, 210),
          net->transform())
        ->transform()
        ->SetLocalEulerAngles({80, 0, 0});
    game->net = net;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
