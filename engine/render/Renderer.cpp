// The GL side of the renderer (GPU copies of meshes and textures live in
// GpuResources; which draws share a call is Batcher's). Sections:
//   1. shaders (GLSL ES 3.00, or GLSL 3.30 core on desktop GL)
//   2. set-up
//   3. per-camera drawing: viewport, clear, opaque then transparent runs
//   4. batches: runs of draws baked into one buffer, kept while unchanged
//   5. particles: camera-facing quads streamed each frame
//
// A transparent or unlit material that carries "_Scaling" is drawn by the
// scaled program: each vertex is moved, in the camera's space ("_Camera",
// back with "_CameraInv"), away from "_Center" by "_Scaling" per axis. Effects
// simulated in world space use it to grow and shrink with their object
// (the game's ParticleScaling hands the four values over before each draw).
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Batcher.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/internal/render/GlApi.h"
#include "engine/internal/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

// ---------------------------------------------------------------- 1. shaders

// Variants by defines: LIT (normals and light), TEXTURED (UVs and a
// texture), CUTOUT (discards below the cut-off), MIXED (a batch whose members
// differ: each vertex says which texture unit it samples, 2 for none, and
// whether it is lit). A variant reads and passes on only what it uses, which
// on a software rasteriser is work saved for every vertex and triangle.
const char* kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
out vec4 vColor;
#ifdef LIT
layout(location = 1) in vec3 aNormal;
uniform mat3 uNormalMat;
out vec3 vNormal;
#endif
#ifdef TEXTURED
layout(location = 2) in vec2 aUV;
uniform vec4 uMainTexST;
out vec2 vUV;
#endif
#ifdef MIXED
layout(location = 4) in vec2 aSlotLit;
flat out vec2 vSlotLit;
#endif
void main() {
    gl_Position = uMVP * vec4(aPos, 1.0);
#ifdef LIT
    vNormal = uNormalMat * aNormal;
#endif
#ifdef TEXTURED
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
#endif
#ifdef MIXED
    vSlotLit = aSlotLit;
#endif
    vColor = aColor;
}
)";

const char* kScaledVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat3 uNormalMat;
uniform vec4 uMainTexST;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uCenter;
uniform vec4 uScaling;
uniform mat4 uCamera;
uniform mat4 uCameraInv;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 view = uCamera * (uModel * vec4(aPos, 1.0));
    vec3 centre = (uCamera * vec4(uCenter.xyz, 1.0)).xyz;
    view.xyz = centre + (view.xyz - centre) * uScaling.xyz;
    gl_Position = uViewProj * (uCameraInv * view);
    vNormal = uNormalMat * aNormal;
    vUV = aUV * uMainTexST.xy + uMainTexST.zw;
    vColor = aColor;
}
)";

// Lit: half-Lambert, squared (soft, with a gentle terminator), on top of the
// ambient colour, so a bright flat colour stays itself on the shaded side.
// An untextured draw multiplies by white in effect, so it skips the texture.
const char* kFragmentBody = R"(
precision highp float;
in vec4 vColor;
uniform vec4 uColor;
uniform float uCutoff;
#ifdef LIT
in vec3 vNormal;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#ifdef MIXED
flat in vec2 vSlotLit;
#ifdef TEXTURED
uniform sampler2D uTex1;
#endif
#endif
out vec4 fragColor;
void main() {
#if defined(TEXTURED) && defined(MIXED)
    vec4 t = vec4(1.0);
    if (vSlotLit.x < 0.5) t = texture(uTex, vUV);
    else if (vSlotLit.x < 1.5) t = texture(uTex1, vUV);
    vec4 c = t * vColor * uColor;
#elif defined(TEXTURED)
    vec4 c = texture(uTex, vUV) * vColor * uColor;
#else
    vec4 c = vColor * uColor;
#endif
#ifdef CUTOUT
    if (c.a < uCutoff) discard;
#endif
#ifdef LIT
#ifdef MIXED
    if (vSlotLit.y > 0.5) {
#endif
    vec3 n = normalize(vNormal);
    float w = dot(n, uToLight) * 0.5 + 0.5;
    c.rgb *= uAmbient + uLightColor * (w * w);
#ifdef MIXED
    }
#endif
#endif
    fragColor = c;
}
)";

// Program variants by these bits.
constexpr int kLit = 1, kTextured = 2, kCutout = 4, kMixed = 8, kVariants = 16;

struct Program {
    GLuint id = 0;
    bool failed = false;
    uint64_t lightSent = 0;  // the light it last got (Impl::lightSerial)
    // Values last sent, so runs of draws with one material send them once.
    Vector4 sentColor{-1}, sentST{-1};
    float sentCutoff = -1;
    GLint mvp = -1, normalMat = -1, mainTexST = -1, tex = -1, color = -1, toLight = -1, lightColor = -1, ambient = -1,
          cutoff = -1;
    // The scaled program's own inputs.
    GLint model = -1, viewProj = -1, center = -1, scaling = -1, camera = -1, cameraInv = -1;
};

const std::string kScalingName = "_Scaling";

bool Scaled(const Material& m) { return m.shader() != Material::Shader::Lit && m.HasProperty(kScalingName); }

}  // namespace

struct Renderer::Impl {
    gl::Api gl;
    bool es = true;
    std::string description;
    // By variant bits: only materials with a "_Cutoff" get a shader that may
    // discard, so every other draw keeps the early depth test. Made when first
    // needed; the plain textured four at set-up, so a broken context shows then.
    Program programs[kVariants];
    // The one light of the camera being drawn, sent to lit programs as they are used.
    Vector3 toLight{0, 1, 0};
    Color lightColor = Color::Black(), ambient = Color::Black();
    uint64_t lightSerial = 1;
    // Textures bound to units 1.. (unit 0 is `bound.texture`).
    GLuint unitTexture[kMaxRunTextures] = {};
    Program scaledProgram;
    bool scaledFailed = false;
    GlBindings bound;
    GpuResources gpu{gl, bound};
    std::vector<GlVertex> scratch;
    std::vector<uint32_t> scratchIndices;
    std::vector<DrawItem> items;
    std::vector<DrawRun> runs;
    std::vector<BatchMember> members;
    struct BatchSlot {
        GpuMesh gpu;
        std::vector<BatchMember> members;
        uint64_t lastFrame = 0;
        // Culled here: the whole run, and the view its index buffer was culled for.
        std::vector<GlVertex> vertices;
        std::vector<uint32_t> indices;
        bool culled = false;
        Matrix4 culledFor{0.0f};
    };
    // A software rasteriser culls back faces on the calling thread only after
    // shading their vertices and setting the triangles up, and sends every
    // triangle near one that the view's edges cut through its clipper; an
    // opaque run seen by a perspective camera drops what cannot show and puts
    // the cut triangles last, before the draw.
    bool cullOnCpu = false;
    std::vector<uint32_t> frontIndices, cutIndices;
    std::vector<uint8_t> vertexSides;
    void CullForView(BatchSlot& slot, const Vector3& eye, const Matrix4& viewProj);
    // Batches by camera and place among that camera's batches this frame.
    std::map<std::pair<const Camera*, size_t>, BatchSlot> batches;
    RenderStats stats;
    uint64_t frame = 0;

    // Cached state, so a frame of many similar draws stays cheap.
    int blendMode = -1;  // 0 off, 1 alpha, 2 additive
    int depthWrite = -1;
    int cullMode = -1;  // 0 off, 1 back (clockwise front), 2 back (mirrored)

    ~Impl();
    bool Init(std::string* error);
    bool Build(Program& p, int variant, std::string* error, const char* vertexBody = kVertexBody);
    // The variant's program, made if needed, in use and with the current light; null if it cannot be made.
    Program* Use(int variant);
    Program* ProgramFor(const Material& m);
    void SendLight(Program& p);
    GLuint Compile(GLenum type, const std::string& src, std::string* error);

    void RenderCamera(const Camera& cam);
    void Draw(const Camera& cam, const DrawItem& item, const Matrix4& viewProj, const Rect& viewport);
    void DrawBatch(const Camera& cam, const DrawRun& run, size_t ordinal, const Matrix4& viewProj,
                   const Rect& viewport);
    void UseState(const BatchState& s, const DrawRun& run, Program& p);
    void EvictBatches();
    // `mixed`: the systems' looks differ; what they sample and whether they are lit.
    void DrawParticles(const Camera& cam, const DrawItem* items, size_t count, const Matrix4& viewProj,
                       const DrawRun* mixed = nullptr);
    // A particle system's hook runs once per camera, before its material is looked at.
    std::vector<uint8_t> hooked;
    void RunParticleHook(size_t item, const Camera& cam) {
        if (hooked[item]) return;
        hooked[item] = 1;
        ParticleSystem* ps = items[item].particles;
        if (ps->onWillRenderObject) ps->onWillRenderObject(*ps, cam);
    }
    // Null when the material's program cannot be made (nothing is drawn).
    Program* UseMaterial(const Material& m, const Matrix4& model);
    void SendScaling(const Material& m, const Matrix4& model, const Matrix4& viewProj);
    void SetBlend(int mode);
    void SetDepthWrite(bool on);
    void SetCull(int mode);
    void ApplyClip(const Camera& cam, const MeshRenderer* r, const Rect& viewport);
};

// ---------------------------------------------------------------- 2. set-up

Renderer::Impl::~Impl() {
    if (!gl.DeleteProgram) return;  // never got a context
    for (auto& [key, slot] : batches) gpu.Release(slot.gpu);
    for (Program& p : programs)
        if (p.id) gl.DeleteProgram(p.id);
    if (scaledProgram.id) gl.DeleteProgram(scaledProgram.id);
}

GLuint Renderer::Impl::Compile(GLenum type, const std::string& src, std::string* error) {
    const GLuint s = gl.CreateShader(type);
    const char* text = src.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

bool Renderer::Impl::Build(Program& p, int variant, std::string* error, const char* vertexBody) {
    std::string header = es ? "#version 300 es\n" : "#version 330 core\n";
    if (variant & kLit) header += "#define LIT\n";
    if (variant & kTextured) header += "#define TEXTURED\n";
    if (variant & kCutout) header += "#define CUTOUT\n";
    if (variant & kMixed) header += "#define MIXED\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody, error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, header + kFragmentBody, error) : 0;
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        return false;
    }
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, vs);
    gl.AttachShader(p.id, fs);
    gl.LinkProgram(p.id);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        gl.DeleteProgram(p.id);
        p.id = 0;
        return false;
    }
    p.mvp = gl.GetUniformLocation(p.id, "uMVP");
    p.normalMat = gl.GetUniformLocation(p.id, "uNormalMat");
    p.mainTexST = gl.GetUniformLocation(p.id, "uMainTexST");
    p.tex = gl.GetUniformLocation(p.id, "uTex");
    p.color = gl.GetUniformLocation(p.id, "uColor");
    p.toLight = gl.GetUniformLocation(p.id, "uToLight");
    p.lightColor = gl.GetUniformLocation(p.id, "uLightColor");
    p.ambient = gl.GetUniformLocation(p.id, "uAmbient");
    p.cutoff = gl.GetUniformLocation(p.id, "uCutoff");
    p.model = gl.GetUniformLocation(p.id, "uModel");
    p.viewProj = gl.GetUniformLocation(p.id, "uViewProj");
    p.center = gl.GetUniformLocation(p.id, "uCenter");
    p.scaling = gl.GetUniformLocation(p.id, "uScaling");
    p.camera = gl.GetUniformLocation(p.id, "uCamera");
    p.cameraInv = gl.GetUniformLocation(p.id, "uCameraInv");
    gl.UseProgram(p.id);
    bound.program = p.id;
    gl.Uniform1i(p.tex, 0);
    for (int unit = 1; unit < kMaxRunTextures; ++unit)
        gl.Uniform1i(gl.GetUniformLocation(p.id, ("uTex" + std::to_string(unit)).c_str()), unit);
    return true;
}

Program* Renderer::Impl::Use(int variant) {
    Program& p = programs[variant];
    if (!p.id && !p.failed) {
        std::string why;
        if (!Build(p, variant, &why)) {
            Log::Error("renderer: shader variant " + std::to_string(variant) + ": " + why);
            p.failed = true;
        }
    }
    if (!p.id) return nullptr;
    if (bound.program != p.id) {
        gl.UseProgram(p.id);
        bound.program = p.id;
    }
    if ((variant & kLit) && p.lightSent != lightSerial) SendLight(p);
    return &p;
}

void Renderer::Impl::SendLight(Program& p) {
    gl.Uniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
    gl.Uniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
    gl.Uniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
    p.lightSent = lightSerial;
}

bool Renderer::Impl::Init(std::string* error) {
    const char* missing = nullptr;
    if (!gl::Load(gl, &missing)) {
        if (error) *error = std::string("the GL context lacks ") + (missing ? missing : "a function");
        return false;
    }
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    description = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    es = version && std::strstr(version, "OpenGL ES") != nullptr;
    cullOnCpu = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                             std::strstr(renderer, "SwiftShader"));
    for (int variant : {kTextured, kLit | kTextured, kTextured | kCutout, kLit | kTextured | kCutout})
        if (!Build(programs[variant], variant, error)) return false;

    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gpu.Init();
    gl.BindVertexArray(0);
    bound.vao = 0;

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    if (const GLenum e = gl.GetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// ------------------------------------------------------- 3. drawing a camera

void Renderer::Impl::SetBlend(int mode) {
    if (blendMode == mode) return;
    blendMode = mode;
    if (mode == 0) {
        gl.Disable(GL_BLEND);
        return;
    }
    gl.Enable(GL_BLEND);
    if (mode == 1)
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

void Renderer::Impl::SetDepthWrite(bool on) {
    if (depthWrite == static_cast<int>(on)) return;
    depthWrite = on;
    gl.DepthMask(on ? GL_TRUE : GL_FALSE);
}

void Renderer::Impl::SetCull(int mode) {
    if (cullMode == mode) return;
    cullMode = mode;
    if (mode == 0) {
        gl.Disable(GL_CULL_FACE);
        return;
    }
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    // Our front faces wind clockwise on screen; a mirroring transform flips that.
    gl.FrontFace(mode == 1 ? GL_CW : GL_CCW);
}

Program* Renderer::Impl::ProgramFor(const Material& m) {
    static const std::string kCutoff = "_Cutoff";
    if (Scaled(m)) {
        // Made when first needed: most screens never draw a scaled effect.
        // Effects keep the cut-out: their soft edges fade out to nothing.
        if (!scaledProgram.id && !scaledFailed) {
            std::string why;
            if (!Build(scaledProgram, kTextured | kCutout, &why, kScaledVertexBody)) {
                Log::Error("renderer: the scaled program: " + why);
                scaledFailed = true;
            }
        }
        if (scaledProgram.id && !scaledFailed) {
            if (bound.program != scaledProgram.id) {
                gl.UseProgram(scaledProgram.id);
                bound.program = scaledProgram.id;
            }
            return &scaledProgram;
        }
    }
    const int variant = (m.shader() == Material::Shader::Lit ? kLit : 0) | (m.mainTexture ? kTextured : 0) |
                        (m.GetFloat(kCutoff) > 0 ? kCutout : 0);
    return Use(variant);
}

Program* Renderer::Impl::UseMaterial(const Material& m, const Matrix4& model) {
    const bool lit = m.shader() == Material::Shader::Lit;
    Program* found = ProgramFor(m);
    if (!found) return nullptr;
    Program& p = *found;
    const GLuint tex = gpu.TextureFor(m.mainTexture.get(), frame, stats.uploads);
    if (bound.texture != tex) {
        gl.BindTexture(GL_TEXTURE_2D, tex);
        bound.texture = tex;
    }
    const Vector4 color(m.color.r, m.color.g, m.color.b, m.color.a);
    if (color != p.sentColor) {
        gl.Uniform4f(p.color, color.x, color.y, color.z, color.w);
        p.sentColor = color;
    }
    const Vector4 st(m.mainTextureScale, m.mainTextureOffset);
    if (st != p.sentST) {
        gl.Uniform4f(p.mainTexST, st.x, st.y, st.z, st.w);
        p.sentST = st;
    }
    static const std::string kCutoff = "_Cutoff";
    const float cutoff = m.GetFloat(kCutoff);
    if (cutoff != p.sentCutoff) {
        gl.Uniform1f(p.cutoff, cutoff);
        p.sentCutoff = cutoff;
    }
    if (lit) {
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
        gl.UniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    }
    switch (m.shader()) {
        case Material::Shader::Lit:
        case Material::Shader::Unlit:
            SetBlend(m.isTransparent() ? 1 : 0);
            SetDepthWrite(!m.isTransparent());
            break;
        case Material::Shader::UnlitTransparent:
            SetBlend(1);
            SetDepthWrite(false);
            break;
        case Material::Shader::Additive:
            SetBlend(2);
            SetDepthWrite(false);
            break;
    }
    return &p;
}

void Renderer::Impl::SendScaling(const Material& m, const Matrix4& model, const Matrix4& viewProj) {
    static const std::string kCenter = "_Center", kCamera = "_Camera", kCameraInv = "_CameraInv";
    const Program& p = scaledProgram;
    const Vector4 centre = m.GetVector(kCenter), scaling = m.GetVector(kScalingName);
    const Matrix4 cam = m.GetMatrix(kCamera), inv = m.GetMatrix(kCameraInv);
    gl.UniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    gl.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl.Uniform4f(p.center, centre.x, centre.y, centre.z, centre.w);
    gl.Uniform4f(p.scaling, scaling.x, scaling.y, scaling.z, scaling.w);
    gl.UniformMatrix4fv(p.camera, 1, GL_FALSE, glm::value_ptr(cam));
    gl.UniformMatrix4fv(p.cameraInv, 1, GL_FALSE, glm::value_ptr(inv));
}

void Renderer::Impl::ApplyClip(const Camera& cam, const MeshRenderer* r, const Rect& vp) {
    Rect box = vp;
    if (r && r->clipRect()) {
        const Rect& c = *r->clipRect();
        const float z = r->transform()->Position().z;
        Vector2 lo(1e30f), hi(-1e30f);
        for (const Vector2 corner : {Vector2(c.x, c.y), Vector2(c.xMax(), c.y), Vector2(c.x, c.yMax()),
                                     Vector2(c.xMax(), c.yMax())}) {
            const Vector3 s = cam.WorldToScreenPoint({corner.x, corner.y, z});
            lo = glm::min(lo, Vector2(s));
            hi = glm::max(hi, Vector2(s));
        }
        const float x0 = std::max(lo.x, vp.x), y0 = std::max(lo.y, vp.y);
        const float x1 = std::min(hi.x, vp.xMax()), y1 = std::min(hi.y, vp.yMax());
        box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    gl.Scissor(static_cast<GLint>(std::floor(box.x)), static_cast<GLint>(std::floor(box.y)),
               static_cast<GLsizei>(std::ceil(box.width)), static_cast<GLsizei>(std::ceil(box.height)));
}

void Renderer::Impl::Draw(const Camera& cam, const DrawItem& item, const Matrix4& viewProj, const Rect& vp) {
    MeshRenderer* r = item.renderer;
    const Material* m = r->sharedMaterial.get();
    if (!m || !r->mesh) return;
    GpuMesh& g = gpu.MeshFor(*r->mesh, frame, stats.uploads);
    if (g.indexCount == 0) return;
    const Matrix4& model = r->transform()->LocalToWorldMatrix();
    const Program* used = UseMaterial(*m, model);
    if (!used) return;
    const Program& p = *used;
    const Matrix4 mvp = viewProj * model;
    gl.UniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    if (&p == &scaledProgram) SendScaling(*m, model, viewProj);
    SetCull(m->doubleSided ? 0 : (glm::determinant(glm::mat3(model)) < 0 ? 2 : 1));
    const bool clipped = r->clipRect().has_value();
    if (clipped) ApplyClip(cam, r, vp);
    if (bound.vao != g.vao) {
        gl.BindVertexArray(g.vao);
        bound.vao = g.vao;
    }
    gl.DrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    if (clipped) ApplyClip(cam, nullptr, vp);
    stats.drawCalls++;
    stats.triangles += g.indexCount / 3;
}

// ---------------------------------------------------------------- 4. particles

namespace {

// Particle systems drawn one after another with the same look (shader,
// texture, colour and the rest of what the material sends) share one draw:
// their quads go into one stream in drawing order, so they blend the same.
bool SameParticleLook(const Material& a, const Material& b) {
    static const std::string kCutoff = "_Cutoff";
    if (&a == &b) return !Scaled(a);
    return !Scaled(a) && !Scaled(b) && a.shader() == b.shader() && a.isTransparent() == b.isTransparent() &&
           a.mainTexture == b.mainTexture && a.color == b.color && a.mainTextureScale == b.mainTextureScale &&
           a.mainTextureOffset == b.mainTextureOffset && a.GetFloat(kCutoff) == b.GetFloat(kCutoff);
}

bool InUnitRange(const Color& c) {
    return c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 && c.a >= 0 && c.a <= 1;
}

// Systems whose looks differ only in colour, texture offset, texture and
// scaling share a draw too, the way a mixed batch does: each quad then carries
// its system's colour and offset and the texture it samples, and a scaled
// effect's corners are moved here as the scaled program would move them.
bool ParticleLooksMix(const Material& a, const Material& b) {
    static const std::string kCutoff = "_Cutoff";
    return a.shader() == b.shader() && a.isTransparent() == b.isTransparent() &&
           a.GetFloat(kCutoff) == b.GetFloat(kCutoff) && InUnitRange(a.color) && InUnitRange(b.color);
}

// The material a particle system draws with this frame (its hook may have given it one of its own).
const Material& ParticleLook(const DrawItem& item) {
    return item.particles->material ? *item.particles->material : *item.material;
}

}  // namespace

void Renderer::Impl::DrawParticles(const Camera& cam, const DrawItem* items, size_t count, const Matrix4& viewProj,
                                   const DrawRun* mixed) {
    const Transform* ct = cam.transform();
    const Vector3 right = ct->Right(), up = ct->Up(), facing = -ct->Forward();
    size_t quads = 0;
    for (size_t k = 0; k < count; ++k) quads += items[k].particles->particles().size();
    if (quads == 0) return;
    scratch.resize(quads * 4);
    scratchIndices.resize(quads * 6);
    static const float kCorner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    size_t q = 0;
    for (size_t k = 0; k < count; ++k) {
        ParticleSystem* ps = items[k].particles;
        const auto& parts = ps->particles();
        const bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4& model = ps->transform()->LocalToWorldMatrix();
        // Drawn with others of another look: its material's part in the vertices.
        const Material& look = ParticleLook(items[k]);
        const Color tint = mixed ? look.color : Color::White();
        const Vector2 scale = mixed ? look.mainTextureScale : Vector2(1, 1);
        const Vector2 offset = mixed ? look.mainTextureOffset : Vector2(0, 0);
        uint8_t slot = 0;
        if (mixed) {
            slot = kNoTextureSlot;
            for (int t = 0; t < mixed->textureCount; ++t)
                if (mixed->textures[t] == look.mainTexture.get()) slot = static_cast<uint8_t>(t);
        }
        const uint8_t lit = look.shader() == Material::Shader::Lit ? 1 : 0;
        static const std::string kCenter = "_Center", kCamera = "_Camera", kCameraInv = "_CameraInv";
        const bool scaled = mixed && Scaled(look);
        const Matrix4 toCam = scaled ? look.GetMatrix(kCamera) : Matrix4(1.0f);
        const Matrix4 fromCam = scaled ? look.GetMatrix(kCameraInv) : Matrix4(1.0f);
        const Vector3 scaling = scaled ? Vector3(look.GetVector(kScalingName)) : Vector3(1.0f);
        const Vector3 scaleCentre = scaled ? Vector3(toCam * Vector4(Vector3(look.GetVector(kCenter)), 1.0f)) : Vector3(0.0f);
        for (const Particle& pt : parts) {
            const Vector3 centre = local ? Vector3(model * Vector4(pt.position, 1.0f)) : pt.position;
            const float a = pt.rotation * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
            const Vector3 r = (right * ca + up * sa) * pt.size, u = (up * ca - right * sa) * pt.size;
            const Color pc = mixed ? pt.color * tint : pt.color;
            const uint8_t col[4] = {GpuResources::ToByte(pc.r), GpuResources::ToByte(pc.g), GpuResources::ToByte(pc.b),
                                    GpuResources::ToByte(pc.a)};
            for (int c = 0; c < 4; ++c) {
                GlVertex& v = scratch[q * 4 + c];
                Vector3 p = centre + r * kCorner[c][0] + u * kCorner[c][1];
                if (scaled) {
                    Vector4 view = toCam * Vector4(p, 1.0f);
                    view = Vector4(scaleCentre + (Vector3(view) - scaleCentre) * scaling, view.w);
                    p = Vector3(fromCam * view);
                }
                v.pos[0] = p.x;
                v.pos[1] = p.y;
                v.pos[2] = p.z;
                v.normal[0] = facing.x;
                v.normal[1] = facing.y;
                v.normal[2] = facing.z;
                v.uv[0] = (kCorner[c][0] + 0.5f) * scale.x + offset.x;
                v.uv[1] = (kCorner[c][1] + 0.5f) * scale.y + offset.y;
                std::memcpy(v.color, col, 4);
                v.slot = slot;
                v.lit = lit;
                v.pad[0] = v.pad[1] = 0;
            }
            const uint32_t b = static_cast<uint32_t>(q * 4);
            const uint32_t idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&scratchIndices[q * 6], idx, sizeof idx);
            ++q;
        }
    }
    const Material& m = ParticleLook(items[0]);
    const Program* used = nullptr;
    if (mixed) {
        DrawItem look = items[0];
        look.material = &m;
        BatchState state = StateOf(look);
        state.doubleSided = true;
        const int variant = (mixed->anyLit ? kLit : 0) | (mixed->textureCount > 0 ? kTextured : 0) |
                            (state.cutout ? kCutout : 0) | (mixed->mixed ? kMixed : 0);
        if (Program* p = Use(variant)) {
            UseState(state, *mixed, *p);
            used = p;
        }
    } else {
        used = UseMaterial(m, Matrix4(1.0f));
    }
    if (!used) return;
    const Program& p = *used;
    gl.UniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (&p == &scaledProgram) SendScaling(m, Matrix4(1.0f), viewProj);
    SetCull(0);
    gpu.Stream(scratch, scratchIndices);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(scratchIndices.size()), GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++;
    stats.triangles += static_cast<int>(quads * 2);
    stats.particles += static_cast<int>(quads);
}

void Renderer::Impl::RenderCamera(const Camera& cam) {
    const Rect vp = cam.pixelRect();
    if (vp.width < 1 || vp.height < 1) return;
    gl.Viewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
                static_cast<GLsizei>(vp.height));
    ApplyClip(cam, nullptr, vp);
    if (cam.clearFlags != CameraClearFlags::Nothing) {
        GLbitfield mask = GL_DEPTH_BUFFER_BIT;
        if (cam.clearFlags == CameraClearFlags::SolidColor) {
            const Color& c = cam.backgroundColor;
            gl.ClearColor(c.r, c.g, c.b, c.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        SetDepthWrite(true);  // a depth clear obeys the depth mask
        gl.Clear(mask);
    }

    // One light for every lit draw of this camera.
    const Light* sun = Light::main();
    toLight = sun ? -glm::normalize(sun->direction()) : Vector3(0, 1, 0);
    lightColor = sun ? sun->color * sun->intensity : Color::Black();
    ambient = RenderSettings::ambientLight;
    ++lightSerial;

    CollectDrawList(cam, items);
    PlanRuns(cam, items, runs);
    hooked.assign(items.size(), 0);
    const Matrix4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    size_t batchOrdinal = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
        const DrawRun& run = runs[r];
        if (run.batched) {
            DrawBatch(cam, run, batchOrdinal++, viewProj, vp);
            continue;
        }
        for (size_t i = run.first; i < run.first + run.count; ++i) {
            const DrawItem& it = items[i];
            if (it.renderer) {
                Draw(cam, it, viewProj, vp);
                continue;
            }
            if (!it.particles) continue;
            // The systems that follow in their own runs and look the same, or
            // differ only in what a mixed draw carries, join this draw.
            RunParticleHook(i, cam);
            size_t n = 1;
            DrawRun mix;  // what the systems sample, once their looks differ
            bool mixing = false;
            RunTextures textures;
            textures.Add(ParticleLook(it).mainTexture.get());
            bool anyLit = ParticleLook(it).shader() == Material::Shader::Lit, anyUnlit = !anyLit;
            bool anyUntextured = !ParticleLook(it).mainTexture;
            if (i + 1 == run.first + run.count) {
                while (r + 1 < runs.size() && !runs[r + 1].batched && runs[r + 1].count == 1 &&
                       items[runs[r + 1].first].particles && !items[runs[r + 1].first].renderer) {
                    const DrawItem& next = items[runs[r + 1].first];
                    RunParticleHook(runs[r + 1].first, cam);
                    const Material& look = ParticleLook(next);
                    const bool same = !mixing && SameParticleLook(ParticleLook(it), look);
                    if (!same) {
                        RunTextures grown = textures;
                        if (!ParticleLooksMix(ParticleLook(it), look) || !grown.Add(look.mainTexture.get())) break;
                        textures = grown;
                        mixing = true;
                    }
                    anyLit |= look.shader() == Material::Shader::Lit;
                    anyUnlit |= look.shader() != Material::Shader::Lit;
                    anyUntextured |= !look.mainTexture;
                    ++n;
                    ++r;
                }
            }
            if (mixing) FinishRun(mix, textures.list, textures.count, anyLit, anyUnlit, anyUntextured);
            DrawParticles(cam, &it, n, viewProj, mixing ? &mix : nullptr);
            if (n > 1) break;  // that was the last item of this run
        }
    }
    stats.cameras++;
}

// ------------------------------------------------------------------ 4. batches

void Renderer::Impl::UseState(const BatchState& s, const DrawRun& run, Program& p) {
    // Unit 0 last: uploads bind there, and its binding is `bound.texture`.
    GLuint ids[kMaxRunTextures] = {};
    for (int i = 0; i < run.textureCount; ++i) ids[i] = gpu.TextureFor(run.textures[i], frame, stats.uploads);
    if (run.mixed) {
        for (int unit = 1; unit < run.textureCount; ++unit) {
            if (unitTexture[unit] == ids[unit]) continue;
            gl.ActiveTexture(GL_TEXTURE0 + unit);
            gl.BindTexture(GL_TEXTURE_2D, ids[unit]);
            unitTexture[unit] = ids[unit];
        }
        gl.ActiveTexture(GL_TEXTURE0);
    }
    if (run.textureCount > 0 && bound.texture != ids[0]) {
        gl.BindTexture(GL_TEXTURE_2D, ids[0]);
        bound.texture = ids[0];
    }
    // Colour and texture offset are in the vertices already.
    const Vector4 white(1, 1, 1, 1), plain(1, 1, 0, 0);
    if (p.sentColor != white) {
        gl.Uniform4f(p.color, 1, 1, 1, 1);
        p.sentColor = white;
    }
    if (p.sentST != plain) {
        gl.Uniform4f(p.mainTexST, 1, 1, 0, 0);
        p.sentST = plain;
    }
    if (s.cutoff != p.sentCutoff) {
        gl.Uniform1f(p.cutoff, s.cutoff);
        p.sentCutoff = s.cutoff;
    }
    if (run.anyLit) {
        const glm::mat3 identity(1.0f);
        gl.UniformMatrix3fv(p.normalMat, 1, GL_FALSE, glm::value_ptr(identity));
    }
    SetBlend(s.blend);
    SetDepthWrite(s.depthWrite);
    SetCull(s.doubleSided ? 0 : 1);
}

void Renderer::Impl::DrawBatch(const Camera& cam, const DrawRun& run, size_t ordinal, const Matrix4& viewProj,
                               const Rect& vp) {
    const DrawItem* first = &items[run.first];
    const BatchState state = StateOf(*first);
    const int variant = (run.anyLit ? kLit : 0) | (run.textureCount > 0 ? kTextured : 0) |
                        (state.cutout ? kCutout : 0) | (run.mixed ? kMixed : 0);
    Program* p = Use(variant);
    if (!p) return;
    BatchSlot& slot = batches[{&cam, ordinal}];
    slot.lastFrame = frame;
    DescribeRun(run, first, members);
    const bool cull = cullOnCpu && !cam.orthographic && state.blend == 0 && state.depthWrite && !state.doubleSided;
    if (!slot.gpu.vao || members != slot.members || cull != slot.culled) {
        // Something moved, changed or came and went: bake the run again.
        BakeRun(run, first, slot.vertices, slot.indices);
        gpu.Upload(slot.gpu, slot.vertices, slot.indices);
        slot.members.swap(members);
        slot.culled = false;
        stats.uploads++;
        if (cull) CullForView(slot, cam.transform()->Position(), viewProj);
        else {
            slot.vertices.clear();
            slot.indices.clear();
        }
    } else {
        if (bound.vao != slot.gpu.vao) gl.BindVertexArray(slot.gpu.vao);
        bound.vao = slot.gpu.vao;
        if (cull && viewProj != slot.culledFor) CullForView(slot, cam.transform()->Position(), viewProj);
    }
    bound.vao = slot.gpu.vao;
    UseState(state, run, *p);
    gl.UniformMatrix4fv(p->mvp, 1, GL_FALSE, glm::value_ptr(viewProj));
    if (state.clipped) ApplyClip(cam, first->renderer, vp);
    gl.DrawElements(GL_TRIANGLES, slot.gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    if (state.clipped) ApplyClip(cam, nullptr, vp);
    stats.drawCalls++;
    stats.batchedDraws += static_cast<int>(run.count);
    stats.triangles += slot.gpu.indexCount / 3;
    if (slot.culled) stats.culledTriangles += static_cast<int>(slot.indices.size() / 3) - slot.gpu.indexCount / 3;
}

void Renderer::Impl::CullForView(BatchSlot& slot, const Vector3& eye, const Matrix4& viewProj) {
    // Where each vertex lies against the view's six planes: bit k set when it
    // is past plane k by a clear margin (so rounding on the GPU cannot bring
    // it back), bit 6 when it is anywhere past one at all.
    constexpr float kClear = 1e-4f;
    const size_t n = slot.vertices.size();
    vertexSides.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float* p = slot.vertices[i].pos;
        const Vector4 c = viewProj * Vector4(p[0], p[1], p[2], 1.0f);
        // Inside plane k when its distance d[k] >= 0.
        const float d[6] = {c.w + c.x, c.w - c.x, c.w + c.y, c.w - c.y, c.w + c.z, c.w - c.z};
        const float clear = -kClear * std::fabs(c.w);
        uint8_t bits = c.w > 0 ? 0 : 64;
        for (int k = 0; k < 6; ++k) {
            if (d[k] < clear) bits |= static_cast<uint8_t>(1 << k);
            if (d[k] < 0) bits |= 64;
        }
        vertexSides[i] = bits;
    }
    // Front faces wind clockwise seen from the eye: for a triangle a, b, c the
    // cross product (b - a) x (c - a) points towards it. Only triangles
    // clearly turned away go (more than about half a degree past edge-on), so
    // a sliver that rounding could turn towards the eye stays for the GPU.
    // Triangles wholly past one plane go too; those the view's edges cut are
    // drawn after the rest, so the clipper sees as few others as can be.
    constexpr float kMargin = 0.01f;
    frontIndices.clear();
    cutIndices.clear();
    const GlVertex* v = slot.vertices.data();
    for (size_t i = 0; i + 2 < slot.indices.size(); i += 3) {
        const uint32_t ia = slot.indices[i], ib = slot.indices[i + 1], ic = slot.indices[i + 2];
        const uint8_t sa = vertexSides[ia], sb = vertexSides[ib], sc = vertexSides[ic];
        if (sa & sb & sc & 63) continue;
        const Vector3 a(v[ia].pos[0], v[ia].pos[1], v[ia].pos[2]);
        const Vector3 ab = Vector3(v[ib].pos[0], v[ib].pos[1], v[ib].pos[2]) - a;
        const Vector3 ac = Vector3(v[ic].pos[0], v[ic].pos[1], v[ic].pos[2]) - a;
        const Vector3 normal = glm::cross(ab, ac), toEye = eye - a;
        const float facing = glm::dot(normal, toEye);
        if (facing < 0 && facing * facing > kMargin * kMargin * glm::dot(normal, normal) * glm::dot(toEye, toEye))
            continue;
        std::vector<uint32_t>& out = (sa | sb | sc) & 64 ? cutIndices : frontIndices;
        out.push_back(ia);
        out.push_back(ib);
        out.push_back(ic);
    }
    frontIndices.insert(frontIndices.end(), cutIndices.begin(), cutIndices.end());
    gpu.UploadIndices(slot.gpu, frontIndices);
    slot.culled = true;
    slot.culledFor = viewProj;
}

void Renderer::Impl::EvictBatches() {
    // Batches of a camera that went or of runs that no longer form.
    for (auto it = batches.begin(); it != batches.end();) {
        if (frame - it->second.lastFrame > 60) {
            gpu.Release(it->second.gpu);
            it = batches.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- the facade

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    if (!impl->Init(&why)) {
        if (error) *error = why;
        Log::Error("renderer: " + why);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render() {
    Impl& r = *impl_;
    r.stats = {};
    r.frame++;
    const int w = Screen::Width(), h = Screen::Height();
    // The whole drawable starts black, so areas no camera covers (letterbox
    // bars) never show stale frames.
    r.gl.Disable(GL_SCISSOR_TEST);
    r.gl.Viewport(0, 0, w, h);
    r.gl.ClearColor(0, 0, 0, 1);
    r.SetDepthWrite(true);
    r.gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    r.gl.Enable(GL_SCISSOR_TEST);
    r.gl.ActiveTexture(GL_TEXTURE0);
    for (const Camera* cam : Camera::AllCameras()) r.RenderCamera(*cam);
    r.gl.Disable(GL_SCISSOR_TEST);
    r.gl.BindVertexArray(0);
    r.bound.vao = 0;
    if (r.frame % 60 == 0) {
        r.gpu.Evict(r.frame);
        r.EvictBatches();
        // A freed texture's name may come back for another one.
        for (GLuint& t : r.unitTexture) t = 0;
    }
}

void Renderer::DrawScreenMesh(const Mesh& mesh, const Material& material) {
    Impl& r = *impl_;
    int uploads = 0;
    GpuMesh& g = r.gpu.MeshFor(mesh, r.frame, uploads);
    if (g.indexCount == 0) return;
    const int w = Screen::Width(), h = Screen::Height();
    r.gl.Viewport(0, 0, w, h);
    r.gl.Disable(GL_DEPTH_TEST);
    const Program* used = r.UseMaterial(material, Matrix4(1.0f));
    if (!used) {
        r.gl.Enable(GL_DEPTH_TEST);
        return;
    }
    const Program& p = *used;
    const Matrix4 pixels = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    r.gl.UniformMatrix4fv(p.mvp, 1, GL_FALSE, glm::value_ptr(pixels));
    r.SetCull(0);
    if (r.bound.vao != g.vao) {
        r.gl.BindVertexArray(g.vao);
        r.bound.vao = g.vao;
    }
    r.gl.DrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    r.gl.Enable(GL_DEPTH_TEST);
    r.gl.BindVertexArray(0);
    r.bound.vao = 0;
}

std::vector<uint8_t> Renderer::ReadPixels(int x, int y, int width, int height) {
    if (width < 1 || height < 1) return {};
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    impl_->gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (impl_->gl.GetError() != GL_NO_ERROR) return {};
    return px;
}

void Renderer::Finish() { impl_->gl.Finish(); }
const RenderStats& Renderer::stats() const { return impl_->stats; }
const std::string& Renderer::contextDescription() const { return impl_->description; }
bool Renderer::isES() const { return impl_->es; }

}  // namespace eng
