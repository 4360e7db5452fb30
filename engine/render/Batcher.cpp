/*
 * Turns a frame's draw items into runs that can be drawn together. PlanRuns calls the renderers'
 * hooks, reads a state per item, sorts the opaque items by state and gathers the transparent ones
 * where the screen order allows it. It reorders the item list in place, so that each run is a
 * contiguous range of it. DescribeRun and BakeRun then work on one run, as a list of members or as
 * world-space vertices and indices. Both take texture slots from the run, so they need the runs
 * and the item order left by the same PlanRuns call.
 */
#include "engine/render/Batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

const std::string kCutoff = "_Cutoff";
// Effects that grow and shrink with their object get per-draw values.
const std::string kScaling = "_Scaling";

// How far back a transparent draw looks for a run to join.
constexpr size_t kLookBack = 8;

// Opaque state order: by shader, then texture, then the rest.
bool StateLess(const BatchState& a, const BatchState& b) {
    // Lit materials come first; in the flag tests below, items without the flag go ahead of those
    // with it.
    if (a.lit != b.lit) return a.lit;
    // The order of addresses has no meaning; it serves to put items with the same texture next to
    // each other.
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.cutout != b.cutout) return !a.cutout;
    if (a.cutoff != b.cutoff) return a.cutoff < b.cutoff;
    if (a.doubleSided != b.doubleSided) return !a.doubleSided;
    if (a.clipped != b.clipped) return !a.clipped;
    if (a.clip.x != b.clip.x) return a.clip.x < b.clip.x;
    if (a.clip.y != b.clip.y) return a.clip.y < b.clip.y;
    if (a.clip.width != b.clip.width) return a.clip.width < b.clip.width;
    return a.clip.height < b.clip.height;
}

// The screen rectangle around an item's bounds (particles: everything).
struct ScreenBox {
    Vector2 lo{0, 0}, hi{0, 0};
    // Set when no rectangle can be trusted to hold the item; such a box overlaps all others.
    bool everything = false;
    bool Overlaps(const ScreenBox& o) const {
        if (everything || o.everything) return true;
        // The comparisons are strict, so boxes that merely share an edge do not overlap.
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    // The grown rectangle also covers the gap between its parts, so it may report an overlap where
    // nothing is drawn, which costs a merge but not the draw order.
    void Add(const ScreenBox& o) {
        if (o.everything) everything = true;
        lo = glm::min(lo, o.lo);
        hi = glm::max(hi, o.hi);
    }
};

// Projects the eight corners of the world bounds and takes their extent after the perspective
// divide, so boxes are in normalised device coordinates, not pixels.
ScreenBox BoxOf(const Camera& cam, const Matrix4& viewProj, const DrawItem& item) {
    ScreenBox box;
    if (!item.renderer) {
        box.everything = true;
        return box;
    }
    const Bounds b = item.renderer->worldBounds();
    // Starts inside out, so the first corner sets both ends.
    box.lo = Vector2(1e30f);
    box.hi = Vector2(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis: i = 5 gives (1, -1, 1).
        const Vector3 p = b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vector4 c = viewProj * Vector4(p, 1.0f);
        // Dividing by a w near zero or below it would throw the corner far off or mirror it, and
        // the box would be wrong.
        if (c.w <= 1e-6f) {  // behind the eye: be safe
            box.everything = true;
            return box;
        }
        const Vector2 ndc(c.x / c.w, c.y / c.w);
        box.lo = glm::min(box.lo, ndc);
        box.hi = glm::max(box.hi, ndc);
    }
    (void)cam;
    return box;
}

uint8_t SlotOf(const DrawRun& run, const Texture2D* t) {
    for (int i = 0; i < run.textureCount; ++i)
        if (run.textures[i] == t) return static_cast<uint8_t>(i);
    // Also the answer for a null texture, since RunTextures keeps nulls out of its list.
    return kNoTextureSlot;
}

}  // namespace

bool RunTextures::Add(const Texture2D* t) {
    // An untextured item needs no slot, so it fits even when the list is full.
    if (!t) return true;
    for (int i = 0; i < count; ++i)
        if (list[i] == t) return true;
    // The list is unchanged on failure, so the caller can close the run with what it already
    // holds.
    if (count == kMaxRunTextures) return false;
    list[count++] = t;
    return true;
}

void FinishRun(DrawRun& run, const Texture2D* const* textures, int count, bool anyLit, bool anyUnlit,
               bool anyUntextured) {
    std::copy(textures, textures + count, run.textures);
    run.textureCount = count;
    run.anyLit = anyLit;
    // True when one lighting mode and one texture choice cannot serve the whole run. A single
    // texture shared by all gives false; the same texture plus one untextured member gives true.
    run.mixed = (anyLit && anyUnlit) || count > 1 || (count == 1 && anyUntextured);
}

// Lighting and texture are deliberately not compared, because each member carries its own lit flag
// and slot. The clip rectangle counts only when clipping is on.
bool Mergeable(const BatchState& a, const BatchState& b) {
    return a.cutout == b.cutout && a.cutoff == b.cutoff && a.blend == b.blend && a.depthWrite == b.depthWrite &&
           a.doubleSided == b.doubleSided && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

BatchState StateOf(const DrawItem& item) {
    BatchState s;
    // The material must not be null; PlanRuns drops items without one before calling this.
    const Material& m = *item.material;
    s.lit = m.shader() == Material::Shader::Lit;
    s.cutoff = m.GetFloat(kCutoff);
    // A cutoff of 0 or less means no cutout.
    s.cutout = s.cutoff > 0;
    s.texture = m.mainTexture.get();
    switch (m.shader()) {
        case Material::Shader::Lit:
        case Material::Shader::Unlit:
            // Blend is 0 for opaque, 1 for transparent and 2 for additive; the two blended kinds
            // do not write depth.
            s.blend = m.isTransparent() ? 1 : 0;
            s.depthWrite = !m.isTransparent();
            break;
        case Material::Shader::UnlitTransparent:
            s.blend = 1;
            s.depthWrite = false;
            break;
        case Material::Shader::Additive:
            s.blend = 2;
            s.depthWrite = false;
            break;
    }
    s.doubleSided = m.doubleSided;
    if (item.renderer && item.renderer->clipRect()) {
        s.clipped = true;
        s.clip = *item.renderer->clipRect();
    }
    return s;
}

bool Batchable(const DrawItem& item) {
    const MeshRenderer* r = item.renderer;
    // The null tests come first because the vertex count is read through the mesh. A renderer with
    // a hook keeps its own draw.
    if (!r || r->onWillRenderObject || !r->mesh || r->mesh->vertexCount() > kMaxBatchedVertices) return false;
    if (item.material->HasProperty(kScaling)) return false;
    // Vertex colours hold 0..1: a brighter tint keeps its own draw.
    const Color& c = item.material->color;
    return c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a >= 0 && c.a <= 1;
}

void PlanRuns(const Camera& camera, std::vector<DrawItem>& items, std::vector<DrawRun>& runs) {
    runs.clear();
    // The hooks may change a material: run them before any state is read.
    for (DrawItem& it : items) {
        if (!it.renderer) continue;
        if (it.renderer->onWillRenderObject) it.renderer->onWillRenderObject(*it.renderer, camera);
        // Read again after the hook, which may have put another material on the renderer.
        it.material = it.renderer->sharedMaterial.get();
    }
    // StateOf and the later steps dereference the material, so items without one leave the
    // caller's list here.
    items.erase(std::remove_if(items.begin(), items.end(), [](const DrawItem& it) { return !it.material; }),
                items.end());

    // Runs parallel to items: states[i] belongs to items[i], so the opaque sort has to move both.
    std::vector<BatchState> states(items.size());
    for (size_t i = 0; i < items.size(); ++i) states[i] = StateOf(items[i]);

    // Opaque: group by state within each queue, keeping front to back inside.
    const size_t opaqueEnd = static_cast<size_t>(
        std::find_if(items.begin(), items.end(), [](const DrawItem& it) { return it.transparent; }) - items.begin());
    {
        // Everything before the first transparent item counts as opaque, so the list must arrive
        // with its opaque items in front.
        std::vector<size_t> order(opaqueEnd);
        for (size_t i = 0; i < opaqueEnd; ++i) order[i] = i;
        // Sorts indices so that one order can be applied to both lists. The sort must be stable,
        // as ties keep their incoming front to back order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (items[a].queue != items[b].queue) return items[a].queue < items[b].queue;
            if (states[a] != states[b]) return StateLess(states[a], states[b]);
            // Within one state, items marked inside go ahead of the rest.
            return items[a].inside && !items[b].inside;
        });
        std::vector<DrawItem> sorted(opaqueEnd);
        std::vector<BatchState> sortedStates(opaqueEnd);
        for (size_t i = 0; i < opaqueEnd; ++i) {
            sorted[i] = items[order[i]];
            sortedStates[i] = states[order[i]];
        }
        std::copy(sorted.begin(), sorted.end(), items.begin());
        std::copy(sortedStates.begin(), sortedStates.end(), states.begin());
    }
    for (size_t i = 0; i < opaqueEnd;) {
        size_t j = i + 1;
        size_t verts = items[i].renderer ? items[i].renderer->mesh->vertexCount() : 0;
        RunTextures textures;
        textures.Add(states[i].texture);
        bool anyLit = states[i].lit, anyUnlit = !states[i].lit, anyUntextured = !states[i].texture;
        // Extends the run while neighbours fit. Adding the texture is the last test because it
        // changes the list: an item refused for its state or vertex count must not leave its
        // texture behind. An item that cannot be batched forms a run of one.
        if (Batchable(items[i]))
            while (j < opaqueEnd && items[j].queue == items[i].queue && Batchable(items[j]) &&
                   Mergeable(states[j], states[i]) &&
                   verts + items[j].renderer->mesh->vertexCount() <= kMaxRunVertices && textures.Add(states[j].texture)) {
                verts += items[j].renderer->mesh->vertexCount();
                anyLit |= states[j].lit;
                anyUnlit |= !states[j].lit;
                anyUntextured |= !states[j].texture;
                ++j;
            }
        DrawRun run{i, j - i, j - i > 1};
        FinishRun(run, textures.list, textures.count, anyLit, anyUnlit, anyUntextured);
        runs.push_back(run);
        i = j;
    }

    // Transparent: each draw joins the latest run of its state that nothing
    // drawn since overlaps it on screen.
    const Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    struct Group {
        std::vector<size_t> members;
        ScreenBox box;
        bool batchable = false;
        // An index into states as they stood before the reordering, valid because the transparent
        // part of that list is not moved.
        size_t state = 0;  // index of the first member's state
        RunTextures textures;
    };
    std::vector<Group> groups;
    for (size_t i = opaqueEnd; i < items.size(); ++i) {
        const ScreenBox box = BoxOf(camera, viewProj, items[i]);
        const bool batchable = Batchable(items[i]);
        Group* joined = nullptr;
        if (batchable) {
            // Goes from the newest group backwards. Joining an older group means being drawn
            // before all groups after it, so each of those must have been found clear of this item
            // first.
            for (size_t back = 0; back < groups.size() && back < kLookBack; ++back) {
                Group& g = groups[groups.size() - 1 - back];
                if (g.batchable && Mergeable(states[g.state], states[i])) {
                    RunTextures grown = g.textures;
                    if (grown.Add(states[i].texture)) {
                        g.textures = grown;
                        joined = &g;
                        break;
                    }
                }
                // Suppose groups A and B exist and an item shares A's state. If it is clear of B
                // it joins A; if it overlaps B the search ends here and it starts a new group,
                // drawn after B.
                if (g.box.Overlaps(box)) break;  // it must stay above this one
            }
        }
        if (joined) {
            joined->members.push_back(i);
            // Later items must be tested against all members of the group, not just its first.
            joined->box.Add(box);
        } else {
            // An item that cannot be batched gets a group too, since it still has to block later
            // items that overlap it.
            groups.push_back({{i}, box, batchable, i, {}});
            groups.back().textures.Add(states[i].texture);
        }
    }
    // Members are indices into the old order, so the new order is built aside; writing straight
    // into items would overwrite entries still to be read.
    std::vector<DrawItem> transparent;
    transparent.reserve(items.size() - opaqueEnd);
    // Tracks where each group will start in the reordered list.
    size_t at = opaqueEnd;
    for (const Group& g : groups) {
        bool anyLit = false, anyUnlit = false, anyUntextured = false;
        for (size_t m : g.members) {
            transparent.push_back(items[m]);
            anyLit |= states[m].lit;
            anyUnlit |= !states[m].lit;
            anyUntextured |= !states[m].texture;
        }
        DrawRun run{at, g.members.size(), g.members.size() > 1};
        FinishRun(run, g.textures.list, g.textures.count, anyLit, anyUnlit, anyUntextured);
        runs.push_back(run);
        at += g.members.size();
    }
    // After this, states no longer matches the transparent part of items and must not be used for
    // it.
    std::copy(transparent.begin(), transparent.end(), items.begin() + static_cast<std::ptrdiff_t>(opaqueEnd));
}

// The items pointer must point at the first item of this run, not at the start of the whole list,
// and each item needs a renderer and a mesh.
void DescribeRun(const DrawRun& run, const DrawItem* items, std::vector<BatchMember>& out) {
    // Each listed field is overwritten below, so the caller can reuse one vector from run to run.
    out.resize(run.count);
    for (size_t i = 0; i < run.count; ++i) {
        const MeshRenderer* r = items[i].renderer;
        const Material& m = *items[i].material;
        BatchMember& b = out[i];
        b.renderer = r;
        b.mesh = r->mesh.get();
        b.meshVersion = r->mesh->version();
        b.model = r->transform()->LocalToWorldMatrix();
        b.color = m.color;
        // Scale goes into x and y, offset into z and w.
        b.st = Vector4(m.mainTextureScale, m.mainTextureOffset);
        b.slot = SlotOf(run, m.mainTexture.get());
        b.lit = m.shader() == Material::Shader::Lit;
    }
}

// As in DescribeRun, items must point at the run's own first item. Both output vectors are emptied
// first.
void BakeRun(const DrawRun& run, const DrawItem* items, std::vector<GlVertex>& vertices,
             std::vector<uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    for (size_t k = 0; k < run.count; ++k) {
        const MeshRenderer* r = items[k].renderer;
        const Mesh& mesh = *r->mesh;
        const Material& m = *items[k].material;
        const Matrix4& model = r->transform()->LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
        // It does not keep their length, and they are not normalised here.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uvs();
        const auto& c = mesh.colors();
        // An attribute array is used only if it has one entry per vertex; otherwise the defaults
        // are an upward normal, a zero UV and white.
        const bool hasN = n.size() == v.size(), hasUV = uv.size() == v.size(), hasC = c.size() == v.size();
        const Vector2 scale = m.mainTextureScale, offset = m.mainTextureOffset;
        const Color tint = m.color;
        const uint8_t slot = SlotOf(run, m.mainTexture.get());
        const uint8_t lit = m.shader() == Material::Shader::Lit ? 1 : 0;
        // Triangle indices count from 0 in each mesh: if the first mesh has 24 vertices, index 0
        // of the second becomes 24.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        vertices.resize(vertices.size() + v.size());
        // Taken after the resize, which may move the storage.
        GlVertex* out = vertices.data() + base;
        for (size_t i = 0; i < v.size(); ++i) {
            GlVertex& o = out[i];
            const Vector3 p = Vector3(model * Vector4(v[i], 1.0f));
            o.pos[0] = p.x;
            o.pos[1] = p.y;
            o.pos[2] = p.z;
            const Vector3 nn = normalMat * (hasN ? n[i] : Vector3(0, 1, 0));
            o.normal[0] = nn.x;
            o.normal[1] = nn.y;
            o.normal[2] = nn.z;
            // Tiling is baked in, since members can have different values: a UV of 0.5 with scale
            // 2 and offset 0.25 becomes 1.25.
            const Vector2 t = (hasUV ? uv[i] : Vector2(0, 0)) * scale + offset;
            o.uv[0] = t.x;
            o.uv[1] = t.y;
            // The tint becomes part of the vertex colour, so items with different colours can
            // share a run; Batchable keeps the tint within 0..1 for this.
            const Color cc = (hasC ? c[i] : Color::White()) * tint;
            o.color[0] = GpuResources::ToByte(cc.r);
            o.color[1] = GpuResources::ToByte(cc.g);
            o.color[2] = GpuResources::ToByte(cc.b);
            o.color[3] = GpuResources::ToByte(cc.a);
            o.slot = slot;
            o.lit = lit;
            o.pad[0] = o.pad[1] = 0;
        }
        // A mirroring transform turns the winding over; baked in world space,
        // the triangles are turned back so one cull setting fits all.
        const bool flip = glm::determinant(glm::mat3(model)) < 0;
        const auto& tri = mesh.triangles();
        const size_t i0 = indices.size();
        indices.resize(i0 + tri.size());
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            indices[i0 + i] = base + tri[i];
            // Exchanging the last two corners reverses the winding: (0, 1, 2) becomes (0, 2, 1).
            indices[i0 + i + 1] = base + tri[flip ? i + 2 : i + 1];
            indices[i0 + i + 2] = base + tri[flip ? i + 1 : i + 2];
        }
    }
}

}  // namespace eng
