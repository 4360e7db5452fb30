// Tidying up: a playroom with a wooden floor, toys strewn over a rug and a
// long shelf against the wall whose spots are marked with each toy's shape.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/minigame/types/PutThingsAwayGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector2;
using eng::Vector3;

namespace {

// Builds the outline in the x-y plane with the given depth, so callers lay it down with Lying.
std::shared_ptr<Mesh> StarMesh(float outer, float depth) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up. Even ones are tips and odd ones
        // notches at 0.45 of the radius: i = 0 gives (0, outer) and i = 1 lies at 126 degrees,
        // drawn in. The outline needs both in turn to have five points.
        const float a = 1.5708f + 3.14159f * i / 5;
        const float r = i % 2 ? outer * 0.45f : outer;
        points.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return Mesh::FromPolygon(points, depth);
}

// Lays a shape made upright in x-y down on the floor.
eng::GameObject* Lying(eng::GameObject* go) {
    // Turns the shape's up direction towards +z, so a star's first tip points to the top of the
    // field. Returning the object lets the call wrap Solid.
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    return go;
}

// The look of each kind, built under `t`: as a toy (solid, bright) or as the
// mark of its spot (a flat dark silhouette).
void Ball(eng::Transform* t, bool mark) {
    if (mark) {
        // 0.72 across against the ball's 0.64, so a dark edge still shows round a toy that is in
        // place. The block's and star's marks are larger than their toys for the same effect.
        FlatSprite("Mark", "white_dot", 0.72f, {0, 0, 0}, t)->GetComponent<eng::MeshRenderer>()->sharedMaterial->color =
            Color(0.25f, 0.18f, 0.12f, 0.6f);
        return;
    }
    Solid("Ball", Mesh::Sphere(0.32f, 10, 14), {0, 0.32f, 0}, Color::Bytes(240, 60, 70), t);
    Solid("Band", Mesh::Cylinder(0.325f, 0.12f, 16), {0, 0.32f, 0}, Color::Bytes(255, 240, 80), t)
        ->transform()
        ->SetLocalEulerAngles({0, 0, 90});
}
void Block(eng::Transform* t, bool mark) {
    if (mark) {
        Flat("Mark", {0.62f, 0.62f}, {0, 0, 0}, Color(0.25f, 0.18f, 0.12f, 0.6f), t, nullptr, true);
        return;
    }
    Solid("Block", Mesh::Box({0.56f, 0.56f, 0.56f}), {0, 0.28f, 0}, Color::Bytes(60, 140, 240), t);
    // Lies on the block's top face at 0.56 and rises 0.02 above it.
    Solid("Letter", Mesh::Box({0.2f, 0.02f, 0.3f}), {0, 0.57f, 0}, Color::Bytes(255, 255, 255), t);
}
void Star(eng::Transform* t, bool mark) {
    if (mark) {
        // Only 0.01 thick, so it reads as flat, and drawn with the transparent shader because its
        // colour has an alpha of 0.6.
        Lying(Solid("Mark", StarMesh(0.4f, 0.01f), {0, 0, 0}, Color(0.25f, 0.18f, 0.12f, 0.6f), t,
                    eng::Material::Shader::UnlitTransparent));
        return;
    }
    Lying(Solid("Star", StarMesh(0.36f, 0.18f), {0, 0.1f, 0}, Color::Bytes(255, 200, 40), t));
}
void Duck(eng::Transform* t, bool mark) {
    const Color c = mark ? Color(0.25f, 0.18f, 0.12f, 0.6f) : Color::Bytes(255, 220, 50);
    if (mark) {
        FlatSprite("Mark", "white_dot", 0.62f, {0, 0, -0.05f}, t)->GetComponent<eng::MeshRenderer>()->sharedMaterial->color = c;
        // Raised by 0.001 because it overlaps the body's disc, and two discs at one height would
        // flicker.
        FlatSprite("MarkHead", "white_dot", 0.36f, {0, 0.001f, 0.3f}, t)
            ->GetComponent<eng::MeshRenderer>()
            ->sharedMaterial->color = c;
        return;
    }
    Solid("Body", Mesh::Sphere(0.3f, 10, 12), {0, 0.25f, -0.05f}, c, t)->transform()->SetLocalScale({1, 0.8f, 1.2f});
    Solid("Head", Mesh::Sphere(0.18f, 8, 10), {0, 0.5f, 0.25f}, c, t);
    Solid("Beak", Mesh::Box({0.14f, 0.06f, 0.14f}), {0, 0.48f, 0.45f}, Color::Bytes(255, 130, 30), t);
}

using Look = void (*)(eng::Transform*, bool);
// Must stay in step with kNames: one index picks the name, the toy and its mark. The bool chooses
// between the last two.
constexpr Look kLooks[4] = {Ball, Block, Star, Duck};
constexpr const char* kNames[4] = {"Ball", "Block", "Star", "Duck"};

}  // namespace

game::MiniGameBase* BuildPutThingsAway(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    view.eye = {0, 13, -4.0f};
    view.target = {0, 0, 0.5f};
    view.sky = Color::Bytes(240, 220, 190);
    auto* game = NewField<game::PutThingsAwayGame>(screenRoot, entry, view, &f);
    game->snapRadius = entry.Tune("snapRadius");

    eng::Transform* scene = f.root;
    Flat("Floor", {16, 20}, {0, -0.02f, 0}, Color::White(), scene,
         Stripes(12, Color::Bytes(214, 170, 120), Color::Bytes(200, 156, 108), false));
    Flat("Rug", {5.8f, 5.4f}, {0, -0.01f, -1.1f}, Color::White(), scene,
         Checks(6, 6, Color::Bytes(140, 200, 120), Color::Bytes(170, 220, 150)));
    Flat("Wall", {16, 3}, {0, -0.015f, 5.4f}, Color::Bytes(250, 236, 210), scene);
    // The shelf: two long boards, spots marked on them.
    for (float z : {2.4f, 3.7f}) {
        Solid("Board", Mesh::Box({5.8f, 0.08f, 1.1f}), {0, -0.02f, z}, Color::Bytes(150, 96, 60), scene);
        Solid("Lip", Mesh::Box({5.8f, 0.14f, 0.08f}), {0, 0.05f, z - 0.55f}, Color::Bytes(120, 74, 46), scene);
    }

    int total = 0;
    for (int n : entry.objects) total += n;
    // The spots, as many as the run has toys, in rows of up to four per board.
    const int perRow = std::max(4, (total + 1) / 2);
    for (int i = 0; i < total; ++i) {
        const int row = i / perRow, col = i % perRow;
        // The last row may be short, and its own count spreads it over the full width instead of
        // leaving it bunched at the left.
        const int inRow = std::min(perRow, total - row * perRow);
        const float step = 5.2f / std::max(inRow, 1);
        game::PutThingsAwayGame::Spot s;
        // Each spot takes the middle of an equal share of 5.2, which stays within the 5.8 board.
        // Four in a row stand at -1.95, -0.65, 0.65 and 1.95; a single one stands at 0.
        s.at = {-2.6f + step * (col + 0.5f), row == 0 ? 2.4f : 3.7f};
        game->spots.push_back(s);
    }
    for (int k = 0; k < 4; ++k) {
        auto* toy = AddKind<game::MiniGameObjectBase>(game, kNames[k]);
        kLooks[k](toy->transform(), false);
        toy->minRandomRot = {0, -40, 0};
        toy->maxRandomRot = {0, 40, 0};
        // Made as a prefab with no parent in the field, so its layer is set by hand once its parts
        // exist. The marks are stored in the same order as the kinds are added, so index k means
        // the same toy in both.
        eng::GameObject* mark = eng::GameObject::CreatePrefab((std::string(kNames[k]) + "Mark").c_str());
        kLooks[k](mark->transform(), true);
        OnFieldLayer(mark);
        game->markLooks.emplace_back(mark);
    }
    FinishField(game);
    return game;
}

}  // namespace content::minigame
