// Materials: which built-in shader draws a mesh, its colour and main texture
// (with offset and scale: a conveyor belt scrolls its texture offset), its
// place in the draw order and any named properties game code hands it.
//
// Shaders:
//   Lit              soft directional light plus ambient, opaque
//   Unlit            colour x texture x vertex colour, opaque
//   UnlitTransparent colour x texture x vertex colour, alpha blended, no depth
//                    write, both faces (sprites and text)
//   Additive         like UnlitTransparent but adds its light (glows, sparks)
//
// Named properties the built-in shaders read: "_Color" (the colour),
// "_MainTex_ST" (scale xy, offset zw), "_Cutoff" (alpha below it is discarded,
// 0 by default). Everything else is kept for game code ("_TransValue", ...).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/math/Math.h"

namespace eng {

class Texture2D;

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material {
public:
    enum class Shader { Lit, Unlit, UnlitTransparent, Additive };

    explicit Material(Shader shader = Shader::Lit, Color color = Color::White());
    static std::shared_ptr<Material> Create(Shader shader = Shader::Lit, Color color = Color::White());

    std::string name = "Material";
    Color color = Color::White();
    std::shared_ptr<Texture2D> mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    // Lower queues draw first. Queues from 2500 up are drawn as transparent:
    // after the opaque ones, back to front.
    int renderQueue = RenderQueue::Geometry;
    bool doubleSided = false;

    Shader shader() const { return shader_; }
    // Changes the shader and resets the render queue and sidedness to its defaults.
    void SetShader(Shader shader);
    static int DefaultRenderQueue(Shader shader);
    bool isTransparent() const { return renderQueue >= 2500; }

    void SetFloat(const std::string& name, float value);
    void SetVector(const std::string& name, const Vector4& value);
    void SetColor(const std::string& name, const Color& value);
    void SetMatrix(const std::string& name, const Matrix4& value);
    // Unknown names answer 0, (0,0,0,0), clear and identity. Colours and vectors
    // read each other; a float reads as (v, v, v, v).
    float GetFloat(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Matrix4 GetMatrix(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // A copy with its own properties (textures stay shared).
    std::shared_ptr<Material> Clone() const;

private:
    using Value = std::variant<float, Vector4, Matrix4>;
    Shader shader_;
    std::map<std::string, Value> props_;
};

}  // namespace eng
