// Cost of the engine's frame loop: one headless frame over many active components,
// and one resume of a routine.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += time().delta_time * 90.0f; }
    void LateUpdate() override { benchmark::DoNotOptimize(angle); }
};

void HeadlessFrame(benchmark::State& state) {
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& parent = e.scene().CreateGameObject("parent");
        parent.AddComponent<Spinner>();
        e.scene().CreateGameObject("child", &parent);
    }
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(HeadlessFrame)->Arg(1000)->Arg(10000);

struct Looper : engine::Component {
    int64_t steps = 0;
    engine::Routine Loop() {
        for (;;) {
            ++steps;
            co_await engine::NextFrame{};
        }
    }
};

// 1000 routines each waiting for the next frame; the time per item is one resume
// (plus its share of the frame).
void RoutineResume(benchmark::State& state) {
    engine::Engine e;
    auto& looper = e.scene().CreateGameObject("looper").AddComponent<Looper>();
    const int count = 1000;
    for (int i = 0; i < count; ++i) looper.StartCoroutine(looper.Loop());
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(looper.steps);
}
BENCHMARK(RoutineResume);

}  // namespace

BENCHMARK_MAIN();
