// Draw batching (engine-private, no GL): turns a camera's sorted draw list into
// runs that one draw call each can draw.
//
// Draws share a call when they share the GPU state: the shader (lit or
// unlit, with or without the alpha cut-out), the texture, the blending and
// depth writing, the sidedness and the clip box. What differs between them
// (the object's transform, the material's colour and texture offset) is baked
// into the vertices on the CPU: positions and normals in world space, UVs
// offset, vertex colours tinted. Small meshes only: a big mesh draws on its
// own, with its transform on the GPU, and so does a material with per-draw
// values ("_Scaling" effects).
//
// A run may also mix lit and unlit members and up to kMaxRunTextures
// textures (below): each vertex then says whether it is lit and which of the run's
// textures it samples, and the shader does what each member's own draw did.
//
// Order: opaque draws are grouped by state within a render queue, those wholly
// inside the view ahead of those the view's edges cut (a software rasteriser
// sends every triangle of a run through its clipper when one vertex needs
// it), front to back inside that (the depth test makes their order free). Transparent
// draws keep their order, except that a draw may move back to join an earlier
// run of its state when it overlaps nothing on screen that was drawn in
// between, which is what lets labels and sprites of interleaved atlases share
// calls without changing a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/internal/render/GpuResources.h"

namespace eng {

class Texture2D;

// Meshes up to this many vertices are baked into batches.
inline constexpr size_t kMaxBatchedVertices = 1024;
// An opaque run closes at this many vertices: a software rasteriser shades a
// few draws of a few thousand vertices faster than one huge one (the 500-mesh
// benchmark: 7.2 ms of CPU in one draw, 4.0 ms in runs of 4,096 vertices).
inline constexpr size_t kMaxRunVertices = 4096;
// Textures one run may sample (the shader's texture units). Two: a software
// rasteriser samples every unit the mixed shader names for every pixel of the
// run, and with four the stage's frames took half as much CPU again as drawn
// apart; two join labels and sprites, and a strip with its neighbours,
// for what the batching saves elsewhere.
inline constexpr int kMaxRunTextures = 2;
// The texture slot of a vertex that samples none.
inline constexpr uint8_t kNoTextureSlot = kMaxRunTextures;

struct BatchState {
    bool lit = false;
    bool cutout = false;  // the material discards below its "_Cutoff"
    float cutoff = 0;
    const Texture2D* texture = nullptr;
    int blend = 0;  // 0 off, 1 alpha, 2 additive
    bool depthWrite = true;
    bool doubleSided = false;
    bool clipped = false;
    Rect clip;
    friend bool operator==(const BatchState&, const BatchState&) = default;
};

// The state a renderer's draw needs (particles never batch).
BatchState StateOf(const DrawItem& item);
// True when draws of the two states can share a run: they differ at most in
// lighting and texture.
bool Mergeable(const BatchState& a, const BatchState& b);
// True when the item may be baked into a batch.
bool Batchable(const DrawItem& item);

struct DrawRun {
    size_t first = 0;
    size_t count = 0;
    bool batched = false;  // two or more items drawn as one
    // The textures the members sample, in slot order (a batched run).
    const Texture2D* textures[kMaxRunTextures] = {};
    int textureCount = 0;
    // Members differ in lighting or texture: the vertices carry both.
    bool mixed = false;
    bool anyLit = false;
};

// The distinct textures of a run, in slot order; untextured members take none.
struct RunTextures {
    const Texture2D* list[kMaxRunTextures] = {};
    int count = 0;
    // False, adding nothing, when the texture would be one too many.
    bool Add(const Texture2D* t);
};

// Fills in what the run's members sample and whether they differ.
void FinishRun(DrawRun& run, const Texture2D* const* textures, int count, bool anyLit, bool anyUnlit,
               bool anyUntextured);

// Reorders `items` as described above and fills `runs` (which cover every
// item, in order). Calls each renderer's before-draw hook first, since it may
// change what the draw needs.
void PlanRuns(const Camera& camera, std::vector<DrawItem>& items, std::vector<DrawRun>& runs);

// One baked member of a batch: what its vertices were made from. A batch whose
// members all match last frame's is drawn from last frame's buffers.
struct BatchMember {
    const void* renderer = nullptr;
    const void* mesh = nullptr;
    uint64_t meshVersion = 0;
    Matrix4 model{1.0f};
    Color color;
    Vector4 st{1, 1, 0, 0};
    uint8_t slot = 0;
    bool lit = false;
    friend bool operator==(const BatchMember&, const BatchMember&) = default;
};

void DescribeRun(const DrawRun& run, const DrawItem* items, std::vector<BatchMember>& out);
// The run's vertices and triangles in world space.
void BakeRun(const DrawRun& run, const DrawItem* items, std::vector<GlVertex>& vertices,
             std::vector<uint32_t>& indices);

}  // namespace eng
