/*
 * Turns one ObjectLayout into a crushable object made of scaled boxes, cylinders and spheres.
 * MakeCrushObject creates the root, has BuildBody place the visible parts, and uses the Shape it
 * gets back to size the trigger and the pile of loose pieces. The size factor reaches the body as
 * a scale, while the trigger and the pieces sit outside the body and are multiplied by hand.
 * Meshes and materials are shared through static caches, so altering one alters everything that
 * wears it. The CrushObject component is filled in near the end, once its body, trigger and pieces
 * exist.
 */
#include "content/stage/StageObjects.h"

#include <map>
#include <memory>
#include <tuple>

#include "content/stage/Dressing.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/stage/BrokenObject.h"

namespace content::level {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {

// Part of the material key, so glass and solid parts of one colour keep separate materials. For
// the loose pieces it also decides whether a cylinder may be mixed in.
enum class Look { Solid, Glass };

// Unit meshes, scaled by their objects: every object shares them.
std::shared_ptr<eng::Mesh> UnitBox() {
    static auto m = eng::Mesh::Box({1, 1, 1});
    return m;
}
// Radius 0.5 and height 1 let a part's scale read directly as its diameter and height: {0.9, 1.1,
// 0.9} gives a keg 0.9 across and 1.1 tall.
std::shared_ptr<eng::Mesh> UnitCylinder() {
    static auto m = eng::Mesh::Cylinder(0.5f, 1.0f, 28);
    return m;
}
std::shared_ptr<eng::Mesh> UnitSphere() {
    static auto m = eng::Mesh::Sphere(0.5f, 12, 20);
    return m;
}

// One material per colour and look, shared by every object that wears it.
std::shared_ptr<eng::Material> MaterialFor(const Color& c, Look look) {
    static std::map<std::tuple<int, int, int, int, int>, std::shared_ptr<eng::Material>> cache;
    // The casts cut each channel down to a whole step of 255, so two colours less than a step
    // apart can share an entry. The first one asked for then sets the exact colour of the
    // material.
    const auto key = std::make_tuple(static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                                     static_cast<int>(c.b * 255), static_cast<int>(c.a * 255), static_cast<int>(look));
    // A new key inserts an empty pointer, and the reference lets the block below fill that same
    // entry without a second lookup.
    auto& m = cache[key];
    if (!m) {
        m = eng::Material::Create(look == Look::Glass ? eng::Material::Shader::UnlitTransparent : eng::Material::Shader::Lit, c);
        m->name = look == Look::Glass ? "glass" : "solid";
    }
    return m;
}

// `pos` is the centre of the part, not its foot. No collider is added, since body parts are only
// looked at; the loose pieces get their physics in MakeCrushObject. The object is returned so that
// the caller can turn it or add components.
GameObject* Part(const char* name, std::shared_ptr<eng::Mesh> mesh, const Color& color, Vector3 pos, Vector3 scale,
                 Transform* parent, Look look = Look::Solid) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = MaterialFor(color, look);
    return go;
}

// Alpha is kept, so the darkened pieces of a glass object stay as see-through as the others.
Color Darker(const Color& c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }
// Only replaces the alpha. The part must also be given Look::Glass, because MaterialFor picks the
// shader by look and not by colour.
Color Glass(const Color& c, float alpha = 0.5f) { return Color(c.r, c.g, c.b, alpha); }

const Color kSteel = Color::Bytes(198, 206, 220);
const Color kDarkSteel = Color::Bytes(112, 122, 142);
const Color kGold = Color::Bytes(255, 201, 60);
const Color kWhite = Color::White();

// Used when the layout names no colour. With no default label, a compiler can warn about a kind
// added without a case; a value outside the enum falls through to white.
Color DefaultColor(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Crate: return Color::Bytes(236, 164, 72);
        case ObjectKind::Carton: return Color::Bytes(214, 158, 98);
        case ObjectKind::Keg: return Color::Bytes(198, 120, 62);
        case ObjectKind::Can: return Color::Bytes(255, 72, 96);
        case ObjectKind::Drum: return Color::Bytes(58, 140, 255);
        case ObjectKind::Safe: return Color::Bytes(140, 152, 174);
        case ObjectKind::Bottle: return Color::Bytes(110, 240, 190);
        case ObjectKind::Jar: return Color::Bytes(150, 226, 255);
        case ObjectKind::Vase: return Color::Bytes(255, 150, 220);
        case ObjectKind::Robot: return Color::Bytes(255, 64, 88);
        case ObjectKind::Vault: return Color::Bytes(78, 86, 110);
        case ObjectKind::Crystal: return Color::Bytes(176, 110, 255);
    }
    return kWhite;
}

// What BuildBody reports about the body it has just made. Its returns fill the fields by position,
// so the order here must match them.
struct Shape {
    Vector3 size;       // the trigger volume (and the body's bounds), before the size factor
    int pieces = 6;
    // For the glass kinds this carries an alpha of 0.6 or 0.65. Pieces with an even index wear it
    // darkened.
    Color pieceColor;
    Look pieceLook = Look::Solid;
};

// The body of each kind, built upward from y = 0 under `body`.
Shape BuildBody(ObjectKind kind, const Color& c, Transform* body) {
    auto box = UnitBox();
    auto cyl = UnitCylinder();
    auto ball = UnitSphere();
    switch (kind) {
        case ObjectKind::Crate: {
            Part("Crate", box, c, {0, 0.5f, 0}, {0.94f, 0.94f, 0.94f}, body);
            const Color frame = Darker(c, 0.62f);
            // The crate's sides lie at 0.47. Posts centred at 0.44 and 0.14 wide reach 0.51, so
            // they stand out as a frame.
            for (float x : {-0.44f, 0.44f})
                for (float z : {-0.44f, 0.44f}) Part("Post", box, frame, {x, 0.5f, z}, {0.14f, 1.0f, 0.14f}, body);
            Part("Band", box, frame, {0, 0.5f, 0}, {1.0f, 0.14f, 1.0f}, body);
            Part("Lid", box, Darker(c, 0.8f), {0, 0.97f, 0}, {0.9f, 0.06f, 0.9f}, body);
            return {{1.0f, 1.0f, 1.0f}, 4, c, Look::Solid};
        }
        case ObjectKind::Carton: {
            Part("Carton", box, c, {0, 0.4f, 0}, {1.1f, 0.8f, 0.9f}, body);
            // The carton's top is at 0.8 and the tape spans 0.795 to 0.815, half sunk and half
            // showing. Its depth of 0.92 also carries it just past the front and back edges.
            Part("Tape", box, Color::Bytes(248, 230, 180), {0, 0.805f, 0}, {0.24f, 0.02f, 0.92f}, body);
            Part("Sticker", box, Color::Bytes(255, 90, 120), {0.28f, 0.45f, 0.455f}, {0.3f, 0.22f, 0.02f}, body);
            Part("Arrow", box, Color::Bytes(70, 70, 90), {-0.3f, 0.5f, 0.455f}, {0.08f, 0.3f, 0.02f}, body);
            return {{1.1f, 0.8f, 0.9f}, 4, c, Look::Solid};
        }
        case ObjectKind::Keg: {
            Part("Keg", cyl, c, {0, 0.55f, 0}, {0.9f, 1.1f, 0.9f}, body);
            for (float y : {0.22f, 0.88f}) Part("Hoop", cyl, kDarkSteel, {0, y, 0}, {0.95f, 0.09f, 0.95f}, body);
            Part("Top", cyl, Darker(c, 0.75f), {0, 1.1f, 0}, {0.82f, 0.02f, 0.82f}, body);
            return {{0.95f, 1.1f, 0.95f}, 4, c, Look::Solid};
        }
        case ObjectKind::Can: {
            Part("Label", cyl, c, {0, 0.45f, 0}, {0.76f, 0.7f, 0.76f}, body);
            Part("Bottom", cyl, kSteel, {0, 0.05f, 0}, {0.78f, 0.1f, 0.78f}, body);
            Part("Top", cyl, kSteel, {0, 0.85f, 0}, {0.78f, 0.1f, 0.78f}, body);
            // A hair wider than the 0.76 label; at equal width the two surfaces would fight for
            // the same pixels.
            Part("Stripe", cyl, kWhite, {0, 0.45f, 0}, {0.77f, 0.12f, 0.77f}, body);
            return {{0.8f, 0.9f, 0.8f}, 4, c, Look::Solid};
        }
        case ObjectKind::Drum: {
            Part("Drum", cyl, c, {0, 0.6f, 0}, {1.0f, 1.2f, 1.0f}, body);
            for (float y : {0.4f, 0.8f}) Part("Rib", cyl, kSteel, {0, y, 0}, {1.04f, 0.07f, 1.04f}, body);
            Part("Lid", cyl, kSteel, {0, 1.2f, 0}, {0.96f, 0.04f, 0.96f}, body);
            Part("Cap", cyl, kDarkSteel, {0.25f, 1.24f, 0}, {0.16f, 0.06f, 0.16f}, body);
            return {{1.04f, 1.24f, 1.04f}, 5, c, Look::Solid};
        }
        case ObjectKind::Safe: {
            Part("Safe", box, c, {0, 0.52f, 0}, {1.0f, 1.04f, 0.9f}, body);
            Part("Door", box, Darker(c, 0.82f), {0, 0.52f, 0.46f}, {0.8f, 0.84f, 0.03f}, body);
            GameObject* dial = Part("Dial", cyl, kGold, {0.1f, 0.6f, 0.49f}, {0.26f, 0.05f, 0.26f}, body);
            // A quarter turn about x points the flat cylinder's axis along z, so its height of
            // 0.05 becomes the dial's thickness on the door.
            dial->transform()->SetLocalEulerAngles({90, 0, 0});
            Part("Handle", box, kSteel, {-0.22f, 0.45f, 0.49f}, {0.06f, 0.26f, 0.05f}, body);
            return {{1.0f, 1.04f, 1.0f}, 5, c, Look::Solid};
        }
        case ObjectKind::Bottle: {
            Part("Bottle", cyl, Glass(c), {0, 0.4f, 0}, {0.6f, 0.8f, 0.6f}, body, Look::Glass);
            Part("Neck", cyl, Glass(c), {0, 0.97f, 0}, {0.24f, 0.34f, 0.24f}, body, Look::Glass);
            Part("Cap", cyl, Color::Bytes(255, 90, 90), {0, 1.17f, 0}, {0.27f, 0.08f, 0.27f}, body);
            Part("Shine", box, Glass(kWhite, 0.8f), {-0.2f, 0.45f, 0.2f}, {0.05f, 0.5f, 0.05f}, body, Look::Glass);
            return {{0.62f, 1.2f, 0.62f}, 4, Glass(c, 0.65f), Look::Glass};
        }
        case ObjectKind::Jar: {
            // Solid and narrower than the glass around it, so the candy shows through the jar.
            Part("Candy", cyl, Color::Bytes(255, 214, 64), {0, 0.3f, 0}, {0.66f, 0.5f, 0.66f}, body);
            Part("Jar", cyl, Glass(c, 0.45f), {0, 0.38f, 0}, {0.86f, 0.76f, 0.86f}, body, Look::Glass);
            Part("Lid", cyl, Color::Bytes(255, 96, 140), {0, 0.8f, 0}, {0.8f, 0.1f, 0.8f}, body);
            Part("Shine", box, Glass(kWhite, 0.8f), {-0.3f, 0.4f, 0.26f}, {0.05f, 0.45f, 0.05f}, body, Look::Glass);
            return {{0.88f, 0.86f, 0.88f}, 4, Glass(c, 0.6f), Look::Glass};
        }
        case ObjectKind::Vase: {
            Part("Belly", ball, Glass(c), {0, 0.42f, 0}, {0.84f, 0.84f, 0.84f}, body, Look::Glass);
            Part("Neck", cyl, Glass(c), {0, 0.9f, 0}, {0.34f, 0.3f, 0.34f}, body, Look::Glass);
            Part("Rim", cyl, Glass(Darker(c, 0.85f), 0.75f), {0, 1.06f, 0}, {0.44f, 0.05f, 0.44f}, body, Look::Glass);
            Part("Flower", ball, Color::Bytes(255, 226, 80), {0, 1.16f, 0}, {0.2f, 0.2f, 0.2f}, body);
            return {{0.86f, 1.1f, 0.86f}, 4, Glass(c, 0.65f), Look::Glass};
        }
        case ObjectKind::Robot: {
            Part("Body", box, c, {0, 0.5f, 0}, {1.3f, 1.0f, 1.0f}, body);
            Part("Chest", box, kGold, {0, 0.55f, 0.51f}, {0.5f, 0.36f, 0.02f}, body);
            Part("Head", box, kSteel, {0, 1.22f, 0}, {0.8f, 0.44f, 0.7f}, body);
            for (float x : {-0.18f, 0.18f}) Part("Eye", ball, Color::Bytes(255, 240, 90), {x, 1.25f, 0.34f}, {0.16f, 0.16f, 0.08f}, body);
            for (float x : {-0.74f, 0.74f}) Part("Arm", box, kDarkSteel, {x, 0.55f, 0}, {0.18f, 0.7f, 0.3f}, body);
            Part("Horn", box, kGold, {-0.28f, 1.5f, 0}, {0.1f, 0.14f, 0.1f}, body);
            Part("Horn", box, kGold, {0.28f, 1.5f, 0}, {0.1f, 0.14f, 0.1f}, body);
            // The arms set the width: centred at 0.74 and 0.18 wide, they reach 0.83 on either
            // side, which makes 1.66.
            return {{1.66f, 1.56f, 1.0f}, 6, c, Look::Solid};
        }
        case ObjectKind::Vault: {
            Part("Vault", box, c, {0, 0.62f, 0}, {1.5f, 1.24f, 1.2f}, body);
            for (float y : {0.18f, 1.06f}) Part("Trim", box, kGold, {0, y, 0}, {1.54f, 0.1f, 1.24f}, body);
            GameObject* wheel = Part("Wheel", cyl, kGold, {0, 0.62f, 0.62f}, {0.6f, 0.06f, 0.6f}, body);
            wheel->transform()->SetLocalEulerAngles({90, 0, 0});
            Part("Skull", ball, kWhite, {0, 0.62f, 0.67f}, {0.22f, 0.22f, 0.06f}, body);
            return {{1.54f, 1.24f, 1.24f}, 6, c, Look::Solid};
        }
        case ObjectKind::Crystal: {
            // A sphere stretched to 1.5 tall around y = 0.75 spans 0 to 1.5, the height reported
            // below.
            Part("Core", ball, Glass(c, 0.55f), {0, 0.75f, 0}, {0.7f, 1.5f, 0.7f}, body, Look::Glass);
            GameObject* l = Part("Shard", ball, Glass(c, 0.5f), {-0.45f, 0.45f, 0}, {0.45f, 0.9f, 0.45f}, body, Look::Glass);
            l->transform()->SetLocalEulerAngles({0, 0, 24});
            GameObject* r = Part("Shard", ball, Glass(c, 0.5f), {0.45f, 0.45f, 0.1f}, {0.45f, 0.9f, 0.45f}, body, Look::Glass);
            r->transform()->SetLocalEulerAngles({0, 0, -24});
            Part("Base", cyl, kDarkSteel, {0, 0.06f, 0}, {1.3f, 0.12f, 1.0f}, body);
            Part("Glow", ball, Color::Bytes(255, 240, 255), {0, 0.8f, 0}, {0.22f, 0.4f, 0.22f}, body);
            return {{1.4f, 1.5f, 1.1f}, 6, Glass(c, 0.65f), Look::Glass};
        }
    }
    // Reached only by a value outside the enum. The body then has no parts, but the unit volume
    // and five pieces still let the object be built.
    return {{1, 1, 1}, 5, c, Look::Solid};
}

}  // namespace

// With 3 steps the first hit leaves 2 HP and a height of 0.7, the second 1 HP and 0.4, and the
// third breaks the object. The default case also takes 0 and anything above 3, so those get the
// same three entries.
std::vector<float> CrushScalesFor(int steps) {
    switch (steps) {
        case 1: return {0.0f};
        case 2: return {0.0f, 0.55f};
        default: return {0.0f, 0.4f, 0.7f};
    }
}

game::CrushObject* MakeCrushObject(const ObjectLayout& layout, Transform* parent) {
    const Color color = layout.color.value_or(DefaultColor(layout.kind));
    const float k = layout.size;
    GameObject* root = GameObject::Create(std::string(KindName(layout.kind)), parent);
    root->transform()->SetLocalPosition({layout.x, 0, layout.z});
    // Tests whether a heading was given, not its value: a heading of 0 still counts, and it also
    // makes isRot false below.
    if (layout.heading) root->transform()->SetLocalEulerAngles({0, *layout.heading, 0});

    // A boss piece on a turntable stands on it; its body turns with it.
    Transform* holder = BuildTurntable(layout, root->transform());
    GameObject* body = GameObject::Create("Body", holder);
    // The body's pivot is at its foot, so a larger factor makes it grow upward instead of sinking
    // into what it stands on.
    body->transform()->SetLocalScale({k, k, k});
    const Shape shape = BuildBody(layout.kind, color, body->transform());
    const Vector3 size = shape.size * k;

    auto* trigger = root->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = size;
    // The root's origin is at ground level, so the box is raised by half its height: a can with
    // factor 2 is 1.8 tall and its centre is at 0.9.
    trigger->center = {0, size.y * 0.5f, 0};

    // The pieces: a loose pile in the object's volume, hidden until it breaks.
    GameObject* pile = GameObject::Create("Pieces", root->transform());
    std::vector<eng::Ref<eng::Rigidbody>> pieces;
    for (int i = 0; i < shape.pieces; ++i) {
        // Offsets as fractions of the volume. x steps through -0.3, 0 and 0.3, and z switches
        // between -0.2 and 0.2 after every three pieces, so piece 4 lies at x 0, z 0.2. The
        // integer i / 6 would start a higher layer at a seventh piece; BuildBody asks for six at
        // most, so they share the height 0.2.
        const float fx = (i % 3 - 1) * 0.3f, fz = ((i / 3) % 2 - 0.5f) * 0.4f, fy = 0.2f + 0.3f * (i / 6);
        // Sizes vary with the index and not at random, so the same layout gives the same pieces
        // each time.
        const Vector3 piece = Vector3(0.26f + 0.05f * (i % 2), 0.2f, 0.3f - 0.04f * (i % 3)) * k;
        // In a solid object piece 3 is a cylinder among boxes; glass breaks into boxes alone.
        GameObject* p = Part("Piece", i % 4 == 3 && shape.pieceLook == Look::Solid ? UnitCylinder() : UnitBox(),
                             i % 2 ? shape.pieceColor : Darker(shape.pieceColor, 0.8f),
                             {fx * size.x, fy * size.y, fz * size.z}, piece, pile->transform(), shape.pieceLook);
        p->transform()->SetLocalEulerAngles({0, i * 37.0f, 0});
        // BuildStageWorld switches off this layer's collisions with itself and with the interface.
        p->SetLayer(kDebrisLayer);
        auto* rb = p->AddComponent<eng::Rigidbody>();
        // Heavy enough that the break's push scatters them, not flings them off.
        rb->mass = 8.0f;
        p->AddComponent<eng::BoxCollider>();
        p->AddComponent<game::BrokenObject>();
        pieces.emplace_back(rb);
    }

    auto* object = root->AddComponent<game::CrushObject>();
    object->obj = body;
    object->isRot = !layout.heading.has_value();
    object->boxCollider = trigger;
    object->type = MaterialOf(layout.kind);
    object->crushScales = CrushScalesFor(layout.steps);
    // The list is moved out here, so `pieces` must not be read afterwards.
    object->brokenObjects = std::move(pieces);
    DressObject(layout, object, holder, parent);
    return object;
}

}  // namespace content::level
