// One whole frame at 1920 x 1080 on SDL's software renderer: a full-screen background, 300 card sprites
// (SVG, drawn at their native size) and 50 Korean texts with colour tags, with the frame loop around
// the drawing. Arguments: how many of the cards are turned (drawn as textured triangles, the software
// renderer's slow path) and how many texts change every frame (laid out and rasterised again).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"

namespace {

using namespace Runtime;

void BM_SoftwareFrame(benchmark::State& state) {
    const int turnedCards = static_cast<int>(state.range(0));
    const int changingTexts = static_cast<int>(state.range(1));
    Sdl::ScopedFontMetrics metrics;
    HarnessOptions options;
    options.assetRoot = ZANPO_ASSET_DIR;
    Harness h(options);
    World& w = h.world();
    Sdl::OffscreenView view(w);
    view.DrawEachFrame(true);
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<Image>().SetColor({0.16f, 0.36f, 0.24f, 1});
    for (int i = 0; i < 300; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "Sprites/Cards/card_%02d_%d", (i / 4) % 12, i % 4);
        GameObject& card = w.CreateUiObject("Card", &canvas.transform());
        RectTransform& rt = *card.rectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetAnchoredPosition(
            {60.0f + static_cast<float>(i % 30) * 60.0f, 100.0f + static_cast<float>(i / 30) * 90.0f});
        Image& image = card.AddComponent<Image>();
        image.SetSprite(w.Resources().Load<Sprite>(name));
        image.SetNativeSize();
        if (i < turnedCards) {
            card.transform().SetLocalEulerAngles({0, 0, 12});
        }
    }
    std::vector<Text*> texts;
    for (int i = 0; i < 50; ++i) {
        GameObject& label = w.CreateUiObject("Label", &canvas.transform());
        RectTransform& rt = *label.rectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({360, 60});
        rt.SetAnchoredPosition(
            {200.0f + static_cast<float>(i % 5) * 380.0f, 60.0f + static_cast<float>(i / 5) * 100.0f});
        Text& t = label.AddComponent<Text>();
        t.SetFontSize(32);
        t.SetText("<color=#cc5200>" + std::to_string(i + 1) + "고</color> 하시겠습니까?");
        texts.push_back(&t);
    }
    h.Step(2);
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < changingTexts; ++k) {
            texts[static_cast<std::size_t>(k)]->SetText(std::to_string(++n) + "만냥");
        }
        h.Step();
    }
    state.counters["images"] = view.Renderer().LastStats().images;
    state.counters["texts"] = view.Renderer().LastStats().texts;
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SoftwareFrame)
    ->Args({0, 0})
    ->Args({0, 5})
    ->Args({30, 0})
    ->ArgNames({"turned", "changing"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
