// Cost of routing the pointer each frame in a battle-sized UI: a screen canvas of
// windows with nested panels, plus one overhead canvas per hero seen through the
// camera. One iteration is one headless frame with the pointer moving.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::GameObject& Element(engine::Scene& s, const std::string& name, engine::GameObject& parent, float x,
                            float y, float w, float h) {
    engine::GameObject& o = s.CreateGameObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.SetAnchors(engine::Vec2(0.0f), engine::Vec2(0.0f));
    rt.pivot = engine::Vec2(0.0f);
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {w, h};
    o.AddComponent<engine::Image>();
    return o;
}

void BuildBattleUi(engine::Engine& e, int windows, int heroes) {
    engine::Scene& s = e.scene();
    engine::GameObject& cam = s.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0.0f, 6.0f, -12.0f});
    cam.transform().LookAt({0.0f, 0.0f, 0.0f});
    cam.AddComponent<engine::Camera>();

    engine::GameObject& hud = s.CreateGameObject("Hud");
    hud.AddComponent<engine::RectTransform>();
    hud.AddComponent<engine::Canvas>();
    // Each window: a panel, a title, four buttons with an icon and a label each.
    for (int w = 0; w < windows; ++w) {
        const int column = w % 5;
        const int row = w / 5;
        const float x = static_cast<float>(column) * 250.0f;
        const float y = static_cast<float>(row) * 180.0f;
        engine::GameObject& panel = Element(s, "Window", hud, x, y, 240.0f, 170.0f);
        Element(s, "Title", panel, 10.0f, 140.0f, 220.0f, 24.0f).AddComponent<engine::Text>().text = "Title";
        for (int b = 0; b < 4; ++b) {
            engine::GameObject& button = Element(s, "Button", panel, 10.0f + 56.0f * b, 10.0f, 50.0f, 50.0f);
            button.AddComponent<engine::Button>();
            Element(s, "Icon", button, 5.0f, 5.0f, 40.0f, 40.0f);
            Element(s, "Label", button, 0.0f, 0.0f, 50.0f, 12.0f).AddComponent<engine::Text>().text = "9";
        }
    }
    for (int h = 0; h < heroes; ++h) {
        const int column = h % 5;
        const int row = h / 5;
        engine::GameObject& hero = s.CreateGameObject("Hero");
        hero.transform().SetPosition(
            {static_cast<float>(column) * 2.0f - 4.0f, 0.0f, static_cast<float>(row) * 3.0f});
        engine::GameObject& ui = s.CreateGameObject("HeroWorldUI", &hero);
        ui.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        ui.transform().SetLocalScale(engine::Vec3(0.009f));
        ui.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 100.0f};
        ui.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
        for (int i = 0; i < 6; ++i)
            Element(s, "Bar", ui, 0.0f, 16.0f * i, 200.0f, 14.0f);
    }
}

// GCC 12 at -O3 takes the string inside Input's queued-event variant for
// uninitialised when the queueing is inlined here (a false positive of that release).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
[[gnu::noinline]] void MovePointer(engine::Input& input, engine::Vec2 position) {
    input.QueuePointerMove(position);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void PointerFrame(benchmark::State& state) {
    engine::Engine e;
    BuildBattleUi(e, static_cast<int>(state.range(0)), 10);
    e.RunFrame();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1270.0f ? 0.0f : x + 7.0f;
        MovePointer(e.input(), {x, 300.0f});
        e.RunFrame();
    }
    benchmark::DoNotOptimize(e.Service<engine::EventSystem>().hoveredObject());
}
// 10 windows: about 140 graphics on the screen canvas; 40 windows: about 560.
BENCHMARK(PointerFrame)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
