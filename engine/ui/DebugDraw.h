// Debug drawing: lines in the world, filled rectangles and text on the screen,
// asked for anew every frame and drawn over everything once the cameras have
// drawn. Nothing of it is a scene object, so it changes nothing of the game: no
// ids, no behaviours, no draw calls in the renderer's counts, no state a
// recording checks.
//
// Screen positions are pixels with the origin at the lower left (like touches);
// world lines are seen through a camera of the scene and drawn on top of it.
// Only a run that renders draws: elsewhere (headless) every call is dropped.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/World.h"

namespace eng {

class Camera;
class Material;
class Mesh;

class DebugDraw : public WorldService {
public:
    explicit DebugDraw(World& world);
    ~DebugDraw() override;
    static DebugDraw* Current();

    // Drawing happens only while enabled (the windowed backend enables it).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // World space, seen through `through` (the main camera when null; the
    // interface camera for what lives on the interface); `width` in pixels.
    static void Line(const Vector3& a, const Vector3& b, Color color, float width = 1.5f,
                     const Camera* through = nullptr);
    // The box of local `size` around local `centre`, placed by `localToWorld`.
    static void WireBox(const Matrix4& localToWorld, const Vector3& centre, const Vector3& size, Color color,
                        const Camera* through = nullptr);
    // Three great circles.
    static void WireSphere(const Vector3& centre, float radius, Color color, const Camera* through = nullptr);
    // Screen space, pixels from the lower left.
    static void Rect(const eng::Rect& pixels, Color color);
    // Text whose first line's top left is at `topLeft`; `size` is the line height in
    // pixels. Lines break at '\n'. Answers the width of the widest line.
    static float Text(Vector2 topLeft, std::string_view utf8, float size, Color color);
    static float TextWidth(std::string_view utf8, float size);

    // For the renderer: what to draw over this frame (pixels of the screen), built
    // in the late phase from the calls since the last frame. Null when empty.
    const Mesh* mesh() const;
    const Material* material() const;
    // Turns this frame's calls into the mesh (the late-phase system does it).
    void Build();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Installs the service and its late-phase system into a world.
void InstallDebugDraw(World& world);

}  // namespace eng
