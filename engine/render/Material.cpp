/*
 * Stores a material's settings and lets callers reach them by name. Two names are routed to public
 * fields, so setting them by name or through the field gives the same result; other names go into
 * a map whose values are a float, a vector or a matrix. The getters convert between float and
 * vector where they can and fall back to a neutral value. Choosing a shader also sets the draw
 * queue and sidedness.
 */
#include "engine/render/Material.h"

namespace eng {

namespace {
const std::string kColor = "_Color";
const std::string kMainTexST = "_MainTex_ST";
}  // namespace

// Goes through SetShader() because the field defaults suit opaque shaders only; an Additive
// material has to start in queue 3000 and double-sided.
Material::Material(Shader shader, Color c) : color(c), shader_(shader) { SetShader(shader); }

std::shared_ptr<Material> Material::Create(Shader shader, Color c) { return std::make_shared<Material>(shader, c); }

int Material::DefaultRenderQueue(Shader shader) {
    switch (shader) {
        case Shader::Lit:
        case Shader::Unlit:
            return RenderQueue::Geometry;
        case Shader::UnlitTransparent:
        case Shader::Additive:
            return RenderQueue::Transparent;
    }
    return RenderQueue::Geometry;
}

void Material::SetShader(Shader shader) {
    shader_ = shader;
    // Overwrites whatever was there, so a custom queue or sidedness has to be assigned after the
    // shader.
    renderQueue = DefaultRenderQueue(shader);
    doubleSided = shader == Shader::UnlitTransparent || shader == Shader::Additive;
}

// Replaces a stored value of another type too: a vector under this name becomes a float.
void Material::SetFloat(const std::string& n, float value) { props_[n] = value; }

void Material::SetVector(const std::string& n, const Vector4& v) {
    if (n == kColor) {
        color = {v.x, v.y, v.z, v.w};
    } else if (n == kMainTexST) {
        mainTextureScale = {v.x, v.y};
        mainTextureOffset = {v.z, v.w};
    } else {
        props_[n] = v;
    }
}

void Material::SetColor(const std::string& n, const Color& c) { SetVector(n, {c.r, c.g, c.b, c.a}); }

void Material::SetMatrix(const std::string& n, const Matrix4& m) { props_[n] = m; }

float Material::GetFloat(const std::string& n) const {
    auto it = props_.find(n);
    if (it == props_.end()) return 0.0f;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    // A vector answers with its first component, so a stored colour gives its red.
    if (auto* v = std::get_if<Vector4>(&it->second)) return v->x;
    return 0.0f;
}

Vector4 Material::GetVector(const std::string& n) const {
    if (n == kColor) return {color.r, color.g, color.b, color.a};
    if (n == kMainTexST) return {mainTextureScale.x, mainTextureScale.y, mainTextureOffset.x, mainTextureOffset.y};
    auto it = props_.find(n);
    if (it == props_.end()) return Vector4(0);
    if (auto* v = std::get_if<Vector4>(&it->second)) return *v;
    if (auto* f = std::get_if<float>(&it->second)) return Vector4(*f);
    return Vector4(0);
}

Color Material::GetColor(const std::string& n) const {
    if (!HasProperty(n)) return Color::Clear();
    const Vector4 v = GetVector(n);
    return {v.x, v.y, v.z, v.w};
}

Matrix4 Material::GetMatrix(const std::string& n) const {
    auto it = props_.find(n);
    if (it == props_.end()) return Matrix4(1.0f);
    if (auto* m = std::get_if<Matrix4>(&it->second)) return *m;
    return Matrix4(1.0f);
}

bool Material::HasProperty(const std::string& n) const {
    // The two names backed by fields count as present even though SetVector() never puts them in
    // the map.
    return n == kColor || n == kMainTexST || props_.count(n) > 0;
}

// Copies the fields as they are without running SetShader(), so a custom queue survives.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

}  // namespace eng
