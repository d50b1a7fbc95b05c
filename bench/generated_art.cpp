// Making the generated art: every picture the game registers, one music track, and
// every sound effect, each from a fresh registry so nothing is cached between runs.
//   bench_generated_art [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "audio/SOUNDNAME.h"
#include "content/RegisterGeneratedArt.h"
#include "content/ui/UiSkin.h"
#include "engine/core/engine.h"
#include "engine/resources/Resources.h"

namespace {

// Builds the sprite keys for BM_AllPictures: 186 numbered ones from the sets, 5 single ones and 16
// skin parts, 207 in all. The counts are written out by hand, so a newly registered picture is
// timed only after it is added here.
std::vector<std::string> PicturePaths() {
    std::vector<std::string> paths;
    // Each pair is a prefix and a count, numbered from 0. A prefix without a closing slash runs
    // straight into the number: "TypeIcon/A" with 4 gives TypeIcon/A0 to TypeIcon/A3.
    const std::pair<const char*, int> sets[] = {{"HeroIcon/", 18}, {"SkillIcon/", 60}, {"BuffIcon/", 50},
                                                {"ItemIcon/", 31}, {"TypeIcon/A", 4},  {"TypeIcon/D", 4},
                                                {"RankIcon/", 12}, {"DamageIcon/", 7}};
    for (const auto& [prefix, count] : sets)
        for (int i = 0; i < count; ++i)
            paths.push_back(prefix + std::to_string(i));
    for (const char* single :
         {"UI/TurnRed/0", "UI/TurnRed/1", "UI/TurnBlue/0", "UI/TurnBlue/1", "UI/EmptySlot"})
        paths.emplace_back(single);
    for (const char* part :
         {skin::kPanel, skin::kInset, skin::kTile, skin::kButtonBlue, skin::kButtonPlay, skin::kButtonQuiet,
          skin::kButtonPlain, skin::kSlot, skin::kTrack, skin::kFill, skin::kFillBar, skin::kKnob,
          skin::kCheckBox, skin::kCheckMark, skin::kBanner, skin::kScreen})
        paths.emplace_back(part);
    return paths;
}

// The paths are built once, outside the timed loop. Creating the engine, registering the art and
// destroying both are inside it, so their cost is part of the result.
void BM_AllPictures(benchmark::State& state) {
    const std::vector<std::string> paths = PicturePaths();
    for (auto _ : state) {
        engine::Engine engine;
        auto& resources = engine.Service<engine::Resources>();
        RegisterGeneratedArt(resources);
        // DoNotOptimize keeps the compiler from dropping a load whose result is not used.
        for (const std::string& path : paths)
            benchmark::DoNotOptimize(resources.LoadSprite(path));
    }
    // A plain number beside the timing, not a rate; divide the time by it for the mean per
    // picture.
    state.counters["pictures"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_AllPictures)->Unit(benchmark::kMillisecond);

// Loads just the first set of PicturePaths; the 18 is repeated here and has to change together
// with the count there.
void BM_HeroPortraits(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        auto& resources = engine.Service<engine::Resources>();
        RegisterGeneratedArt(resources);
        for (int i = 0; i < 18; ++i)
            benchmark::DoNotOptimize(resources.LoadSprite("HeroIcon/" + std::to_string(i)));
    }
}
BENCHMARK(BM_HeroPortraits)->Unit(benchmark::kMillisecond);

// The menus' skin: panels, faces, slider parts and the screens' landscape.
void BM_UiSkin(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        auto& resources = engine.Service<engine::Resources>();
        RegisterGeneratedArt(resources);
        // These are the 15 skin parts without kScreen, which BM_ScreenLandscape times alone.
        for (const char* path :
             {skin::kPanel, skin::kInset, skin::kTile, skin::kButtonBlue, skin::kButtonPlay,
              skin::kButtonQuiet, skin::kButtonPlain, skin::kSlot, skin::kTrack, skin::kFill, skin::kFillBar,
              skin::kKnob, skin::kCheckBox, skin::kCheckMark, skin::kBanner})
            benchmark::DoNotOptimize(resources.LoadSprite(path));
    }
}
BENCHMARK(BM_UiSkin)->Unit(benchmark::kMillisecond);

// One picture in a fresh engine, so its time can be set against that of the 15 parts in BM_UiSkin.
void BM_ScreenLandscape(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        auto& resources = engine.Service<engine::Resources>();
        RegisterGeneratedArt(resources);
        benchmark::DoNotOptimize(resources.LoadSprite(skin::kScreen));
    }
}
BENCHMARK(BM_ScreenLandscape)->Unit(benchmark::kMillisecond);

// The benchmark's argument picks the track: 3 loads "BGM/3". Each argument gets its own result
// row.
void BM_MusicTrack(benchmark::State& state) {
    const std::string path = "BGM/" + std::to_string(state.range(0));
    for (auto _ : state) {
        engine::Engine engine;
        auto& resources = engine.Service<engine::Resources>();
        RegisterGeneratedArt(resources);
        benchmark::DoNotOptimize(resources.LoadClip(path));
    }
}
// DenseRange includes both ends, so this makes five runs, BGM/0 to BGM/4.
BENCHMARK(BM_MusicTrack)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_AllSoundEffects(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        auto& resources = engine.Service<engine::Resources>();
        RegisterGeneratedArt(resources);
        // Starts at 1, so the enumerator with value 0 is not loaded, and END is the bound that is
        // left out. Each value between is cast and named, so the enumerators must stay without
        // gaps.
        for (int v = 1; v < static_cast<int>(SOUNDNAME::END); ++v)
            benchmark::DoNotOptimize(
                resources.LoadClip("SOUND/" + std::string(SoundName(static_cast<SOUNDNAME>(v)))));
    }
}
BENCHMARK(BM_AllSoundEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
