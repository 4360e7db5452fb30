// Window cleaning: a four-pane window in a brick wall, seen straight on, with
// mud and grime patches on the glass and a squeegee for the finger.
#include "content/minigame/FieldParts.h"
#include "content/minigame/Fields.h"
#include "engine/scene/Transform.h"
#include "game/minigame/kit/CoveragePatch.h"
#include "game/minigame/types/WindowCleaningGame.h"

namespace content::minigame {

using eng::Color;
using eng::Mesh;
using eng::Vector3;

// Builds the window lying flat on the ground plane, with +z as its top, and looks down on it from
// directly above. Two dirt templates and a squeegee are handed to the game along with the tuned
// radius and wear, and the patch size range is set before FinishField ends the build.
game::MiniGameBase* BuildWindowCleaning(eng::Transform* screenRoot, const TypeEntry& entry) {
    FieldFrame f;
    FieldView view;
    // Eye and target share x and z, so the view has no slant and the window's sides stay parallel.
    view.eye = {0, 14, 0.3f};
    view.target = {0, 0, 0.3f};
    view.sky = Color::Bytes(196, 110, 84);
    auto* game = NewField<game::WindowCleaningGame>(screenRoot, entry, view, &f);
    game->toolRadius = entry.Tune("toolRadius");
    game->wear = entry.Tune("wear");

    eng::Transform* scene = f.root;
    Flat("Wall", {12, 16}, {0, -0.3f, 0}, Color::White(), scene,
         Speckled(64, Color::Bytes(196, 110, 84), Color::Bytes(150, 76, 60), 0.25f, 11));
    const Color wood = Color::Bytes(245, 245, 240);
    // The frame pieces overlap the glass a little, so no strip of wall shows between them. The
    // glass ends at z 4.45, while this bar begins at 4.55 - 0.175 = 4.375.
    Solid("FrameTop", Mesh::Box({6.4f, 0.3f, 0.35f}), {0, 0, 4.55f}, wood, scene);
    Solid("FrameBottom", Mesh::Box({6.8f, 0.3f, 0.5f}), {0, 0, -4.0f}, wood, scene);
    Solid("FrameLeft", Mesh::Box({0.35f, 0.3f, 8.9f}), {-3.05f, 0, 0.3f}, wood, scene);
    Solid("FrameRight", Mesh::Box({0.35f, 0.3f, 8.9f}), {3.05f, 0, 0.3f}, wood, scene);
    Flat("Glass", {5.8f, 8.3f}, {0, -0.05f, 0.3f}, Color::White(), scene,
         Stripes(6, Color::Bytes(176, 226, 250), Color::Bytes(196, 236, 255), false));
    // Both bars are centred on the glass at z 0.3, which makes the four panes equal. Move the
    // glass and these must move with it.
    Solid("MullionV", Mesh::Box({0.16f, 0.12f, 8.3f}), {0, 0.02f, 0.3f}, wood, scene);
    Solid("MullionH", Mesh::Box({5.8f, 0.12f, 0.16f}), {0, 0.02f, 0.3f}, wood, scene);
    Solid("Sill", Mesh::Box({7.2f, 0.2f, 0.6f}), {0, 0.05f, -4.45f}, Color::Bytes(120, 84, 60), scene);

    const Color dirt[2] = {Color::Bytes(118, 86, 54), Color::Bytes(104, 110, 82)};
    const char* names[2] = {"Mud", "Grime"};
    // The index ties name, colour and lumpiness together: 0 is the lumpier brown mud, 1 the
    // smoother grime.
    for (int k = 0; k < 2; ++k) {
        auto* patch = AddKind<game::CoveragePatch>(game, names[k]);
        // The look is plain white, and the dirt's own colour goes to the patch. The renderer is
        // fetched further down, after this call has set up the look.
        FlatLook(patch->gameObject(), Color::White(), true);
        patch->colour = dirt[k];
        patch->lumpiness = k == 0 ? 0.35f : 0.2f;
        // Lifts the dirt 0.13 above the glass, which lies at -0.05.
        patch->transform()->SetLocalPosition({0, 0.08f, 0});
        patch->meshRenderer = patch->GetComponent<eng::MeshRenderer>();
    }
    game->minPatch = 1.0f;
    game->maxPatch = 1.8f;

    eng::GameObject* tool = eng::GameObject::Create("Squeegee", f.anchor);
    Solid("Blade", Mesh::Box({1.2f, 0.12f, 0.16f}), {0, 0.1f, 0}, Color::Bytes(40, 60, 90), tool->transform());
    Solid("Holder", Mesh::Box({1.05f, 0.14f, 0.22f}), {0, 0.2f, 0.1f}, Color::Bytes(255, 200, 40), tool->transform());
    // Turned a quarter about x, the cylinder lies along z and runs from -1.2 up to the blade at 0.
    Solid("Handle", Mesh::Cylinder(0.08f, 1.2f, 10), {0, 0.26f, -0.6f}, Color::Bytes(60, 150, 255), tool->transform())
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    // Starts switched off, so no squeegee shows until it is activated through the game's
    // reference.
    tool->SetActive(false);
    game->tool = tool;
    FinishField(game);
    return game;
}

}  // namespace content::minigame
