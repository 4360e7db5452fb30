// The 3D side of the main stage: belt, anchors, stage templates and the
// managers that build, move and crush them.
#include <cmath>
#include <vector>

#include "content/stage/Dressing.h"
#include "content/stage/StageContent.h"
#include "content/stage/StageDataFile.h"
#include "content/stage/StageObjects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/debug/DebugManager.h"
#include "game/stage/BrokenObject.h"
#include "game/stage/ControllerManager.h"
#include "game/stage/Conveyor.h"
#include "game/stage/MainScene.h"
#include "game/stage/StageData.h"
#include "game/stage/StageListManager.h"
#include "game/stage/StageManager.h"
#include "game/util/ScreenShotScript.h"

namespace content::level {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {

const Color kBelt = Color::Bytes(52, 62, 92);

// The size goes into the mesh and the object's scale stays untouched, unlike the scaled unit
// meshes of the crushable objects. Each call makes its own mesh and material, so a caller can put
// a texture on the result without changing another object.
GameObject* Solid(const char* name, Vector3 size, Vector3 pos, Color c, Transform* parent,
                  eng::Material::Shader shader = eng::Material::Shader::Lit) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box(size);
    r->sharedMaterial = eng::Material::Create(shader, c);
    r->sharedMaterial->name = name;
    return go;
}

// Dark rubber with two lighter ribs per repeat; the ribs run across the belt.
std::shared_ptr<eng::Texture2D> BeltTexture() {
    const int w = 32;
    std::vector<uint8_t> px(4 * w);
    for (int x = 0; x < w; ++x) {
        // Distance in texels to the nearer rib centre. The centres are 16 apart in a texture 32
        // wide, so the spacing stays even across the seam where it repeats.
        const float d = std::min(std::fabs(x - 4.0f), std::fabs(x - 20.0f));
        // Brightness is 1.5 on the rib and falls back to 1 over a soft edge: a distance of 1 gives
        // 1.5, 2 gives 1.45, 3 gives 1.05 and 4 gives 1.
        const float k = 1.0f + 0.5f * std::clamp(2.5f - d * 0.8f, 0.0f, 1.0f);
        // Capped before the cast, because a value above 255 does not fit the byte. Here the red of
        // 52 reaches 78 at most.
        px[x * 4 + 0] = static_cast<uint8_t>(std::min(255.0f, kBelt.r * 255 * k));
        px[x * 4 + 1] = static_cast<uint8_t>(std::min(255.0f, kBelt.g * 255 * k));
        px[x * 4 + 2] = static_cast<uint8_t>(std::min(255.0f, kBelt.b * 255 * k));
        px[x * 4 + 3] = 255;
    }
    auto t = eng::Texture2D::FromPixels(w, 1, px.data());
    t->name = "belt_ribs";
    t->wrapMode = eng::TextureWrapMode::Repeat;
    return t;
}

// One texel per square, stored row by row; the square at (0, 0) takes `b`. The alpha of both
// colours is ignored and written as opaque.
std::shared_ptr<eng::Texture2D> Checker(int cols, int rows, Color a, Color b) {
    std::vector<uint8_t> px(4 * cols * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const Color& c = (x + y) % 2 ? a : b;
            uint8_t* p = &px[(y * cols + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = 255;
        }
    auto t = eng::Texture2D::FromPixels(cols, rows, px.data());
    // Without point filtering, the few texels would blur into each other when stretched over a
    // wide strip.
    t->filterMode = eng::FilterMode::Point;
    return t;
}

// A strip across the belt with a post and a flag on each side; a boss stage's
// marker is red and black with gold horns.
GameObject* MakeGoalMarker(Transform* stage, float z, bool boss) {
    GameObject* goal = GameObject::Create(boss ? "BossGoal" : "Goal", stage);
    goal->transform()->SetLocalPosition({0, 0, z});
    const Color a = boss ? Color::Bytes(30, 26, 36) : Color::White();
    const Color b = boss ? Color::Bytes(230, 40, 60) : Color::Bytes(36, 40, 52);
    // The strip spans 0 to 0.04 in height, so it lies on the belt, whose top face is at y = 0.
    GameObject* strip = Solid("GoalStrip", {kBeltWidth, 0.04f, 0.5f}, {0, 0.02f, 0}, Color::White(), goal->transform(),
                              eng::Material::Shader::Unlit);
    // Replacing the texture is fine here because Solid made this material for the strip alone.
    strip->GetComponent<eng::MeshRenderer>()->sharedMaterial->mainTexture = Checker(12, 2, a, b);
    const Color post = boss ? Color::Bytes(60, 52, 70) : Color::Bytes(240, 240, 248);
    const Color flag = boss ? Color::Bytes(255, 40, 70) : Color::Bytes(255, 210, 40);
    for (float x : {-1.95f, 1.95f}) {
        Solid("GoalPost", {0.14f, 1.5f, 0.14f}, {x, 0.5f, 0}, post, goal->transform());
        // The flag's top edge is at 1.25, level with the top of the post, and it extends 0.6 from
        // the post towards -z.
        Solid("GoalFlag", {0.04f, 0.4f, 0.6f}, {x, 1.05f, -0.3f}, flag, goal->transform());
        if (boss) {
            // Two horns per post, 0.12 to either side of its centre. They start at 1.23, slightly
            // below the post's top at 1.25, so no gap shows.
            Solid("Horn", {0.12f, 0.3f, 0.12f}, {x - 0.12f, 1.38f, 0}, Color::Bytes(255, 201, 60), goal->transform());
            Solid("Horn", {0.12f, 0.3f, 0.12f}, {x + 0.12f, 1.38f, 0}, Color::Bytes(255, 201, 60), goal->transform());
        }
    }
    return goal;
}

// Builds the stage once as a prefab. Objects are registered in StageData in the order of the
// layout, and their parent is the prefab's root, so whatever they add under the stage belongs to
// the template too. `index` is used for the name only.
GameObject* MakeStageTemplate(const StageLayout& layout, int index) {
    GameObject* root = GameObject::CreatePrefab("Stage_" + std::to_string(index));
    auto* data = root->AddComponent<game::StageData>();
    for (const ObjectLayout& o : layout.objects) data->AddObject(MakeCrushObject(o, root->transform()));
    data->goalObj = MakeGoalMarker(root->transform(), layout.goalZ, layout.boss);
    return root;
}

// Lengths run along world z. The belt itself is turned and so gives its length as local x, while
// the rails, legs and finishing line are unturned children of `parent` and give theirs as z.
void BuildBelt(Transform* parent) {
    const float length = kBeltEndZ - kBeltStartZ, mid = (kBeltEndZ + kBeltStartZ) * 0.5f;
    // The box's top face has U along its local x: turned a quarter, U runs
    // along the world z the stage travels.
    GameObject* belt = GameObject::Create("Conveyor", parent);
    // The tag comes from BrokenObject's own constant, so the belt and the pieces agree on the same
    // string.
    belt->SetTag(game::BrokenObject::CONVEYOR_TAG);
    // The box is 0.3 thick, so a centre at -0.15 puts its top face at y = 0, the height at which
    // objects, strips and anchors are placed.
    belt->transform()->SetLocalPosition({0, -0.15f, mid});
    belt->transform()->SetLocalEulerAngles({0, -90, 0});
    auto* r = belt->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Box({length, 0.3f, kBeltWidth});
    r->sharedMaterial = eng::Material::Create(eng::Material::Shader::Lit, Color::White());
    r->sharedMaterial->name = "belt";
    r->sharedMaterial->mainTexture = BeltTexture();
    // Scrolled at 0.235 texture units per second for each unit per second of
    // the stage: one repeat every 2 / 0.47 units keeps the ribs in step with it.
    r->sharedMaterial->mainTextureScale = {length * 0.47f / 2.0f, 1};
    // Measured in the belt's local axes like the mesh, so the quarter turn applies to both and
    // they stay matched.
    belt->AddComponent<eng::BoxCollider>()->size = {length, 0.3f, kBeltWidth};
    auto* conveyor = belt->AddComponent<game::Conveyor>();
    // The material was created for this belt alone, so scrolling its texture moves no other
    // object's.
    conveyor->renderer = r;
    conveyor->stopFlg = false;

    const Color frame = Color::Bytes(200, 206, 222);
    const Color leg = Color::Bytes(120, 128, 152);
    for (float x : {-1, 1}) {
        // Half the rail's width is added to half the belt's, so the rail touches the belt's edge
        // without overlapping it. Its top is at -0.03, below the belt's surface, which leaves the
        // edge open for pieces to roll off.
        Solid("Rail", {0.18f, 0.34f, length}, {x * (kBeltWidth * 0.5f + 0.09f), -0.2f, mid}, frame, parent);
        // Legs start 2 units in and follow every 5 units until the end is reached. Their tops are
        // at -0.3, the underside of the belt.
        for (float z = kBeltStartZ + 2; z < kBeltEndZ; z += 5)
            Solid("Leg", {0.22f, 1.4f, 0.22f}, {x * (kBeltWidth * 0.5f - 0.1f), -1.0f, z}, leg, parent);
    }
    // The finishing line on the belt.
    GameObject* line = Solid("FinishLine", {kBeltWidth, 0.012f, 0.36f}, {0, 0.006f, kFinishLineZ}, Color::White(),
                             parent, eng::Material::Shader::Unlit);
    line->GetComponent<eng::MeshRenderer>()->sharedMaterial->mainTexture =
        Checker(12, 2, Color::White(), Color::Bytes(36, 40, 52));
}

}  // namespace

// Places the scenery and anchors under main->rootObj and the managers under `contentRoot`. The
// anchors have to be made first, because the managers are handed their transforms.
void BuildStageWorld(game::MainScene* main, Transform* contentRoot) {
    const StageFile& file = CurrentStageFile();
    // Interface colliders share the physics world with the stage; debris
    // should never land on a dialog's touch blocker.
    eng::Physics::IgnoreLayerCollision(eng::Layer::UI, eng::Layer::Default);
    eng::LayerMask::SetLayerName(kDebrisLayer, "Debris");
    eng::Physics::IgnoreLayerCollision(kDebrisLayer, kDebrisLayer);
    // The pieces have a layer of their own, so the rule above for the default layer does not cover
    // them and they need this one as well.
    eng::Physics::IgnoreLayerCollision(kDebrisLayer, eng::Layer::UI);
    SetDuckLayerRules();
    // The sprays every hit throws, ready before the crusher is placed.
    BuildWasherEffects(contentRoot);

    GameObject* world = GameObject::Create("StageWorld", main->rootObj->transform());
    BuildBelt(world->transform());
    GameObject* backdrops = GameObject::Create("BackGround", world->transform());
    main->backGround = backdrops->transform();

    GameObject* stageAnchor = GameObject::Create("StageAnchor", world->transform());
    GameObject* debris = GameObject::Create("BrokenObjectAnchor", world->transform());
    debris->transform()->SetLocalPosition({0, kDebrisAnchorY, 0});
    GameObject* goalAnchor = GameObject::Create("GoalAnchor", world->transform());
    goalAnchor->transform()->SetLocalPosition({0, 0, kFinishLineZ});
    GameObject* crusherAnchor = GameObject::Create("CrusherAnchor", world->transform());
    crusherAnchor->transform()->SetLocalPosition({0, 0, kCrusherZ});
    // Looked up once, so the main camera must already exist when this runs.
    main->camera = eng::Camera::main();

    auto* list = GameObject::Create("StageListManager", contentRoot)->AddComponent<game::StageListManager>();
    // One template per stage, kept in the order of the file.
    for (size_t i = 0; i < file.stages.size(); ++i)
        list->stageList.push_back({MakeStageTemplate(file.stages[i], static_cast<int>(i))});

    auto* stage = GameObject::Create("StageManager", contentRoot)->AddComponent<game::StageManager>();
    stage->isFixedStage = FixedStagesSetting();
    stage->moveSpeed = file.moveSpeed;
    stage->stageAnchor = stageAnchor->transform();
    stage->brokenObjectAnchor = debris->transform();
    stage->goalAnchor = goalAnchor->transform();
    GameObject* base = GameObject::CreatePrefab("BaseStage");
    auto* baseData = base->AddComponent<game::StageData>();
    // This stage has a goal but no objects of its own. The goal stands 4 units short of the z at
    // which the group templates below are placed.
    baseData->goalObj = MakeGoalMarker(base->transform(), file.startZ - 4, false);
    stage->baseStage = baseData;
    for (size_t g = 0; g < file.groups.size(); ++g) {
        GameObject* holder = GameObject::CreatePrefab("Group_" + file.groups[g].name);
        game::StageManager::CrushObjGroup group;
        // Copied on purpose: z is overwritten below, and the shared stage file must stay as it was
        // loaded.
        for (ObjectLayout o : file.groups[g].objects) {
            // The z written in a group's layout is ignored; x, heading and the rest are kept.
            o.z = file.startZ;
            group.templates.emplace_back(MakeCrushObject(o, holder->transform()));
        }
        stage->crushObjGroup.push_back(std::move(group));
    }

    auto* controls = GameObject::Create("ControllerManager", contentRoot)->AddComponent<game::ControllerManager>();
    controls->crusherAnchor = crusherAnchor->transform();

    // Debug runs hold S for a screen capture of every frame.
    if (game::DebugManager::IsDebug()) world->AddComponent<game::ScreenShotScript>();
}

// The world goes first, so the managers, anchors and main->camera are in place by the time the
// interface and the result screen are built.
void BuildMainStage(game::MainScene* main, Transform* contentRoot) {
    BuildStageWorld(main, contentRoot);
    BuildStageInterface(main);
    BuildResultScreen(main, contentRoot);
}

}  // namespace content::level
