// Wiping glasses: a pair of spectacles lying open on a felt mat, their lenses
// clouded with fingerprints and smears, and a soft cloth for the finger.
#include <cmath>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/kit/CoveragePatch.h"
#include "game/minigame/types/WipeGlassesGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector2;
using eng::Vector3;

namespace {

// The rim of a lens: short pieces round an ellipse.
void Rim(eng::Transform* parent, Vector2 centre, Vector2 half, Color colour) {
    constexpr int kPieces = 28;
    for (int i = 0; i < kPieces; ++i) {
        // A piece ends at the angle where the next begins, and the last one comes back round to
        // the first, so the ring closes.
        const float a0 = 6.2832f * i / kPieces, a1 = 6.2832f * (i + 1) / kPieces;
        const Vector2 p0 = centre + Vector2(std::cos(a0) * half.x, std::sin(a0) * half.y);
        const Vector2 p1 = centre + Vector2(std::cos(a1) * half.x, std::sin(a1) * half.y);
        const Vector2 d = p1 - p0;
        // The box spans the chord between two points of the ellipse, made 15% longer so that
        // neighbours overlap and the outer corners of the joints don't gape. On a circle of radius
        // 1 the chord is about 0.224 and the box about 0.257.
        eng::GameObject* piece = Solid("Rim", Mesh::Box({glm::length(d) * 1.15f, 0.12f, 0.14f}),
                                       {(p0.x + p1.x) * 0.5f, 0.1f, (p0.y + p1.y) * 0.5f}, colour, parent);
        // A positive turn about y swings the x axis towards -z, hence the minus sign. A chord
        // pointing along +z has an angle of 90 and needs a turn of -90.
        piece->transform()->SetLocalEulerAngles({0, -std::atan2(d.y, d.x) * eng::Mathf::Rad2Deg, 0});
    }
}

}  // namespace

// Draws the spectacles around the lens centres and half sizes the game object already holds, so
// lenses, rims, bridge and temples follow those values. Smudge templates and the cloth are then
// handed to the game before FinishField.
game::MiniGameBase* BuildWipeGlasses(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 12, -1.0f};
    view.target = {0, 0, 0.6f};
    view.sky = Color::Bytes(60, 110, 90);
    auto* game = NewField<game::WipeGlassesGame>(screenRoot, entry, view, &f);
    // Needed before the cloth is made, since its felt and corner are sized from this radius.
    game->clothRadius = entry.Tune("clothRadius");
    game->wear = entry.Tune("wear");

    eng::Transform* scene = f.root;
    Flat("Mat", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Speckled(64, Color::Bytes(60, 110, 90), Color::Bytes(50, 96, 78), 0.2f, 71));
    Flat("Case", {4.2f, 1.6f}, {0, -0.01f, -3.0f}, Color::Bytes(40, 40, 60), scene);
    Flat("CaseLining", {3.9f, 1.3f}, {0, 0.0f, -3.0f}, Color::Bytes(170, 60, 80), scene);

    const Color frame = Color::Bytes(30, 30, 36);
    for (const Vector2& c : game->lensCentre) {
        eng::GameObject* lens = FlatSprite("Lens", "white_dot", game->lensHalf.x * 2, {c.x, 0.0f, c.y}, scene);
        // Separate scales for the two axes stretch the round dot into the ellipse that Rim
        // outlines.
        lens->transform()->SetLocalScale({game->lensHalf.x * 2, game->lensHalf.y * 2, 1});
        lens->GetComponent<eng::MeshRenderer>()->sharedMaterial->color = Color(0.86f, 0.95f, 1.0f, 0.85f);
        Rim(scene, c, game->lensHalf, frame);
    }
    const Vector2 l = game->lensCentre[0], r = game->lensCentre[1];
    // Fills the gap between the lenses plus 0.15 into either rim. With centres at -1.5 and 1.5 and
    // a half width of 1.2, the gap is 0.6 and the bridge 0.9. This relies on entry 0 being the
    // left lens and on both lying at the same height.
    Solid("Bridge", Mesh::Box({r.x - l.x - game->lensHalf.x * 2 + 0.3f, 0.1f, 0.14f}), {(l.x + r.x) * 0.5f, 0.12f, l.y + 0.45f},
          frame, scene);
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 c = side < 0 ? l : r;
        // The arm sits just inside the lens's outer edge and runs from 0.3 to 3.5 above its
        // centre.
        Solid("Temple", Mesh::Box({0.12f, 0.1f, 3.2f}), {c.x + side * (game->lensHalf.x - 0.05f), 0.1f, c.y + 1.9f}, frame,
              scene);
    }

    // The fourth value is the opacity, below 255 so that the lens still shows through the dirt.
    const Color dirt[2] = {Color::Bytes(150, 140, 120, 210), Color::Bytes(200, 180, 110, 200)};
    const char* names[2] = {"Fingerprint", "Smear"};
    for (int k = 0; k < 2; ++k) {
        auto* smudge = AddKind<game::CoveragePatch>(game, names[k]);
        FlatLook(smudge->gameObject(), Color::White(), true);
        smudge->colour = dirt[k];
        smudge->mottle = k == 0 ? 0.3f : 0.15f;
        smudge->lumpiness = k == 0 ? 0.15f : 0.35f;
        // Above the lens at 0 but below the rim's top at 0.16, so the frame stands out over the
        // dirt.
        smudge->transform()->SetLocalPosition({0, 0.05f, 0});
        smudge->meshRenderer = smudge->GetComponent<eng::MeshRenderer>();
    }

    eng::GameObject* cloth = eng::GameObject::Create("Cloth", f.anchor);
    // The square reaches 1.1 radii from the centre, slightly past the wiping circle's edge along
    // the axes.
    Flat("Felt", {game->clothRadius * 2.2f, game->clothRadius * 2.2f}, {0, 0, 0}, Color::White(), cloth->transform(),
         Checks(6, 6, Color::Bytes(250, 200, 220), Color::Bytes(240, 180, 206)));
    Flat("Corner", {game->clothRadius * 1.2f, game->clothRadius * 1.2f}, {game->clothRadius * 0.9f, 0.02f, -game->clothRadius * 0.9f},
         Color::Bytes(236, 170, 196), cloth->transform());
    // Hidden at first; the game keeps the reference through which it can be shown.
    cloth->SetActive(false);
    game->cloth = cloth;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
