// The ten crusher shapes and their trimmings. Index:
//   Striking part layout   what each shape builds, its trigger box and anchor points
//   Shapes                 press, block, weight, anvil, roller, stamp, mace, boot, glove, mallet
//   Decor                  sparkles (daily bonus), gem (treasure), crown (boss)
//   Effect                 the crush burst and the water spray
//   BuildCrusher           the template
#include "content/stage/Crushers.h"

#include <cmath>
#include <string>

#include "content/stage/CatalogueShapes.h"
#include "content/stage/Dressing.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/debug/DebugManager.h"
#include "game/stage/CrusherScript.h"
#include "game/util/testeffect.h"

namespace content::stage {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector2;
using eng::Vector3;

namespace {

// ---- Striking part layout --------------------------------------------------------------------------------------

const Color kSteel = Color::Bytes(200, 206, 220);
const Color kDarkSteel = Color::Bytes(120, 128, 150);
const Color kWood = Color::Bytes(217, 149, 76);
const Color kGold = Color::Bytes(255, 194, 26);
const Color kRuby = Color::Bytes(255, 79, 94);

// What a shape builder tells the rest: the trigger box and where trimmings go,
// all in the striking part's local space.
struct Shape {
    // The defaults describe a head one unit tall standing on its origin: centre 0.5 and height 1
    // span y = 0 to 1. A builder that keeps another origin, such as Roller or Mace, has to move
    // the box along with it.
    Vector3 boxCenter{0, 0.5f, 0};
    Vector3 boxSize{1.8f, 1.0f, 1.4f};
    Vector3 top{0, 1, 0};          // where a crown sits
    Vector3 front{0, 0.5f, -0.7f};  // the face toward the camera, for a gem
    // The crown takes its radius from this, at 0.28 of the width and no more than 0.5. The
    // sparkles are spread by boxSize instead.
    float width = 1.8f;            // across the belt, for sparkles
    // BuildCrusher passes this part's MeshRenderer to the script and skips that step when the
    // pointer is null.
    GameObject* body = nullptr;    // the main renderer
};

// A carrying rod or chain going up out of sight from `from`.
void Rod(Transform* t, Vector3 from, float diameter, Color c = kSteel, float length = 4.0f) {
    // The rod hangs under `t` and moves with it, so the swinging shapes pass their mount here
    // instead of the striking part.
    Beam("Rod", UnitCylinder(), c, from, from + Vector3(0, length, 0), diameter, t);
}

// ---- Shapes ----------------------------------------------------------------------------------------------------

Shape Press(Transform* t, Color body, Color accent, int variant) {
    // The parts stack without gaps: plate 0 to 0.3, body 0.3 to 1.0, collar 1.0 to 1.2. The origin
    // is the underside that hits, and the rod starts inside the collar.
    Shape s;
    if (variant == 0) {
        Part("Plate", UnitBox(), accent, {0, 0.15f, 0}, t, {1.9f, 0.3f, 1.5f});
        s.body = Part("Body", UnitBox(), body, {0, 0.65f, 0}, t, {1.5f, 0.7f, 1.2f});
    } else {
        Part("Plate", UnitCylinder(), accent, {0, 0.15f, 0}, t, {1.85f, 0.3f, 1.85f});
        s.body = Part("Body", UnitCylinder(), body, {0, 0.65f, 0}, t, {1.4f, 0.7f, 1.4f});
    }
    for (float x : {-0.5f, 0.5f}) Part("Bolt", UnitSphere(), Tint(body, 0.5f), {x, 0.65f, -0.6f}, t, Vector3(0.18f));
    Part("Collar", UnitCylinder(), kDarkSteel, {0, 1.1f, 0}, t, {0.62f, 0.2f, 0.62f});
    Rod(t, {0, 1.0f, 0}, 0.4f);
    s.boxCenter = {0, 0.5f, 0};
    // Both variants share this box; the round plate, 1.85 across, reaches a little past it at
    // front and back.
    s.boxSize = {1.9f, 1.0f, 1.5f};
    s.top = {0, 1.0f, 0};
    // The box body ends at z = -0.6 and the round one at -0.7, so the anchor lies 0.01 in front of
    // either surface.
    s.front = {0, 0.65f, variant == 0 ? -0.61f : -0.71f};
    return s;
}

Shape Block(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    // The block is raised by `lift` so that y = 0 stays the lowest point in both variants. Its
    // centre y is 0.55 plain and 0.35 + 0.55 = 0.9 with spikes.
    const float lift = variant == 1 ? 0.35f : 0.0f;  // room for the spikes under it
    const float h = 1.1f, y = lift + h * 0.5f;
    s.body = Part("Block", UnitBox(), body, {0, y, 0}, t, {1.7f, h, 1.4f});
    // Two bars at opposite angles make an X. Turned by 38 degrees, a bar 1.55 long and 0.17 thick
    // is about 1.09 tall, which just fits the 1.1 of the block. Changing length or angle alone can
    // push it over the edge.
    for (float a : {38.0f, -38.0f})
        Part("Cross", UnitBox(), accent, {0, y, -0.71f}, t, {1.55f, 0.17f, 0.04f}, {0, 0, a});
    for (float x : {-0.72f, 0.72f})
        for (float yy : {y - 0.42f, y + 0.42f}) Part("Rivet", UnitSphere(), Tint(body, 0.45f), {x, yy, -0.7f}, t, Vector3(0.15f));
    Part("Cap", UnitBox(), Shade(body, 0.3f), {0, lift + h + 0.07f, 0}, t, {1.3f, 0.14f, 1.0f});
    // Each cone is scaled to `lift` in height and turned over, so its base meets the block at y =
    // lift and its tip ends at y = 0.
    if (variant == 1) {
        for (float x : {-0.55f, 0.0f, 0.55f})
            for (float z : {-0.4f, 0.4f})
                Part("Spike", UnitCone(), kSteel, {x, lift, z}, t, {0.34f, lift, 0.34f}, {180, 0, 0});
    }
    Rod(t, {0, lift + h + 0.14f, 0}, 0.36f);
    // The trigger covers the spikes as well: with lift 0.35 it runs from 0 to 1.45, centred at
    // 0.725.
    s.boxCenter = {0, (lift + h) * 0.5f, 0};
    s.boxSize = {1.7f, lift + h, 1.4f};
    s.top = {0, lift + h + 0.14f, 0};
    s.front = {0, y, -0.72f};
    s.width = 1.7f;
    return s;
}

Shape Weight(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    // A trapezium 1.9 wide at the bottom and 1.2 at the top. Both variants use the same outline
    // and depth, so they can share the one cache key.
    const std::vector<Vector2> outline = {{-0.95f, 0}, {0.95f, 0}, {0.6f, 1.2f}, {-0.6f, 1.2f}};
    s.body = Part("Weight", Prism("weight", outline, 1.3f), body, {0, 0, 0}, t);
    Part("Band", UnitBox(), accent, {0, 0.45f, 0}, t, {1.66f, 0.24f, 1.34f});
    if (variant == 0) {
        // The ring mesh lies flat around Y; 90 degrees about X stands it up to face the camera. It
        // dips 0.03 into the top at 1.2, and the rod starts at 1.55 + 0.3 = 1.85, the middle of
        // its upper tube.
        Part("Ring", Ring(0.3f, 0.08f), kSteel, {0, 1.55f, 0}, t, {1, 1, 1}, {90, 0, 0});
        Rod(t, {0, 1.85f, 0}, 0.1f, Color::Bytes(70, 60, 50));
    } else {
        Part("Knob", UnitCylinder(), kDarkSteel, {0, 1.35f, 0}, t, {0.7f, 0.3f, 0.7f});
        Rod(t, {0, 1.5f, 0}, 0.3f);
    }
    s.boxCenter = {0, 0.6f, 0};
    s.boxSize = {1.9f, 1.2f, 1.3f};
    // The crown radius comes to 0.5 from the default width; with its 0.07 tube it reaches 0.57,
    // inside the 0.6 half width of this top.
    s.top = {0, 1.2f, 0};
    s.front = {0, 0.85f, -0.66f};
    return s;
}

Shape Anvil(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    std::vector<Vector2> outline = {{-0.55f, 0},    {0.55f, 0},     {0.45f, 0.18f}, {0.28f, 0.32f}, {0.3f, 0.62f},
                                    {0.8f, 0.72f},  {0.8f, 1.0f},   {-0.55f, 1.0f}, {-1.05f, 0.9f}, {-0.55f, 0.7f},
                                    {-0.3f, 0.62f}, {-0.28f, 0.32f}, {-0.45f, 0.18f}};
    if (variant == 1) {
        // Horns at both ends.
        outline = {{-0.55f, 0},    {0.55f, 0},     {0.45f, 0.18f}, {0.28f, 0.32f},  {0.3f, 0.62f},
                   {0.55f, 0.7f},  {1.0f, 0.9f},   {0.55f, 1.0f},  {-0.55f, 1.0f},  {-1.0f, 0.9f},
                   {-0.55f, 0.7f}, {-0.3f, 0.62f}, {-0.28f, 0.32f}, {-0.45f, 0.18f}};
    }
    // Outlined one unit tall, built a quarter taller.
    const float k = 1.25f;
    // Scales a local copy, so the stretch does not build up over repeated calls. It has to come
    // before Prism, which may read the outline to make the mesh.
    for (Vector2& p : outline) p.y *= k;
    // The two outlines need separate keys: under a shared one the cache would give the second
    // variant the mesh of whichever was built first.
    s.body = Part("Anvil", Prism(variant == 0 ? "anvil" : "anvil2", outline, 1.2f), body, {0, 0, 0}, t);
    Part("Foot", UnitBox(), accent, {0, 0.07f, 0}, t, {1.2f, 0.14f, 1.24f});
    Part("Face", UnitBox(), Tint(body, 0.35f), {0.12f, k, 0}, t, {1.3f, 0.05f, 1.22f});
    Rod(t, {0, k + 0.02f, 0}, 0.12f, Color::Bytes(70, 60, 50));
    s.boxCenter = {0, k * 0.5f, 0};
    s.boxSize = {1.9f, k, 1.2f};
    s.top = {0, k + 0.02f, 0};
    s.front = {0, 0.6f, -0.61f};
    return s;
}

// The origin is the drum's axis, not its underside: the drum reaches from y = -0.68 to 0.68, and
// the rest and crush poses have to allow for that.
Shape Roller(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    const float r = 0.68f, len = 1.9f;
    // Scale acts before rotation, so the length goes into Y and the 90 degrees about Z then lay it
    // along X. The trigger box is not turned and takes its length in X directly.
    s.body = Part("Drum", UnitCylinder(), body, {0, 0, 0}, t, {2 * r, len, 2 * r}, {0, 0, 90});
    if (variant == 0) {
        // The stripes are 0.03 wider than the drum, so they stand out 0.015 all round; at equal
        // size the two surfaces would coincide and flicker.
        for (float x : {-0.5f, 0.0f, 0.5f})
            Part("Stripe", UnitCylinder(), accent, {x, 0, 0}, t, {2 * r + 0.03f, 0.09f, 2 * r + 0.03f}, {0, 0, 90});
    } else {
        for (float x : {-len * 0.5f, len * 0.5f})
            Part("Cap", UnitCylinder(), accent, {x, 0, 0}, t, {1.1f, 0.08f, 1.1f}, {0, 0, 90});
        Part("Band", UnitCylinder(), accent, {0, 0, 0}, t, {2 * r + 0.03f, 0.3f, 2 * r + 0.03f}, {0, 0, 90});
    }
    Part("Axle", UnitCylinder(), kDarkSteel, {0, 0, 0}, t, {0.22f, 2.3f, 0.22f}, {0, 0, 90});
    // The inner faces of the side plates are at 1.07 - 0.06 = 1.01, clear of the end caps, which
    // reach 0.95 + 0.04 = 0.99.
    for (float x : {-1.07f, 1.07f}) Part("Side", UnitBox(), kSteel, {x, 0.45f, 0}, t, {0.12f, 1.0f, 0.24f});
    Part("Yoke", UnitBox(), kSteel, {0, 0.95f, 0}, t, {2.3f, 0.16f, 0.3f});
    Rod(t, {0, 1.0f, 0}, 0.32f);
    s.boxCenter = {0, 0, 0};
    s.boxSize = {len, 2 * r, 2 * r};
    s.top = {0, 1.03f, 0};
    s.front = {0, 0.1f, -r - 0.02f};
    return s;
}

Shape Stamp(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    const Color rubber = Shade(body, 0.35f);
    if (variant == 0) {
        Part("Pad", UnitBox(), rubber, {0, 0.1f, 0}, t, {1.7f, 0.2f, 1.3f});
        s.body = Part("Body", UnitBox(), body, {0, 0.45f, 0}, t, {1.5f, 0.5f, 1.1f});
    } else {
        Part("Pad", UnitCylinder(), rubber, {0, 0.1f, 0}, t, {1.65f, 0.2f, 1.65f});
        s.body = Part("Body", UnitCylinder(), body, {0, 0.45f, 0}, t, {1.4f, 0.5f, 1.4f});
    }
    Part("Neck", UnitCylinder(), kWood, {0, 1.1f, 0}, t, {0.36f, 0.8f, 0.36f});
    Part("Knob", UnitSphere(), accent, {0, 1.7f, 0}, t, Vector3(0.78f));
    Rod(t, {0, 2.0f, 0}, 0.16f);
    // The trigger stops at 0.7, the top of the body, so neck and knob take no part in hits. The
    // crown anchor is at that height too, which puts the crown around the neck.
    s.boxCenter = {0, 0.35f, 0};
    s.boxSize = {1.7f, 0.7f, 1.3f};
    s.top = {0, 0.7f, 0};
    s.front = {0, 0.45f, variant == 0 ? -0.56f : -0.71f};
    return s;
}

// Hangs below its pivot: the striking part's origin is the pivot. The bracket
// and the rod above it stay put on `mount` while the ball swings.
Shape Mace(Transform* t, Transform* mount, Color body, Color accent, int variant) {
    Shape s;
    // The ball hangs 3.55 below the pivot, so turning the striking part swings it, together with
    // box and anchors, which are all given relative to c.
    const Vector3 c{0, -3.55f, 0};
    const float r = 0.6f;
    s.body = Part("Ball", UnitSphere(), body, c, t, Vector3(2 * r));
    Part("Band", Ring(r, 0.05f), accent, c, t);
    // Spikes spread evenly over the ball, none straight down into the belt.
    const int n = 18;
    // Equal steps in y cut the sphere into bands of equal area, and turning about 137.5 degrees
    // from one spike to the next keeps them out of columns. The last two, at y = -0.83 and -0.94,
    // are skipped, which leaves 16.
    for (int i = 0; i < n; ++i) {
        const float y = 1 - 2 * (i + 0.5f) / n;
        if (y < -0.8f) continue;
        const float rr = std::sqrt(1 - y * y), phi = i * 2.39996f;
        const Vector3 dir{rr * std::cos(phi), y, rr * std::sin(phi)};
        // The base sits at 0.85 of the radius, 0.51 from the centre, so its rim is buried in the
        // ball. The tip reaches 0.51 + 0.42 = 0.93.
        GameObject* spike = Part("Spike", UnitCone(), Tint(body, 0.35f), c + dir * (r * 0.85f), t, {0.3f, 0.42f, 0.3f});
        // Part takes Euler angles, so the rotation toward `dir` is set afterwards and replaces the
        // zero angles it applied.
        spike->transform()->SetLocalRotation(TurnUpTo(dir));
    }
    // Link centres run from y = -2.83 in steps of 0.245 to -0.135. A link is 0.26 tall, a little
    // more than the step, so neighbours overlap, and every second one is turned a quarter about Y.
    // Moving the ball or changing the link size means working out the count again.
    if (variant == 0) {
        // A chain of links up to the pivot.
        for (int k = 0; k < 12; ++k)
            Part("Link", Ring(0.1f, 0.03f), kDarkSteel, {0, c.y + r + 0.12f + k * 0.245f, 0}, t, {1, 1, 1},
                 {90, k % 2 ? 90.0f : 0.0f, 0});
    } else {
        // The handle starts 0.48 above the ball's centre, inside its 0.6 radius, so no gap shows
        // at the joint.
        Beam("Handle", UnitCylinder(), kWood, c + Vector3(0, r * 0.8f, 0), {0, 0, 0}, 0.22f, t);
    }
    Part("Hub", UnitSphere(), kSteel, {0, 0, 0}, t, Vector3(0.4f));
    Part("Bracket", UnitBox(), kDarkSteel, {0, 0.35f, 0}, mount, {0.3f, 0.5f, 0.3f});
    Rod(mount, {0, 0.55f, 0}, 0.18f);
    s.boxCenter = c;
    s.boxSize = Vector3(1.5f);
    s.top = c + Vector3(0, r, 0);
    s.front = c + Vector3(0, 0, -r);
    s.width = 1.4f;
    return s;
}

// Its length runs across the belt, toe to the left, so the camera sees the boot side on.
Shape Boot(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    Part("Sole", UnitBox(), accent, {-0.05f, 0.09f, 0}, t, {1.9f, 0.18f, 1.0f});
    s.body = Part("Foot", UnitBox(), body, {0.1f, 0.43f, 0}, t, {1.5f, 0.5f, 0.95f});
    Part("Toe", UnitSphere(), body, {-0.62f, 0.43f, 0}, t, {0.8f, 0.52f, 0.95f});
    // The shaft starts at y = 0.6, inside the foot, whose top is at 0.68, so the two read as one
    // piece.
    Part("Shaft", UnitBox(), body, {0.45f, 1.2f, 0}, t, {0.8f, 1.2f, 0.85f});
    Part("Cuff", UnitBox(), Shade(body, 0.3f), {0.45f, 1.85f, 0}, t, {0.9f, 0.16f, 0.95f});
    for (float y : {0.9f, 1.15f, 1.4f}) Part("Lace", UnitBox(), Tint(body, 0.55f), {0.45f, y, -0.43f}, t, {0.5f, 0.06f, 0.03f});
    // The cleats point down from y = 0 to -0.14, below the trigger box, which stays the same for
    // both variants.
    if (variant == 1) {
        for (float x : {-0.7f, -0.2f, 0.3f, 0.75f})
            for (float z : {-0.3f, 0.3f}) Part("Cleat", UnitCone(), kSteel, {x, 0.0f, z}, t, {0.2f, 0.14f, 0.2f}, {180, 0, 0});
    }
    Rod(t, {0.45f, 1.93f, 0}, 0.32f);
    // The box covers sole and foot up to 0.7; the shaft above it does not trigger. The crown
    // anchor, however, sits on the cuff at x = 0.45.
    s.boxCenter = {0, 0.35f, 0};
    s.boxSize = {1.9f, 0.7f, 1.0f};
    s.top = {0.45f, 1.93f, 0};
    s.front = {-0.2f, 0.45f, -0.48f};
    return s;
}

Shape Glove(Transform* t, Color body, Color accent, int variant) {
    Shape s;
    s.body = Part("Fist", UnitSphere(), body, {0, 0.65f, 0}, t, {1.5f, 1.25f, 1.3f});
    Part("Thumb", UnitSphere(), Tint(body, 0.08f), {-0.68f, 0.82f, -0.2f}, t, {0.5f, 0.8f, 0.55f}, {0, 0, 20});
    Part("Seam", UnitBox(), Shade(body, 0.3f), {0.1f, 0.35f, -0.55f}, t, {0.7f, 0.05f, 0.05f});
    // The cuff begins at y = 1.2, below the fist's top at 1.275, so they join; the rod starts at
    // its upper end, 1.7.
    Part("Cuff", UnitCylinder(), accent, {0, 1.45f, 0}, t, {0.95f, 0.5f, 0.95f});
    if (variant == 1) Part("Strap", UnitCylinder(), Shade(accent, 0.25f), {0, 1.45f, 0}, t, {0.98f, 0.14f, 0.98f});
    Rod(t, {0, 1.7f, 0}, 0.3f);
    s.boxCenter = {0, 0.6f, 0};
    s.boxSize = {1.5f, 1.2f, 1.3f};
    s.top = {0, 1.7f, 0};
    s.front = {0.15f, 0.75f, -0.64f};
    s.width = 1.5f;
    return s;
}

// Swings about its pivot, behind and above the point of impact; the bracket
// and its rod stay put on `mount`.
Shape Mallet(Transform* t, Transform* mount, Color body, Color accent, int variant) {
    Shape s;
    // Relative to the pivot the head is 1.45 down and 2.7 toward the camera, which makes the
    // handle about 3.06 long. Box and anchors are offsets from the head, so they follow if it is
    // moved.
    const Vector3 head{0, -1.45f, -2.7f};
    if (variant == 0) {
        s.body = Part("Head", UnitCylinder(), body, head, t, {1.1f, 1.9f, 1.1f}, {0, 0, 90});
        for (float x : {-0.7f, 0.7f})
            Part("Band", UnitCylinder(), accent, head + Vector3(x, 0, 0), t, {1.13f, 0.16f, 1.13f}, {0, 0, 90});
    } else {
        s.body = Part("Head", UnitBox(), body, head, t, {1.9f, 1.0f, 1.0f});
        for (float x : {-0.93f, 0.93f}) Part("Face", UnitBox(), accent, head + Vector3(x, 0, 0), t, {0.08f, 0.9f, 0.9f});
    }
    Beam("Handle", UnitCylinder(), kWood, {0, 0, 0}, head, 0.24f, t);
    Part("Hub", UnitCylinder(), kSteel, {0, 0, 0}, t, {0.42f, 0.5f, 0.42f}, {0, 0, 90});
    Part("Bracket", UnitBox(), kDarkSteel, {0, 0.35f, 0}, mount, {0.6f, 0.5f, 0.3f});
    Rod(mount, {0, 0.55f, 0}, 0.2f);
    s.boxCenter = head;
    s.boxSize = {1.9f, 1.1f, 1.1f};
    s.top = head + Vector3(0, 0.55f, 0);
    // The round head reaches 0.55 forward and the square one 0.5; this anchor clears both.
    s.front = head + Vector3(0, 0, -0.56f);
    return s;
}

// Mallet and Mace also receive the mount, for the bracket and rod that must not swing. There is no
// default case: a kind outside the list leaves the switch and is built as a Press.
Shape BuildShape(const CrusherEntry& entry, Transform* t, Transform* mount) {
    switch (entry.kind) {
        case CrusherKind::Press: return Press(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Mallet: return Mallet(t, mount, entry.body, entry.accent, entry.variant);
        case CrusherKind::Weight: return Weight(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Anvil: return Anvil(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Roller: return Roller(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Stamp: return Stamp(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Mace: return Mace(t, mount, entry.body, entry.accent, entry.variant);
        case CrusherKind::Boot: return Boot(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Glove: return Glove(t, entry.body, entry.accent, entry.variant);
        case CrusherKind::Block: return Block(t, entry.body, entry.accent, entry.variant);
    }
    return Press(t, entry.body, entry.accent, entry.variant);
}

// ---- Decor -----------------------------------------------------------------------------------------------------

void Decorate(const CrusherEntry& entry, const Shape& s, Transform* t) {
    switch (entry.decor) {
        case CrusherDecor::None: break;
        case CrusherDecor::Sparkle: {
            // Little glowing stones floating about the head.
            const Vector3 c = s.boxCenter, h = s.boxSize * 0.5f;
            const Vector3 spots[] = {{-h.x - 0.2f, c.y + h.y * 0.6f, -h.z * 0.4f},
                                     {h.x + 0.22f, c.y + h.y * 0.2f, -h.z * 0.5f},
                                     {-h.x * 0.5f, c.y + h.y + 0.3f, -h.z - 0.1f},
                                     {h.x * 0.6f, c.y + h.y + 0.25f, -h.z * 0.2f}};
            // The counter alternates colour and size, and turns each stone a further 20 and 45
            // degrees so that they do not all catch the eye alike.
            int i = 0;
            for (const Vector3& p : spots) {
                const Color c2 = i % 2 ? Color::Bytes(255, 244, 150) : Color::White();
                Part("Sparkle", Gem(), c2, p, t, Vector3(i % 2 ? 0.2f : 0.26f), {20.0f * i, 45.0f * i, 30},
                     eng::Material::Shader::Unlit);
                ++i;
            }
            break;
        }
        case CrusherDecor::Gem: {
            Part("GemRim", Ring(0.26f, 0.05f), kGold, s.front + Vector3(0, 0, -0.02f), t, {1, 1, 1}, {90, 0, 0});
            // Turning -90 degrees about X points the table at the camera and the tip into the
            // body. At half size the stone's radius is 0.25, which fits the rim of 0.26.
            Part("Gem", Gem(), kRuby, s.front + Vector3(0, 0, -0.08f), t, Vector3(0.5f), {-90, 0, 0});
            break;
        }
        case CrusherDecor::Crown: {
            // A width of 1.8 gives 0.504, capped to 0.5; the mace's 1.4 gives 0.392.
            const float r = std::min(0.5f, s.width * 0.28f);
            Part("Crown", Ring(r, 0.07f), kGold, s.top + Vector3(0, 0.06f, 0), t);
            for (int k = 0; k < 5; ++k) {
                const float a = 2 * eng::Mathf::PI * k / 5 + 0.3f;
                Part("CrownPoint", UnitCone(), kGold, s.top + Vector3(r * std::cos(a), 0.08f, r * std::sin(a)), t,
                     {0.2f, 0.38f, 0.2f});
                // The points end at 0.08 + 0.38 = 0.46 above the anchor. A jewel of radius 0.05
                // centred at 0.5 starts at 0.45 and so covers the tip.
                Part("CrownJewel", UnitSphere(), k % 2 ? kRuby : Color::Bytes(70, 190, 255),
                     s.top + Vector3(r * std::cos(a), 0.5f, r * std::sin(a)), t, Vector3(0.1f));
            }
            break;
        }
    }
}

// ---- Effect ----------------------------------------------------------------------------------------------------

eng::ParticleSystem* Burst(GameObject* go, const CrushEffectLook& e, Color a, Color b, int count) {
    // The system waits to be played and then throws all its pieces at time zero; with a rate of 0
    // nothing follows. The limit of count * 3 leaves room for three bursts alive at once when hits
    // come quickly. World space keeps pieces already thrown from being dragged along with the
    // emitter.
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, count}};
    ps->shape = e.shape;
    ps->shapeRadius = 0.5f;
    ps->shapeAngle = 35;
    ps->startSpeed = e.speed;
    ps->startLifetime = e.lifetime;
    ps->startSize = e.size;
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-540, 540};
    ps->startColor = eng::ColorRange(a, b);
    ps->gravityModifier = e.gravity;
    ps->fadeOut = true;
    ps->endSizeScale = 0.5f;
    ps->maxParticles = count * 3;
    ps->simulationSpace = eng::ParticleSimulationSpace::World;
    return ps;
}

// Hung from the root, not the striking part, so the point of the burst stays put during the
// stroke.
eng::ParticleSystem* CrushEffect(const CrusherEntry& entry, Transform* root) {
    GameObject* go = GameObject::Create("CrushEffect", root);
    go->transform()->SetLocalPosition({0, 0.25f, 0});
    eng::ParticleSystem* ps = Burst(go, entry.effect, entry.effect.color1, entry.effect.color2, entry.effect.count);
    if (entry.effect.sparks) {
        // Quick glowing sparks over the pieces.
        GameObject* sparks = GameObject::Create("Sparks", go->transform());
        // Works on a copy, so the catalogue entry keeps its look. Sparks start where the pieces'
        // speed ends: a maximum of 5 gives 5 to 8.
        CrushEffectLook fast = entry.effect;
        fast.speed = {entry.effect.speed.max, entry.effect.speed.max * 1.6f};
        fast.size = {0.06f, 0.14f};
        fast.lifetime = {0.2f, 0.45f};
        fast.gravity = 0.3f;
        // Half as many as the pieces plus four: a count of 20 gives 14, and even a count of 0
        // still gives 4.
        auto* s = Burst(sparks, fast, *entry.effect.sparks, Tint(*entry.effect.sparks, 0.6f), entry.effect.count / 2 + 4);
        s->material = eng::Material::Create(eng::Material::Shader::Additive);
    }
    return ps;
}

// Which water spray a crusher throws: a splash under the flat and heavy
// heads, a fan from the swinging ones, a ring from the rolling and stamping ones.
int SprayVariant(CrusherKind kind) {
    switch (kind) {
        case CrusherKind::Mallet:
        case CrusherKind::Mace:
        case CrusherKind::Boot:
        case CrusherKind::Glove: return 1;
        case CrusherKind::Roller:
        case CrusherKind::Stamp: return 2;
        default: return 0;
    }
}

// Heavy heads throw bigger drops; boss crushers bigger still.
float SpraySize(const CrusherEntry& entry) {
    // The two factors multiply: a boss anvil gets 1.3 * 1.2 = 1.56, a boss press 1.2.
    float k = 1.0f;
    if (entry.kind == CrusherKind::Weight || entry.kind == CrusherKind::Anvil || entry.kind == CrusherKind::Block) k = 1.3f;
    if (entry.category == game::CrusherListManager::Category::BOSS) k *= 1.2f;
    return k;
}

}  // namespace

// ---- BuildCrusher ----------------------------------------------------------------------------------------------

GameObject* BuildCrusher(const CrusherEntry& entry, Transform* parent) {
    // The root carries the script and stays still, while the stroke moves its child "Strike",
    // which holds the shape, trimmings and trigger. Mount and effect are siblings of that child,
    // so the stroke leaves them alone.
    GameObject* root = GameObject::Create(entry.name, parent);
    auto* script = root->AddComponent<game::CrusherScript>();

    GameObject* strike = GameObject::Create("Strike", root->transform());
    strike->SetTag(game::CrusherScript::CRUSHER_TAG);
    strike->transform()->SetLocalPosition(entry.restPose.pos);
    strike->transform()->SetLocalEulerAngles(entry.restPose.euler);
    // What does not move with the stroke (the mounts of the swinging shapes)
    // hangs from the root, where the striking part rests.
    GameObject* mount = GameObject::Create("Mount", root->transform());
    // The mount takes the rest position but not the rest angles, so bracket and rod stay upright
    // when the striking part rests tilted.
    mount->transform()->SetLocalPosition(entry.restPose.pos);
    // The shape comes first: the trimmings and the trigger box below are both placed from what it
    // returns.
    const Shape shape = BuildShape(entry, strike->transform(), mount->transform());
    Decorate(entry, shape, strike->transform());

    // The stroke is driven by tweens; the body only lets the trigger meet the
    // crushable objects, which are static.
    auto* body = strike->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* trigger = strike->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = shape.boxCenter;
    trigger->size = shape.boxSize;

    script->obj = strike;
    // The effect must exist before the spray is attached, as the spray goes under its transform.
    script->crushEffect = CrushEffect(entry, root->transform());
    // Every hit also throws the crusher's water spray, and a debug run's A key
    // throws the whole effect to look at.
    level::AttachCrusherSpray(script->crushEffect->transform(), SprayVariant(entry.kind), SpraySize(entry));
    if (game::DebugManager::IsDebug()) root->AddComponent<game::testeffect>()->effect = script->crushEffect;
    // The striking part already stands in the rest pose; the crush pose is just handed to the
    // script. Both are local to the root.
    script->crushLocalPos = entry.crushPose.pos;
    script->crushRot = entry.crushPose.euler;
    script->shopSampleLocalPos = entry.shopSample.pos;
    script->shopSampleLocalEulerAngles = entry.shopSample.euler;
    script->shopSampleLocalScale = entry.shopSample.scale;
    script->shopButtonLocalPos = entry.shopButton.pos;
    script->shopButtonLocalEulerAngles = entry.shopButton.euler;
    script->shopButtonLocalScale = entry.shopButton.scale;
    if (shape.body) script->SetMeshRenderer(shape.body->GetComponent<eng::MeshRenderer>());
    script->SetCategory(entry.category);
    return root;
}

}  // namespace content::stage
