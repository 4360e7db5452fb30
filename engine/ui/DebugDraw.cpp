/*
 * Gathers lines, rectangles and text asked for during a frame and turns them into one mesh in
 * screen pixels. The static calls append to lists in the current world's service, and do nothing
 * while drawing is switched off or no service exists. Build, installed as a very late system,
 * projects the world lines through their cameras, lays out the text, and then empties the lists,
 * so a shape has to be asked for again in each frame. Solid shapes sample a white spot of the font
 * atlas, which lets everything share one material.
 */
#include "engine/ui/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// One switch for the whole process, not one for each world.
bool gEnabled = false;
// After every behaviour's and system's late step: what they asked for is in.
constexpr int kBuildOrder = 1000000;

struct WorldLine {
    Vector3 a, b;
    Color color;
    // In screen pixels, since the thickness is added after projection; distance does not thin a
    // line.
    float width;
    const Camera* camera;  // lives until the frame's end at least
};

struct ScreenText {
    Vector2 topLeft;
    std::u32string text;
    float size;
    Color color;
};

}  // namespace

struct DebugDraw::Impl {
    std::vector<WorldLine> lines;
    std::vector<eng::Rect> rects;
    // Runs parallel to rects: both must be filled and cleared together.
    std::vector<Color> rectColors;
    std::vector<ScreenText> texts;

    std::shared_ptr<Font> font;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // Tells whether the latest Build produced anything; the mesh object itself is kept for reuse
    // between frames.
    bool hasMesh = false;

    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    std::vector<uint32_t> tri;
    Vector2 white{0, 0};

    Font* GetFont() {
        if (!font) font = Font::Monospace();
        return font.get();
    }

    // Corners go round the shape from top left to top right, bottom right and bottom left, with
    // the matching UVs in the same order.
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2 ua, Vector2 ub, Vector2 uc, Vector2 ud, Color k) {
        const auto base = static_cast<uint32_t>(v.size());
        for (const Vector2 p : {a, b, c, d}) v.emplace_back(p.x, p.y, 0.0f);
        uv.insert(uv.end(), {ua, ub, uc, ud});
        col.insert(col.end(), 4, k);
        // Clockwise on screen, as the renderer's front faces wind.
        tri.insert(tri.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }

    void Solid(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color k) { Quad(a, b, c, d, white, white, white, white, k); }

    // Widens a line into a rectangle, half the width to either side. From (0, 0) to (10, 0) with
    // width 2, n is (0, 1) and the corners lie at y = -1 and y = 1.
    void Segment(Vector2 p, Vector2 q, float width, Color k) {
        Vector2 d = q - p;
        const float len = glm::length(d);
        // Avoids dividing by a zero length; written in this negated form, the test also turns away
        // NaN.
        if (!(len > 0.01f)) return;
        d /= len;
        const Vector2 n(-d.y * width * 0.5f, d.x * width * 0.5f);
        Solid(p - n, p + n, q + n, q - n, k);
    }
};

DebugDraw::DebugDraw(World&) : impl_(std::make_unique<Impl>()) {}
DebugDraw::~DebugDraw() = default;

DebugDraw* DebugDraw::Current() {
    World* w = World::Current();
    return w ? w->GetService<DebugDraw>() : nullptr;
}

void DebugDraw::SetEnabled(bool enabled) { gEnabled = enabled; }
bool DebugDraw::Enabled() { return gEnabled; }

void DebugDraw::Line(const Vector3& a, const Vector3& b, Color color, float width, const Camera* through) {
    DebugDraw* d = gEnabled ? Current() : nullptr;
    if (d) d->impl_->lines.push_back({a, b, color, width, through});
}

void DebugDraw::WireBox(const Matrix4& m, const Vector3& c, const Vector3& size, Color color, const Camera* through) {
    if (!gEnabled || !Current()) return;
    const Vector3 h = size * 0.5f;
    Vector3 p[8];
    // The bits of i choose the sign on x, y and z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local = c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        p[i] = Vector3(m * Vector4(local, 1.0f));
    }
    // Each pair differs in a single bit, so it joins two corners that are neighbours along one
    // axis.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) Line(p[e[0]], p[e[1]], color, 1.5f, through);
}

// Draws three circles, one around each axis, with 24 segments each, so a sphere costs 72 lines.
void DebugDraw::WireSphere(const Vector3& c, float r, Color color, const Camera* through) {
    if (!gEnabled || !Current()) return;
    constexpr int kSteps = 24;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 prev{};
        for (int i = 0; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps * 2.0f * Mathf::PI;
            const float x = std::cos(t) * r, y = std::sin(t) * r;
            const Vector3 p = c + (axis == 0 ? Vector3(0, x, y) : axis == 1 ? Vector3(x, 0, y) : Vector3(x, y, 0));
            // The first point has no predecessor; the extra step at i = 24 closes the circle.
            if (i) Line(prev, p, color, 1.5f, through);
            prev = p;
        }
    }
}

void DebugDraw::Rect(const eng::Rect& px, Color color) {
    DebugDraw* d = gEnabled ? Current() : nullptr;
    if (!d) return;
    d->impl_->rects.push_back(px);
    d->impl_->rectColors.push_back(color);
}

// Gives the width of the widest line, and works even while drawing is off, so layout code can
// measure first.
float DebugDraw::TextWidth(std::string_view utf8, float size) {
    DebugDraw* d = Current();
    Font* font = d ? d->impl_->GetFont() : nullptr;
    if (!font) return 0;
    // size is the height of a line, not the font size: if LineHeight(1) were 1.25, a size of 20
    // would mean a font size of 16.
    const float fontSize = size / font->LineHeight(1.0f);
    float widest = 0, line = 0;
    for (const char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += font->Advance(c, fontSize);
    }
    return std::max(widest, line);
}

float DebugDraw::Text(Vector2 topLeft, std::string_view utf8, float size, Color color) {
    DebugDraw* d = gEnabled ? Current() : nullptr;
    if (!d) return 0;
    d->impl_->texts.push_back({topLeft, DecodeUtf8(utf8), size, color});
    return TextWidth(utf8, size);
}

const Mesh* DebugDraw::mesh() const { return impl_->hasMesh ? impl_->mesh.get() : nullptr; }
const Material* DebugDraw::material() const { return impl_->material.get(); }

void DebugDraw::Build() {
    Impl& m = *impl_;
    m.hasMesh = false;
    if (m.lines.empty() && m.rects.empty() && m.texts.empty()) return;
    Font* font = m.GetFont();
    if (!font) {
        // Without a font nothing can be built, and requests left here would pile up from frame to
        // frame.
        m.lines.clear();
        m.rects.clear();
        m.rectColors.clear();
        m.texts.clear();
        return;
    }
    // Every glyph first: adding one may grow the atlas, which moves every UV.
    for (const ScreenText& t : m.texts)
        for (const char32_t c : t.text) font->GetGlyph(c);
    const eng::Rect w = font->WhitePixels();
    // Taken at the middle of the white area, away from neighbouring glyphs, and after the glyph
    // loop above so that the UV is final.
    m.white = font->AtlasUV(w.x + w.width * 0.5f, w.y + w.height * 0.5f);
    m.v.clear();
    m.uv.clear();
    m.col.clear();
    m.tri.clear();

    // World lines first, then the panels over them, then the text.
    if (!m.lines.empty()) {
        const Camera* mainCamera = Camera::main();
        for (const WorldLine& l : m.lines) {
            const Camera* cam = l.camera ? l.camera : mainCamera;
            if (!cam) continue;
            // An orthographic camera has no point of view to fall behind, so the limit is set too
            // low to cut anything.
            const float nearZ = cam->orthographic ? -1e30f : cam->nearClipPlane;
            Vector3 a = l.a, b = l.b;
            Vector3 sa = cam->WorldToScreenPoint(a), sb = cam->WorldToScreenPoint(b);
            if (sa.z < nearZ && sb.z < nearZ) continue;
            // Cut the part behind the camera: depth is linear along the segment.
            if (sa.z < nearZ || sb.z < nearZ) {
                // Exactly one end is in front here, so the divisor is not zero. With near 0.3 and
                // depths -0.7 and 1.3, t is 1.0 / 2.0 = 0.5.
                const float t = (nearZ - sa.z) / (sb.z - sa.z);
                const Vector3 cut = a + (b - a) * t;
                // The cut is made in world space and projected again, because screen positions do
                // not change evenly along a line in perspective.
                if (sa.z < nearZ) sa = cam->WorldToScreenPoint(cut);
                else sb = cam->WorldToScreenPoint(cut);
            }
            m.Segment({sa.x, sa.y}, {sb.x, sb.y}, l.width, l.color);
        }
    }

    for (size_t i = 0; i < m.rects.size(); ++i) {
        const eng::Rect& r = m.rects[i];
        // y grows upwards, so r.y is the bottom edge and r.y + r.height the top.
        m.Solid({r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y},
                m.rectColors[i]);
    }

    const float scalePerRaster = 1.0f / static_cast<float>(Font::kRasterSize);
    for (const ScreenText& t : m.texts) {
        const float fontSize = t.size / font->LineHeight(1.0f);
        // Glyph measurements are in pixels at the raster size; this brings them to the size asked
        // for.
        const float scale = fontSize * scalePerRaster;
        float x = t.topLeft.x;
        // Text is placed by its top edge, while glyphs are laid out from the baseline, which lies
        // one ascent lower.
        float baseline = t.topLeft.y - font->Ascent(fontSize);
        for (const char32_t c : t.text) {
            if (c == U'\n') {
                x = t.topLeft.x;
                baseline -= t.size;
                continue;
            }
            const Glyph& g = font->GetGlyph(c);
            // A glyph without a bitmap adds no quad but still moves x on below.
            if (g.present && g.width > 0 && g.height > 0) {
                const float x0 = x + g.left * scale, x1 = x0 + static_cast<float>(g.width) * scale;
                const float y1 = baseline + g.top * scale, y0 = y1 - static_cast<float>(g.height) * scale;
                const auto ax = static_cast<float>(g.atlasX), ay = static_cast<float>(g.atlasY);
                const Vector2 uTL = font->AtlasUV(ax, ay);
                const Vector2 uBR = font->AtlasUV(ax + static_cast<float>(g.width), ay + static_cast<float>(g.height));
                m.Quad({x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}, uTL, {uBR.x, uTL.y}, uBR, {uTL.x, uBR.y}, t.color);
            }
            x += g.advance * scale;
        }
    }

    m.lines.clear();
    m.rects.clear();
    m.rectColors.clear();
    m.texts.clear();
    if (m.tri.empty()) return;
    if (!m.mesh) {
        m.mesh = Mesh::Create("DebugDraw");
        m.mesh->MarkDynamic();
        m.material = Material::Create(Material::Shader::UnlitTransparent);
        m.material->name = "DebugDraw";
    }
    // Set on every build rather than once, so the material follows the font's current texture.
    m.material->mainTexture = font->texture();
    m.mesh->Clear();
    m.mesh->SetVertices(m.v);
    m.mesh->SetUVs(m.uv);
    m.mesh->SetColors(m.col);
    m.mesh->SetTriangles(m.tri);
    m.hasMesh = true;
}

void InstallDebugDraw(World& world) {
    // Makes a second call for the same world harmless: two systems would build twice, and the
    // second would find empty lists and hide the mesh.
    if (world.GetService<DebugDraw>()) return;
    auto* service = world.AddService(std::make_unique<DebugDraw>(world));
    // The system keeps a bare pointer, so the service must stay in the world for as long as the
    // system runs.
    world.AddSystem(FramePhase::Late, [service] { service->Build(); }, kBuildOrder);
}

}  // namespace eng
