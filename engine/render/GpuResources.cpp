/*
 * Owns the GL copies of meshes and textures and a shared streaming buffer. MeshFor and TextureFor
 * look an object up by address, upload it when it is new or its version has changed, and stamp the
 * frame of use; Evict later frees entries whose stamp has grown old. Init must run first, as it
 * creates the white texture and the stream buffers. bound_ records the last vertex array and
 * texture bound here, so code that binds or deletes either must keep it in step. All of it, the
 * destructor included, needs the GL context current.
 */
#include "engine/internal/render/GpuResources.h"

#include <algorithm>
#include <cstddef>

#include "engine/app/Timings.h"
#include "engine/render/Mesh.h"

namespace eng {

namespace {
// About five seconds at 60 frames a second.
constexpr uint64_t kEvictAfterFrames = 300;
}  // namespace

// Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
uint8_t GpuResources::ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

GpuResources::~GpuResources() {
    if (!initialized_) return;  // the context never got this far
    for (auto& [k, m] : meshes_) Drop(m);
    Drop(stream_);
    for (auto& [k, t] : textures_) gl_.DeleteTextures(1, &t.id);
    if (white_) gl_.DeleteTextures(1, &white_);
}

void GpuResources::Init() {
    initialized_ = true;
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    bound_.texture = white_;
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and not sample as white.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    MakeVao(stream_);
}

// The vertex array remembers the index buffer and, through the attribute pointers, the vertex
// buffer. It does not remember the GL_ARRAY_BUFFER binding itself, which is why later uploads bind
// the vertex array and then only the vbo.
void GpuResources::MakeVao(GpuMesh& g) {
    gl_.GenVertexArrays(1, &g.vao);
    gl_.GenBuffers(1, &g.vbo);
    gl_.GenBuffers(1, &g.ibo);
    gl_.BindVertexArray(g.vao);
    bound_.vao = g.vao;
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    for (GLuint a = 0; a < 5; ++a) gl_.EnableVertexAttribArray(a);
    const GLsizei stride = sizeof(GlVertex);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, pos)));
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, normal)));
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, uv)));
    // Normalised: byte 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GlVertex, color)));
    // Two bytes starting at slot, not normalised, so the shader sees whole numbers such as 0, 1
    // and 2.
    gl_.VertexAttribPointer(4, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, slot)));
}

void GpuResources::Drop(GpuMesh& g) {
    // GL may hand a deleted name out again. ~0u marks the binding as unknown, so a new object of
    // that name is not taken for bound.
    if (bound_.vao == g.vao) bound_.vao = ~0u;
    if (g.vao) gl_.DeleteVertexArrays(1, &g.vao);
    if (g.vbo) gl_.DeleteBuffers(1, &g.vbo);
    if (g.ibo) gl_.DeleteBuffers(1, &g.ibo);
    g = {};
}

// An optional array whose length differs from the vertex count is ignored as a whole, and defaults
// stand in: normal up, UV zero, colour white.
void GpuResources::Fill(const Mesh& mesh, std::vector<GlVertex>& out) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uvs();
    const auto& c = mesh.colors();
    const bool hasN = n.size() == v.size(), hasUV = uv.size() == v.size(), hasC = c.size() == v.size();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        GlVertex& o = out[i];
        o.pos[0] = v[i].x;
        o.pos[1] = v[i].y;
        o.pos[2] = v[i].z;
        const Vector3 nn = hasN ? n[i] : Vector3(0, 1, 0);
        o.normal[0] = nn.x;
        o.normal[1] = nn.y;
        o.normal[2] = nn.z;
        o.uv[0] = hasUV ? uv[i].x : 0.0f;
        o.uv[1] = hasUV ? uv[i].y : 0.0f;
        const Color cc = hasC ? c[i] : Color::White();
        o.color[0] = ToByte(cc.r);
        o.color[1] = ToByte(cc.g);
        o.color[2] = ToByte(cc.b);
        o.color[3] = ToByte(cc.a);
        o.slot = 0;
        o.lit = 0;
        o.pad[0] = o.pad[1] = 0;
    }
}

GpuMesh& GpuResources::MeshFor(const Mesh& mesh, uint64_t frame, int& uploads) {
    // The first lookup makes an empty entry, whose zero vao marks it as not yet created.
    GpuMesh& g = meshes_[&mesh];
    g.lastFrame = frame;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        MakeVao(g);
    } else {
        // Binding the vertex array brings the index buffer with it; the vertex buffer has to be
        // bound by hand.
        gl_.BindVertexArray(g.vao);
        bound_.vao = g.vao;
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    Fill(mesh, scratch_);
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const size_t vbytes = scratch_.size() * sizeof(GlVertex);
    const size_t ibytes = mesh.triangles().size() * sizeof(uint32_t);
    // A dynamic mesh that still fits keeps its buffers; anything else gets new ones.
    if (mesh.isDynamic() && vbytes > 0 && vbytes <= g.vboBytes) {
        gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), scratch_.data());
    } else {
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), scratch_.data(), usage);
        g.vboBytes = vbytes;
    }
    if (mesh.isDynamic() && ibytes > 0 && ibytes <= g.iboBytes) {
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.triangles().data());
    } else {
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.triangles().data(), usage);
        g.iboBytes = ibytes;
    }
    // A mesh that shrank may leave old data at the buffers' ends; this count keeps draws from
    // reaching it.
    g.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    g.version = mesh.version();
    uploads++;
    return g;
}

GLuint GpuResources::TextureFor(const Texture2D* t, uint64_t frame, int& uploads) {
    // Untextured draws sample the white texel, which leaves a colour multiplied by it unchanged.
    if (!t) return white_;
    GpuTexture& g = textures_[t];
    g.lastFrame = frame;
    const bool fresh = g.id == 0;
    const bool pixels = fresh || g.version != t->version();
    // Kept apart from the pixels, so a changed filter or wrap mode costs no upload.
    const bool sampling = fresh || g.filter != t->filterMode || g.wrap != t->wrapMode;
    if (!pixels && !sampling) return g.id;
    if (fresh) gl_.GenTextures(1, &g.id);
    gl_.BindTexture(GL_TEXTURE_2D, g.id);
    bound_.texture = g.id;
    if (pixels) {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       t->pixels().data());
        g.version = t->version();
        uploads++;
        // The GPU has its own copy now; a picture from a file can be read again.
        g.resident = t->ReleasePixels();
        Timings::Mark("uploaded " + t->name);
    }
    if (sampling) {
        // Only level 0 is uploaded, so the minifying filter must be one that needs no mipmaps.
        const GLint f = t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint w = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        g.filter = t->filterMode;
        g.wrap = t->wrapMode;
    }
    return g.id;
}

// Replaces the shared buffers' contents, so draw one batch before streaming the next. The index
// count is not stored: the caller passes its own to the draw.
void GpuResources::Stream(const std::vector<GlVertex>& vertices, const std::vector<uint32_t>& indices) {
    gl_.BindVertexArray(stream_.vao);
    bound_.vao = stream_.vao;
    gl_.BindBuffer(GL_ARRAY_BUFFER, stream_.vbo);
    const size_t vbytes = vertices.size() * sizeof(GlVertex), ibytes = indices.size() * sizeof(uint32_t);
    // Grown by doubling, never shrunk: a burst of confetti sizes it once.
    if (vbytes > stream_.vboBytes) {
        // With 1,000 bytes held, a need of 1,100 grows to 2,000 and a need of 5,000 to exactly
        // 5,000. The null data only reserves the space; the calls below fill it.
        stream_.vboBytes = std::max(vbytes, stream_.vboBytes * 2);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.vboBytes), nullptr, GL_STREAM_DRAW);
    }
    if (ibytes > stream_.iboBytes) {
        stream_.iboBytes = std::max(ibytes, stream_.iboBytes * 2);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.iboBytes), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
    gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
}

// Creates g's buffers on first use and afterwards overwrites them in place while the data fits.
// Growth is to the exact size, unlike Stream. Neither version nor lastFrame is touched.
void GpuResources::Upload(GpuMesh& g, const std::vector<GlVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (!g.vao) {
        MakeVao(g);
    } else {
        gl_.BindVertexArray(g.vao);
        bound_.vao = g.vao;
        gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    const size_t vbytes = vertices.size() * sizeof(GlVertex), ibytes = indices.size() * sizeof(uint32_t);
    if (vbytes <= g.vboBytes) {
        gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertices.data());
    } else {
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertices.data(), GL_DYNAMIC_DRAW);
        g.vboBytes = vbytes;
    }
    if (ibytes <= g.iboBytes) {
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    } else {
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices.data(), GL_DYNAMIC_DRAW);
        g.iboBytes = ibytes;
    }
    g.indexCount = static_cast<GLsizei>(indices.size());
}

// Binds nothing: g's vertex array must already be bound, or the indices land in another mesh's
// buffer. The vertices stay, so the new indices must refer to those already uploaded.
void GpuResources::UploadIndices(GpuMesh& g, const std::vector<uint32_t>& indices) {
    const size_t ibytes = indices.size() * sizeof(uint32_t);
    if (ibytes <= g.iboBytes) {
        gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    } else {
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), indices.data(), GL_DYNAMIC_DRAW);
        g.iboBytes = ibytes;
    }
    g.indexCount = static_cast<GLsizei>(indices.size());
}

// An entry last used in frame 100 survives frame 400 and goes in frame 401. The subtraction is
// unsigned, so frame must not be below any stamp, or the entry looks ancient.
void GpuResources::Evict(uint64_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastFrame > kEvictAfterFrames) {
            // Erasing the entry frees no GL objects, so they are deleted first.
            Drop(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Resident textures stay however long they go unused, as TextureFor set that flag from
        // ReleasePixels.
        if (!it->second.resident && frame - it->second.lastFrame > kEvictAfterFrames) {
            if (bound_.texture == it->second.id) bound_.texture = ~0u;
            gl_.DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
