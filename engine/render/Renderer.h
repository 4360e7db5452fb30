// The GL renderer. It needs a current GL ES 3 (or desktop GL 3.3 core) context,
// which the windowed backend makes; headless runs never create one and never
// touch GL.
//
// Each Render() draws every enabled camera in depth order into the bound
// framebuffer at the screen size (Screen): the camera's viewport from its rect,
// cleared by its clear flags, then what its culling mask lets it see (see
// DrawList.h for the order). Meshes and textures are uploaded at first use and
// again whenever their version moves on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Material;
class Mesh;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int batchedDraws = 0;  // renderers drawn inside shared draw calls
    int triangles = 0;
    int culledTriangles = 0;  // dropped before the draw: turned away or out of view
    int particles = 0;
    int uploads = 0;  // meshes and textures sent to the GPU this frame
};

class Renderer {
public:
    // Builds the shaders on the current context. Null, with the reason in `error`,
    // when the context cannot run them.
    static std::unique_ptr<Renderer> Create(std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render();
    // Draws `mesh` over the whole drawable after the cameras: its vertices are
    // pixels from the lower left, depth and culling are off, and it counts in no
    // stats (the debug drawing of engine/ui/DebugDraw).
    void DrawScreenMesh(const Mesh& mesh, const Material& material);
    // Reads the framebuffer back: RGBA8 rows, bottom first. Empty on failure.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);
    // Waits for the GPU (benchmarks, screenshots).
    void Finish();

    const RenderStats& stats() const;
    // "OpenGL ES 3.2 Mesa ..." or the desktop version string.
    const std::string& contextDescription() const;
    bool isES() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
