// Interface geometry on the CPU: 200 widgets rebuilt and collected for drawing
// every frame (the worst case: everything changed), without a GL context.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIMask.h"

namespace {

using namespace eng;

// Arg: how many of the 200 are labels (0: all nine-slice sprites, 200: all labels).
void BM_RebuildAndCollect200Widgets(benchmark::State& state) {
    AppOptions o;
    o.quiet = true;
    o.inMemoryStore = true;
    Application app(o);
    auto atlas = SpriteCollection::Create("bench", 256, 256,
                                          {SpriteDefinition{"panel", 0, 0, 64, 64, {16, 16, 16, 16}},
                                           SpriteDefinition{"coin", 64, 0, 32, 32}});
    auto* ui = GameObject::Create("UICamera")->AddComponent<UICamera>();
    // The first `labels` widgets become texts and the rest sprites, so an argument of 100 gives
    // 100 of each while the total stays 200.
    const int labels = static_cast<int>(state.range(0));
    std::vector<SlicedSprite*> sprites;
    std::vector<Label*> texts;
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("w" + std::to_string(i));
        // Lays the widgets out in ten columns and twenty rows: widget 199 has column 9 and row 19,
        // which puts it at x 670, y 1200.
        go->transform()->SetPosition({static_cast<float>(40 + (i % 10) * 70), static_cast<float>(60 + (i / 10) * 60), 0});
        if (i < labels) {
            auto* l = go->AddComponent<Label>();
            l->SetFontSize(28);
            l->SetText("[ffd040]Coins[-] 0");
            texts.push_back(l);
        } else {
            auto* s = go->AddComponent<SlicedSprite>();
            s->SetSprite(atlas, "panel");
            sprites.push_back(s);
        }
    }
    // Lives outside the loop so that its storage can be reused from frame to frame.
    std::vector<DrawItem> items;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Widths run from 60 to 99 and differ from the frame before for every sprite: sprite 39
        // gets 60 in frame 1 and 61 in frame 2. An unchanged size might let a widget skip its
        // rebuild.
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->SetDimensions({60.0f + static_cast<float>((frame + static_cast<int>(i)) % 40), 50});
        // The number moves on by 7 each frame, so no label gets the same text twice running: label
        // 0 shows 7, then 14.
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText("[ffd040]Coins[-] " + std::to_string(frame * 7 + static_cast<int>(i)));
        // Runs after all the changes and before the collecting, so that the list is drawn up from
        // this frame's widgets.
        UIWidget::CommitAll();
        UIMask::ApplyAll();
        CollectDrawList(*ui->camera(), items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_RebuildAndCollect200Widgets)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
