// Rendering cost: a frame of 500 lit meshes and 200 transparent textured quads
// (sprites are mesh renderers with the unlit transparent shader), drawn into a
// hidden window on SDL's offscreen driver. The goal is under 4 ms of CPU per
// frame. On Mesa's software renderer the calling thread also does the driver's
// vertex shading and triangle setup, so the figure grows with the triangle
// count (the renderer drops turned-away and out-of-view triangles of opaque
// batches before the draw there); the draw-list case is our CPU half alone
// (culling and sorting).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/WindowBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

using namespace eng;

// boxesOnly: every lit mesh a box (24 vertices); else boxes, cylinders, spheres
// and capsules in turn (about 40k triangles in all).
void BuildScene(bool boxesOnly) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 14, -16});
    camGo->transform()->SetEulerAngles({40, 0, 0});
    camGo->AddComponent<Camera>()->fieldOfView = 60;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();

    const std::shared_ptr<Mesh> meshes[] = {Mesh::Box(), Mesh::Cylinder(0.5f, 1.0f, 16), Mesh::Sphere(0.5f, 8, 12),
                                            Mesh::Capsule(0.4f, 1.2f, 12)};
    std::vector<std::shared_ptr<Material>> lit;
    for (int i = 0; i < 6; ++i)
        lit.push_back(Material::Create(Material::Shader::Lit, Color(0.3f + 0.1f * i, 0.8f - 0.1f * i, 0.5f)));
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("Lit");
        go->transform()->SetPosition({(i % 25) * 0.9f - 11, 0, (i / 25) * 0.9f - 2});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = boxesOnly ? meshes[0] : meshes[i % 4];
        r->sharedMaterial = lit[i % lit.size()];
    }

    auto tex = Texture2D::Create(64, 64, Color(1, 1, 1, 0.8f));
    auto sprite = Material::Create(Material::Shader::UnlitTransparent);
    sprite->mainTexture = tex;
    auto quad = Mesh::Quad(0.8f, 0.8f);
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({(i % 20) * 1.0f - 10, 2 + (i / 20) * 0.6f, 4 + (i % 7) * 0.5f});
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = quad;
        r->sharedMaterial = sprite;
        r->sortingOrder = i % 3;
    }
}

AppOptions Quiet() {
    AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    return o;
}

void BM_RenderFrame500Lit200Sprites(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions wo;
    wo.hidden = true;
    std::string error;
    auto window = WindowBackend::Open(wo, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    Application app(Quiet());
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    BuildScene(state.range(0) == 1);
    app.RunFrames(1);
    Renderer& r = window->renderer();
    r.Render();  // first uploads out of the way
    r.Finish();
    for (auto _ : state) {
        r.Render();
        r.Finish();
    }
    state.counters["draws"] = r.stats().drawCalls;
    // The scene's triangles; those the renderer dropped before drawing
    // (turned away or out of view, on a software rasteriser) among them.
    state.counters["triangles"] = r.stats().triangles + r.stats().culledTriangles;
    state.counters["culled"] = r.stats().culledTriangles;
}
// Arg 0: mixed primitives; arg 1: boxes only.
BENCHMARK(BM_RenderFrame500Lit200Sprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawList500Lit200Sprites(benchmark::State& state) {
    Application app(Quiet());
    BuildScene(false);
    app.RunFrames(1);
    std::vector<DrawItem> items;
    const Camera* cam = Camera::main();
    for (auto _ : state) {
        CollectDrawList(*cam, items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawList500Lit200Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
