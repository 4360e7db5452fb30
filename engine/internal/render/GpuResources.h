// The renderer's GPU copies of meshes and textures (engine-private). A copy is
// made at first use and remade whenever the CPU object's version moves on;
// copies that go unused for a few seconds are released, since a freed mesh or
// texture never reports itself. Pictures read from files (the atlases) are the
// exception: their CPU pixels are dropped once uploaded and their GPU copy
// stays. Also holds the 1 x 1 white texture that
// untextured materials sample and the streaming buffer particles are drawn from.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/internal/render/GlApi.h"
#include "engine/render/Texture.h"

namespace eng {

class Mesh;

// One interleaved vertex as the shaders read it.
struct GlVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
    // In a run of mixed members: the texture unit it samples, and lit or not.
    uint8_t slot;
    uint8_t lit;
    uint8_t pad[2];
};
static_assert(sizeof(GlVertex) == 40);

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei indexCount = 0;
    size_t vboBytes = 0, iboBytes = 0;
    uint64_t lastFrame = 0;
};

// What is bound now, shared with the renderer so neither binds twice.
struct GlBindings {
    GLuint program = 0;
    GLuint texture = ~0u;
    GLuint vao = ~0u;
};

class GpuResources {
public:
    GpuResources(const gl::Api& gl, GlBindings& bound) : gl_(gl), bound_(bound) {}
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    void Init();
    // The mesh's GPU copy, uploaded if it is new or changed; its VAO is bound
    // when an upload happened. Counts uploads in `uploads`.
    GpuMesh& MeshFor(const Mesh& mesh, uint64_t frame, int& uploads);
    // The texture's GL name (the white one for null), uploaded if needed.
    GLuint TextureFor(const Texture2D* texture, uint64_t frame, int& uploads);
    // Fills the streaming buffer with quads and leaves its VAO bound.
    void Stream(const std::vector<GlVertex>& vertices, const std::vector<uint32_t>& indices);
    void Evict(uint64_t frame);
    // Buffers of the renderer's own making (baked batches): filled anew, grown
    // as needed, and released by the renderer.
    void Upload(GpuMesh& g, const std::vector<GlVertex>& vertices, const std::vector<uint32_t>& indices);
    void Release(GpuMesh& g) { Drop(g); }
    // Replaces the triangles of such a buffer (the VAO must be bound).
    void UploadIndices(GpuMesh& g, const std::vector<uint32_t>& indices);

    static void Fill(const Mesh& mesh, std::vector<GlVertex>& out);
    static uint8_t ToByte(float v);

private:
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Clamp;
        uint64_t lastFrame = 0;
        // Its CPU pixels were dropped after the upload: kept on the GPU for
        // good, since sending it again would mean decoding the file again.
        bool resident = false;
    };
    void MakeVao(GpuMesh& g);
    void Drop(GpuMesh& g);

    const gl::Api& gl_;
    GlBindings& bound_;
    bool initialized_ = false;
    GLuint white_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
    GpuMesh stream_;
    std::vector<GlVertex> scratch_;
};

}  // namespace eng
