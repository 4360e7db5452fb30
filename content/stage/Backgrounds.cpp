// Backdrops. Index:
//   Ground textures   one repeating pattern per look, made in code
//   Props             clouds, hills, trees, flowers, canes, blocks, buoys, cacti, pines, rocks
//   Looks             which props each look scatters, and where
//   BuildBackdrop / BuildBackGroundObj
#include "content/stage/Backgrounds.h"

#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "content/stage/CatalogueShapes.h"
#include "content/stage/Dressing.h"
#include "content/ui/Widgets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/stage/BackGroundObj.h"

namespace content::stage {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;
using eng::Material;

// The sky is the main camera's background colour, not a mesh. It is applied at the moment of
// enabling, so this method does not pick up a later change to `sky`, and without a main camera it
// does nothing.
void BackdropSky::OnEnable() {
    if (eng::Camera* cam = eng::Camera::main()) cam->backgroundColor = sky;
}

namespace {

// Height of the ground plane. Spots, hills, ducks and the bus are placed from this value, so
// moving it moves them together.
constexpr float kGroundY = -1.0f;

// A fixed scatter in 0..1: the same props on every run.
float Hash(int i, int salt) {
    // Index and salt are spread by different odd factors, so one index gives unrelated numbers
    // under different salts. The arithmetic is unsigned, where overflow wraps by definition.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u + 0x9E3779B9u;
    // The shifts fold high bits into the low ones, which are the bits the result is taken from.
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // Keeps 24 bits, which a float holds exactly, and divides by 2 to the 24th. The result can be
    // 0 but never reaches 1.
    return (h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Spots beside the belt: alternately left and right, from just off its edge
// to `reach` units out, spread from the near edge of the view to its far end.
// The stage camera looks down on the belt, so the near sides are what shows.
// `halfWidth` is how far the prop reaches sideways from its spot.
constexpr float kClear = 2.1f;
// The result depends on the arguments alone and runs from near to far. Two salts, `salt` and `salt
// + 1`, are used so that x and z vary independently. A count of 0 gives an empty list.
std::vector<Vector3> Spots(int count, int salt, float halfWidth, float zNear = -5.0f, float zFar = 32.0f) {
    std::vector<Vector3> out;
    for (int i = 0; i < count; ++i) {
        // Even indices go left and odd ones right, so a caller that also chooses by parity gets
        // one kind on each side.
        const float side = i % 2 ? 1.0f : -1.0f;
        // The prop's own half width is added to the clearance, so its inner edge stays off the
        // belt. With halfWidth 1.5 the centre lies 3.6 to 8.6 units out.
        const float x = side * (kClear + halfWidth + 5.0f * Hash(i, salt));
        // The length is cut into `count` equal strips with one spot in each, which avoids clumps
        // and bare stretches. With 10 spots over -5 to 32, a strip is 3.7 long and spot 3 falls
        // between 6.1 and 9.8.
        const float z = zNear + (zFar - zNear) * (i + Hash(i, salt + 1)) / count;
        out.push_back({x, kGroundY, z});
    }
    return out;
}

// ---- Ground textures -------------------------------------------------------------------------------------------

using Painter = Color (*)(float u, float v, Color ground, Color accent);

// Calls the painter once per texel and returns an opaque square texture. A painter has to match
// itself at opposite edges, because the ground repeats the tile many times.
std::shared_ptr<eng::Texture2D> Paint(int size, Color ground, Color accent, Painter paint) {
    std::vector<uint8_t> px(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples texel centres: at size 64, u and v run from about 0.008 to 0.992 and never
            // hit 0 or 1 exactly.
            const Color c = paint((x + 0.5f) / size, (y + 0.5f) / size, ground, accent);
            uint8_t* p = &px[(y * size + x) * 4];
            // Clamped before the cast, since converting a float outside the byte's range is
            // undefined.
            p[0] = static_cast<uint8_t>(eng::Mathf::Clamp01(c.r) * 255);
            p[1] = static_cast<uint8_t>(eng::Mathf::Clamp01(c.g) * 255);
            p[2] = static_cast<uint8_t>(eng::Mathf::Clamp01(c.b) * 255);
            p[3] = 255;
        }
    auto t = eng::Texture2D::FromPixels(size, size, px.data());
    t->wrapMode = eng::TextureWrapMode::Repeat;
    t->name = "backdrop_ground";
    return t;
}

// Soft edge of a shape: 1 inside, 0 outside, over `w`.
float Soft(float d, float w = 0.04f) { return eng::Mathf::Clamp01(0.5f - d / w); }

// A few soft round blotches per tile, the same on every tile edge.
Color Blotches(float u, float v, Color g, Color a) {
    // Each blotch is measured in its own tile and the eight around it, so one moved across an edge
    // would still join up. Taking the maximum keeps overlapping blotches from adding up past 1.
    float k = 0;
    for (auto [cx, cy, r] : {std::tuple{0.22f, 0.3f, 0.14f}, {0.7f, 0.62f, 0.1f}, {0.45f, 0.85f, 0.06f}, {0.85f, 0.15f, 0.05f}})
        for (float ox : {-1.0f, 0.0f, 1.0f})
            for (float oy : {-1.0f, 0.0f, 1.0f})
                k = std::max(k, Soft(std::hypot(u - cx - ox, v - cy - oy) - r, 0.06f));
    (void)a;
    // The blotches are a tint of the ground; the accent parameter is there to fit the Painter
    // signature.
    return eng::Lerp(g, Tint(g, 0.3f), k);
}
// Small glowing dots in the accent colour over soft blotches.
Color Starry(float u, float v, Color g, Color a) {
    // These dots need no copies in neighbouring tiles: each fades out 0.03 from its centre, and
    // the one nearest an edge is 0.05 away from it.
    float k = 0;
    for (auto [cx, cy] : {std::pair{0.15f, 0.2f}, {0.62f, 0.35f}, {0.35f, 0.72f}, {0.85f, 0.8f}, {0.5f, 0.05f}})
        k = std::max(k, Soft(std::hypot(u - cx, v - cy) - 0.015f, 0.03f));
    return eng::Lerp(Blotches(u, v, g, a), a, k);
}
// Diagonal bands, two periods per tile. Crossing a tile edge changes u + v by 1, a whole number of
// periods, so the bands run on unbroken. Each is about a fifth of its period wide, centred at s =
// 0.25.
Color Stripes(float u, float v, Color g, Color a) {
    const float s = std::fmod(u + v, 0.5f) / 0.5f;
    return eng::Lerp(g, a, Soft(std::fabs(s - 0.25f) - 0.1f, 0.03f));
}
// Two staggered dots per tile, at a quarter and three quarters. The other four centres are their
// copies in neighbouring tiles, which would matter if the radius grew past 0.25.
Color Dots(float u, float v, Color g, Color a) {
    float d = 1;
    for (auto [cx, cy] : {std::pair{0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 1.25f}, {1.25f, 0.25f}, {-0.25f, 0.75f},
                          {0.75f, -0.25f}})
        d = std::min(d, std::hypot(u - cx, v - cy));
    return eng::Lerp(g, a, Soft(d - 0.12f));
}
// The accent fills the two quarters where exactly one coordinate is below a half, so the squares
// go on alternating across tile edges.
Color Checker(float u, float v, Color g, Color a) { return (u < 0.5f) != (v < 0.5f) ? a : g; }
// Three lines per tile, each bent by one full sine cycle so that its ends meet. Near v = 0 the sum
// can dip below zero and fmod keeps the sign, but the line sits at 0.5, so such values stay plain
// ground.
Color Waves(float u, float v, Color g, Color a) {
    const float y = std::fmod(v * 3 + 0.06f * std::sin(u * 2 * eng::Mathf::PI), 1.0f);
    return eng::Lerp(g, a, 0.7f * Soft(std::fabs(y - 0.5f) - 0.05f, 0.05f));
}
// Four crests per tile. Squaring y, which runs from 0 to 1, narrows the crests and widens the
// troughs, and the accent never exceeds 35%.
Color Ripples(float u, float v, Color g, Color a) {
    const float y = 0.5f + 0.5f * std::sin((v * 4 + 0.15f * std::sin(u * 2 * eng::Mathf::PI)) * 2 * eng::Mathf::PI);
    return eng::Lerp(g, a, 0.35f * y * y);
}
Color Cracks(float u, float v, Color g, Color a) {
    // Two wandering lines of glowing lava per tile.
    const float l1 = std::fabs(v - 0.3f - 0.12f * std::sin(u * 2 * eng::Mathf::PI * 2));
    // Whole sine cycles, two along u for the first line and three along v for this one, bring each
    // back to its starting place at the tile's edge.
    const float l2 = std::fabs(u - 0.65f - 0.1f * std::sin(v * 2 * eng::Mathf::PI * 3));
    // The maximum keeps the glow even where the two lines cross.
    return eng::Lerp(g, a, std::max(Soft(l1 - 0.015f, 0.03f), Soft(l2 - 0.012f, 0.03f)));
}

// A look not named here falls back to blotches. Populate has no such fallback, so a new look needs
// its own case there to get props.
Painter PainterOf(BackdropLook look) {
    switch (look) {
        case BackdropLook::Candy: return Stripes;
        case BackdropLook::Dots: return Dots;
        case BackdropLook::Checker: return Checker;
        case BackdropLook::Ocean: return Waves;
        case BackdropLook::Desert: return Ripples;
        case BackdropLook::Volcano: return Cracks;
        case BackdropLook::Night: return Starry;
        default: return Blotches;
    }
}

// ---- Props -----------------------------------------------------------------------------------------------------

void Cloud(Transform* t, Vector3 p, float s) {
    // The puffs hang under one object, and s scales their offsets as well as their sizes, so the
    // cloud keeps its form at any size.
    GameObject* c = GameObject::Create("Cloud", t);
    c->transform()->SetLocalPosition(p);
    const Color white = Color::White();
    Part("Puff", UnitSphere(), white, {0, 0, 0}, c->transform(), {1.6f * s, 1.0f * s, 1.2f * s});
    Part("Puff", UnitSphere(), white, {-0.8f * s, -0.15f * s, 0.1f * s}, c->transform(), {1.1f * s, 0.75f * s, 0.9f * s});
    Part("Puff", UnitSphere(), white, {0.85f * s, -0.1f * s, -0.1f * s}, c->transform(), {1.2f * s, 0.8f * s, 1.0f * s});
}

// The sphere is centred on p, so its lower half is underground; doubling h makes the visible dome
// h high.
void Hill(Transform* t, Vector3 p, float w, float h, Color c) {
    Part("Hill", UnitSphere(), c, p, t, {w, h * 2, w * 0.8f});
}

// The trunk is 1.2 * s tall and centred at 0.6 * s, so it stands on p and reaches into the lower
// ball of leaves.
void Tree(Transform* t, Vector3 p, float s, Color leaves, Color trunk) {
    Part("Trunk", UnitCylinder(), trunk, p + Vector3(0, 0.6f * s, 0), t, {0.25f * s, 1.2f * s, 0.25f * s});
    Part("Leaves", UnitSphere(), leaves, p + Vector3(0, 1.6f * s, 0), t, Vector3(1.3f * s));
    Part("Leaves", UnitSphere(), Tint(leaves, 0.15f), p + Vector3(0.3f * s, 2.2f * s, -0.1f * s), t, Vector3(0.8f * s));
}

void Flower(Transform* t, Vector3 p, Color petal, int i) {
    Part("Stem", UnitCylinder(), Color::Bytes(60, 160, 70), p + Vector3(0, 0.3f, 0), t, {0.06f, 0.6f, 0.06f});
    for (int k = 0; k < 5; ++k) {
        // Five petals 72 degrees apart. Adding i, in radians, turns each flower differently.
        const float a = 2 * eng::Mathf::PI * k / 5 + i;
        Part("Petal", UnitSphere(), petal, p + Vector3(0.13f * std::cos(a), 0.62f, 0.13f * std::sin(a)), t,
             {0.16f, 0.07f, 0.16f});
    }
    Part("Heart", UnitSphere(), Color::Bytes(255, 212, 59), p + Vector3(0, 0.64f, 0), t, Vector3(0.12f));
}

void Pine(Transform* t, Vector3 p, float s, Color green, bool snowy) {
    Part("Trunk", UnitCylinder(), Color::Bytes(120, 80, 50), p + Vector3(0, 0.3f * s, 0), t, {0.25f * s, 0.6f * s, 0.25f * s});
    for (int k = 0; k < 3; ++k) {
        // Tiers are 1.0 * s tall but 0.6 * s apart, so each overlaps the one above. Their widths
        // go 1.5, 1.15, 0.8 times s.
        const float w = (1.5f - 0.35f * k) * s, y = (0.5f + 0.6f * k) * s;
        Part("Needles", UnitCone(), green, p + Vector3(0, y, 0), t, {w, 1.0f * s, w});
        // The cap starts at 0.62 of the tier, where the green cone is 0.38 * w wide; at 0.42 * w
        // and 0.4 * s tall it just covers the tip.
        if (snowy) Part("Snow", UnitCone(), Color::White(), p + Vector3(0, y + 0.62f * s, 0), t, {w * 0.42f, 0.4f * s, w * 0.42f});
    }
}

void Snowman(Transform* t, Vector3 p, Color scarf) {
    Part("Base", UnitSphere(), Color::White(), p + Vector3(0, 0.5f, 0), t, Vector3(1.0f));
    Part("Body", UnitSphere(), Color::White(), p + Vector3(0, 1.2f, 0), t, Vector3(0.72f));
    Part("Head", UnitSphere(), Color::White(), p + Vector3(0, 1.75f, 0), t, Vector3(0.5f));
    Part("Scarf", Ring(0.22f, 0.06f), scarf, p + Vector3(0, 1.52f, 0), t);
    // The -90 degree turn points the cone along -z, out of the side of the head it is set on.
    Part("Nose", UnitCone(), Color::Bytes(255, 140, 40), p + Vector3(0, 1.75f, -0.22f), t, {0.08f, 0.25f, 0.08f}, {-90, 0, 0});
}

void CandyCane(Transform* t, Vector3 p, Color stripe, float s) {
    // Eight pieces, each 0.3 * s tall and centred at half its height, stack without gaps to 2.4 *
    // s, where the crook begins.
    for (int k = 0; k < 8; ++k)
        Part("Cane", UnitCylinder(), k % 2 ? stripe : Color::White(), p + Vector3(0, (0.15f + 0.3f * k) * s, 0), t,
             {0.3f * s, 0.3f * s, 0.3f * s});
    // The crook: a few short pieces bending over.
    Vector3 at = p + Vector3(0, 2.4f * s, 0);
    for (int k = 0; k < 5; ++k) {
        // Steps of 36 degrees along a half circle of radius 0.35 * s. Angle 0 would be the top of
        // the stem, and the last step, at 180 degrees, ends 0.7 * s to the side at the same
        // height.
        const float a = (k + 1) * 36.0f * eng::Mathf::Deg2Rad;
        const Vector3 next = p + Vector3((0.35f - 0.35f * std::cos(a)) * s, (2.4f + 0.35f * std::sin(a)) * s, 0);
        Beam("Crook", UnitCylinder(), k % 2 ? Color::White() : stripe, at, next, 0.3f * s, t);
        // Starting each piece where the last one ended keeps the curve closed.
        at = next;
    }
}

void Lollipop(Transform* t, Vector3 p, Color a, Color b) {
    Part("Stick", UnitCylinder(), Color::White(), p + Vector3(0, 0.9f, 0), t, {0.1f, 1.8f, 0.1f});
    // Turned 90 degrees about x, so the disc's flat face looks along z. It is 0.2 thick, which
    // puts the swirl's ring, set 0.1 forward, right on that face.
    Part("Candy", UnitCylinder(), a, p + Vector3(0, 2.1f, 0), t, {1.1f, 0.2f, 1.1f}, {90, 0, 0});
    Part("Swirl", Ring(0.3f, 0.07f), b, p + Vector3(0, 2.1f, -0.1f), t, {1, 1, 1}, {90, 0, 0});
}

void Blocks(Transform* t, Vector3 p, Color a, Color b, int i) {
    Part("Toy", UnitBox(), a, p + Vector3(0, 0.45f, 0), t, Vector3(0.9f), {0, 20.0f * i, 0});
    // The lower block's top is at 0.9, and this one, 0.6 tall and centred at 1.2, rests exactly on
    // it.
    if (i % 2 == 0) Part("Toy", UnitBox(), b, p + Vector3(0.1f, 1.2f, 0.05f), t, Vector3(0.6f), {0, 40.0f * i + 15, 0});
}

void Buoy(Transform* t, Vector3 p, Color red) {
    Part("Float", UnitCylinder(), red, p + Vector3(0, 0.35f, 0), t, {0.7f, 0.7f, 0.7f});
    // Slightly wider than the float, 0.72 against 0.7, so the band shows instead of sharing the
    // same surface.
    Part("Stripe", UnitCylinder(), Color::White(), p + Vector3(0, 0.35f, 0), t, {0.72f, 0.2f, 0.72f});
    Part("Mast", UnitCylinder(), Color::Bytes(60, 66, 90), p + Vector3(0, 1.0f, 0), t, {0.08f, 0.7f, 0.08f});
    Part("Lamp", UnitSphere(), Color::Bytes(255, 240, 150), p + Vector3(0, 1.4f, 0), t, Vector3(0.2f), {}, Material::Shader::Unlit);
}

void Island(Transform* t, Vector3 p, Color sand) {
    // Centred at ground height, so a dome 0.4 high shows. The palm starts at 0.3, inside the sand.
    Part("Sand", UnitSphere(), sand, p + Vector3(0, 0.0f, 0), t, {2.6f, 0.8f, 2.0f});
    const Vector3 base = p + Vector3(0.2f, 0.3f, 0);
    const Vector3 top = base + Vector3(-0.4f, 1.8f, 0.1f);
    Beam("Palm", UnitCylinder(), Color::Bytes(160, 110, 60), base, top, 0.18f, t);
    for (int k = 0; k < 5; ++k)
        Part("Leaf", UnitBox(), Color::Bytes(70, 190, 90), top, t, {1.2f, 0.05f, 0.3f}, {0, 72.0f * k, -25});
}

void Cactus(Transform* t, Vector3 p, Color green, float s) {
    // The capsules are made at their proportions and scaled evenly by s; stretching one along a
    // single axis would distort its round ends.
    Part("Stem", eng::Mesh::Capsule(0.3f, 2.0f), green, p + Vector3(0, 1.0f * s, 0), t, Vector3(s));
    Part("Arm", eng::Mesh::Capsule(0.18f, 0.9f), green, p + Vector3(0.45f * s, 1.2f * s, 0), t, Vector3(s));
    Part("Arm", eng::Mesh::Capsule(0.16f, 0.7f), green, p + Vector3(-0.42f * s, 1.45f * s, 0), t, Vector3(s));
}

void Rock(Transform* t, Vector3 p, Color c, float s, int i) {
    // Turning by 37 degrees per index shows a different side of the same gem on each rock.
    Part("Rock", Gem(), c, p + Vector3(0, 0.25f * s, 0), t, {1.2f * s, 0.9f * s, 1.0f * s}, {180, 37.0f * i, 10});
}

void Spire(Transform* t, Vector3 p, Color c, float s) {
    Part("Spire", UnitCone(), c, p, t, {0.9f * s, 2.2f * s, 0.9f * s});
    Part("Spire", UnitCone(), Shade(c, 0.2f), p + Vector3(0.5f * s, 0, 0.2f * s), t, {0.6f * s, 1.4f * s, 0.6f * s});
}

void Star(Transform* t, Vector3 p, Color c, float s, int i) {
    // Unlit, so the stars keep their full colour in a dark scene.
    Part("Star", Gem(), c, p, t, Vector3(s), {30.0f * i, 50.0f * i, 20}, Material::Shader::Unlit);
}

void Embers(Transform* t, Color c) {
    GameObject* go = GameObject::Create("Embers", t);
    go->transform()->SetLocalPosition({0, kGroundY, 14});
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->shape = eng::ParticleShape::Box;
    // A flat sheet centred at z 14, so embers start between z -6 and 34 along the whole view.
    ps->shapeBoxSize = {24, 0.1f, 40};
    ps->rateOverTime = 14;
    ps->startLifetime = {2.5f, 4.0f};
    ps->startSpeed = {0.6f, 1.4f};
    ps->startSize = {0.08f, 0.2f};
    ps->startColor = eng::ColorRange(c, Tint(c, 0.5f));
    // Slightly negative gravity makes the embers drift upwards.
    ps->gravityModifier = -0.02f;
    ps->fadeOut = true;
    // At 14 a second and at most 4 seconds of life, about 56 are alive at once, so the cap leaves
    // room for a higher rate.
    ps->maxParticles = 120;
    ps->material = Material::Create(Material::Shader::Additive);
}

// ---- Looks -----------------------------------------------------------------------------------------------------

void Populate(const BackdropLayout& b, Transform* t) {
    const Color prop = b.prop, accent = b.accent;
    switch (b.look) {
        case BackdropLook::Sky: {
            // Here and below, i counts along with the loop and seeds each prop's variation. The
            // comma operator raises it after the prop is built, so both use the same index.
            int i = 0;
            for (Vector3 p : Spots(14, 1, 1.5f))
                Cloud(t, p + Vector3(0, 0.4f + 1.2f * Hash(i, 2), 0), 0.9f + 0.8f * Hash(i, 3)), ++i;
            for (float x : {-16.0f, 14.0f, -4.0f}) Cloud(t, {x, 3, 58}, 4.0f);
            break;
        }
        case BackdropLook::Sunset: {
            // Farther away than both hills, so they can cover its lower part.
            Part("Sun", UnitSphere(), accent, {6, 9, 75}, t, Vector3(12), {}, Material::Shader::Unlit);
            Hill(t, {-20, kGroundY, 62}, 40, 9, prop);
            Hill(t, {18, kGroundY, 56}, 34, 7, Shade(prop, 0.15f));
            int i = 0;
            for (Vector3 p : Spots(10, 4, 0.9f)) Tree(t, p, 0.9f + 0.5f * Hash(i, 5), Tint(prop, 0.2f), prop), ++i;
            // The half width of 3 matches the mounds' width of 6, which keeps them clear of the
            // belt.
            for (Vector3 p : Spots(6, 6, 3.0f, 6, 36)) Hill(t, p, 6, 1.4f, Shade(prop, 0.1f));
            break;
        }
        case BackdropLook::Meadow: {
            const Color petals[] = {Color::White(), Color::Bytes(255, 119, 183), Color::Bytes(255, 212, 59), accent};
            int i = 0;
            for (Vector3 p : Spots(30, 7, 0.3f)) Flower(t, p, petals[i % 4], i), ++i;
            // Back to zero, so the trees' sizes depend on their own index and not on how many
            // flowers came before.
            i = 0;
            for (Vector3 p : Spots(6, 8, 1.0f, 4, 36)) Tree(t, p, 1.1f + 0.4f * Hash(i, 9), prop, Color::Bytes(140, 95, 55)), ++i;
            Hill(t, {-18, kGroundY, 60}, 36, 8, prop);
            Hill(t, {16, kGroundY, 66}, 30, 10, Shade(prop, 0.12f));
            break;
        }
        case BackdropLook::Night: {
            Part("Moon", UnitSphere(), accent, {-8, 10, 70}, t, Vector3(9), {}, Material::Shader::Unlit);
            Hill(t, {14, kGroundY, 58}, 40, 8, prop);
            Hill(t, {-22, kGroundY, 64}, 30, 6, Tint(prop, 0.1f));
            int i = 0;
            // Stars float 0.6 to 3.1 above the ground, and one in three takes the accent colour.
            for (Vector3 p : Spots(24, 10, 0.3f))
                Star(t, p + Vector3(0, 0.6f + 2.5f * Hash(i, 11), 0), i % 3 ? Color::White() : accent, 0.35f + 0.3f * Hash(i, 12), i),
                    ++i;
            break;
        }
        case BackdropLook::Candy: {
            int i = 0;
            for (Vector3 p : Spots(12, 13, 0.7f)) {
                // Spots places odd indices on the right, so the canes line that side and the
                // lollipops the left.
                if (i % 2) CandyCane(t, p, accent, 0.9f + 0.3f * Hash(i, 14));
                else Lollipop(t, p, prop, accent);
                ++i;
            }
            break;
        }
        case BackdropLook::Dots: {
            int i = 0;
            for (Vector3 p : Spots(16, 15, 1.2f)) {
                const float s = 0.8f + 0.9f * Hash(i, 16);
                // Centred at 0.35 * s with a half height of 0.4 * s, so the bush sinks a little
                // into the ground.
                Part("Bush", UnitSphere(), i % 3 ? prop : Tint(prop, 0.3f), p + Vector3(0, s * 0.35f, 0), t, {s, s * 0.8f, s});
                if (i % 2) Part("Ball", UnitSphere(), Color::White(), p + Vector3(s * 0.7f, 0.25f, 0.2f), t, Vector3(0.5f));
                ++i;
            }
            break;
        }
        case BackdropLook::Checker: {
            int i = 0;
            for (Vector3 p : Spots(16, 17, 0.7f)) Blocks(t, p, i % 2 ? prop : accent, i % 2 ? Color::White() : prop, i), ++i;
            break;
        }
        case BackdropLook::Ocean: {
            int i = 0;
            for (Vector3 p : Spots(10, 18, 0.4f)) Buoy(t, p, i % 2 ? accent : Color::Bytes(255, 79, 94)), ++i;
            for (Vector3 p : Spots(4, 19, 1.9f, 6, 34)) Island(t, p, prop);
            break;
        }
        case BackdropLook::Desert: {
            Part("Sun", UnitSphere(), accent, {10, 12, 78}, t, Vector3(10), {}, Material::Shader::Unlit);
            Hill(t, {-16, kGroundY, 58}, 40, 6, Shade(b.ground, 0.08f));
            Hill(t, {20, kGroundY, 64}, 36, 8, Shade(b.ground, 0.14f));
            int i = 0;
            for (Vector3 p : Spots(10, 20, 0.7f)) Cactus(t, p, prop, 0.8f + 0.4f * Hash(i, 21)), ++i;
            i = 0;
            for (Vector3 p : Spots(10, 22, 0.8f)) Rock(t, p, Shade(b.ground, 0.3f), 0.6f + 0.6f * Hash(i, 23), i), ++i;
            break;
        }
        case BackdropLook::Snow: {
            Hill(t, {-18, kGroundY, 60}, 40, 9, Color::White());
            Hill(t, {18, kGroundY, 54}, 32, 7, Tint(b.ground, 0.5f));
            int i = 0;
            for (Vector3 p : Spots(12, 24, 1.0f)) {
                // Indices 1, 5 and 9 become snowmen; the other nine spots get pines.
                if (i % 4 == 1) Snowman(t, p, accent);
                else Pine(t, p, 0.9f + 0.5f * Hash(i, 25), prop, true);
                ++i;
            }
            break;
        }
        case BackdropLook::Volcano: {
            Part("Volcano", UnitCone(), prop, {-6, kGroundY, 70}, t, {40, 22, 30});
            // The crater's height of 20.5 goes with the cone's 22, so the two have to change
            // together.
            Part("Crater", UnitCylinder(), accent, {-6, kGroundY + 20.5f, 70}, t, {6, 1, 4.5f}, {}, Material::Shader::Unlit);
            int i = 0;
            for (Vector3 p : Spots(12, 26, 1.2f)) Spire(t, p, prop, 0.9f + 0.7f * Hash(i, 27)), ++i;
            i = 0;
            // Pools are at most 2.6 wide, which is what the half width of 1.3 allows for. Each
            // disc's top stands 0.045 above the ground, so it does not coincide with the plane.
            for (Vector3 p : Spots(8, 28, 1.3f, -3, 32))
                Part("Lava", UnitCylinder(), accent, p + Vector3(0, 0.02f, 0), t, {1.6f + Hash(i, 29), 0.05f, 1.2f + Hash(i, 30)},
                     {}, Material::Shader::Unlit),
                    ++i;
            Embers(t, accent);
            break;
        }
    }
}

}  // namespace

// ---- BuildBackdrop / BuildBackGroundObj ------------------------------------------------------------------------

const Color kBusColours[3] = {Color::Bytes(255, 186, 40), Color::Bytes(255, 84, 96), Color::Bytes(40, 200, 190)};

// Everything built here hangs under the returned root, so it moves and goes away with it. The
// idling bus sits under the props; the ducks and the boss spotlights sit directly under the root.
GameObject* BuildBackdrop(const BackdropLayout& backdrop, Transform* parent, bool boss) {
    GameObject* root = GameObject::Create(backdrop.name, parent);
    root->AddComponent<BackdropSky>()->sky = backdrop.sky;
    // The ground shows its pattern in the data's own colours, whatever the light.
    GameObject* ground = Part("Ground", eng::Mesh::Plane(90, 110), Color::White(), {0, kGroundY, 25}, root->transform(),
                              {1, 1, 1}, {0, 0, 0}, Material::Shader::Unlit);
    auto* r = ground->GetComponent<eng::MeshRenderer>();
    r->sharedMaterial->mainTexture = Paint(64, backdrop.ground, backdrop.accent, PainterOf(backdrop.look));
    // Repeats chosen to suit the 90 by 110 plane: each tile covers about 6 by 6.1 units, so the
    // patterns look nearly square.
    r->sharedMaterial->mainTextureScale = {15, 18};
    GameObject* props = GameObject::Create("Props", root->transform());
    Populate(backdrop, props->transform());
    // The ducks waddle across on the ground, under the belt, just past the
    // crusher, where the spray of a hit comes down.
    level::BuildDuckParade(root->transform(), {0, kGroundY, 1.2f}, 0.8f, true);
    if (boss) level::BuildSpotlights(root->transform());
    switch (backdrop.look) {
        case BackdropLook::Ocean:
        case BackdropLook::Night:
        case BackdropLook::Volcano:
            break;
        // The colour is picked by the look's number modulo 3, so a look gets the same bus each
        // time.
        default:
            // A bus waits by the road, its engine running.
            level::BuildIdlingBus(props->transform(), {-4.4f, kGroundY, -8.0f},
                                  kBusColours[static_cast<int>(backdrop.look) % 3]);
            break;
    }
    return root;
}

GameObject* BuildBackGroundObj(Transform* parent) {
    GameObject* root = GameObject::Create("BackGroundObj", parent);
    auto* obj = root->AddComponent<game::BackGroundObj>();
    obj->preview = ui::MakeSprite("Preview", "bg_preview_0", {0, 0, 0}, root->transform(), 0);
    obj->icon = ui::MakeSprite("Icon", "bg_icon_0", {0, 0, 0}, root->transform(), 0);
    // The icon shares the preview's position and sorting order, so it starts switched off and the
    // preview alone is drawn.
    obj->icon->SetEnabled(false);
    return root;
}

}  // namespace content::stage
