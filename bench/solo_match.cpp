// Headless autoplay solo matches end to end (ten heroes each), in one process: the
// CPU time of each match (median and spread; CPU time, so other work on the machine
// does not count) and the peak resident memory.
//   bench_solo_match [matches=40] [seed=7]
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "CpuTime.h"
#include "battle/BattleLaunch.h"
#include "engine/core/engine.h"
#include "engine/prefs/Preferences.h"
#include "scenes/BattleScene.h"
#include "scenes/autoplay/MatchSession.h"

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 7;
    const auto profile = std::filesystem::temp_directory_path() / ("nf-bench-" + std::to_string(::getpid()));

    engine::EngineConfig config;
    config.seed = seed;
    config.profile_dir = profile.string();
    config.skip_draw_only_work = true;  // as the program runs headless
    std::vector<double> seconds;
    {
        engine::Engine e(config);
        e.Service<engine::Preferences>().secure().SetInt("IsSolo", 0);
        auto& session = e.Service<MatchSession>();
        session.matches_wanted = matches;
        double last = CpuSeconds();
        session.report = [&](const std::string&) {
            const double now = CpuSeconds();
            seconds.push_back(now - last);
            last = now;
        };
        BattleSceneOptions options;
        options.autoplay = true;
        options.headless_runner = true;
        e.scenes().Register(std::string(kBattleSceneName),
                            [options](engine::Scene& s) { BuildBattleScene(s, options); });
        e.scenes().LoadImmediately(kBattleSceneName);
        last = CpuSeconds();
        e.Run();
    }
    std::filesystem::remove_all(profile);

    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    for (double s : seconds)
        total += s;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("matches: %zu\n", seconds.size());
    std::printf("match time: median %.1f ms, min %.1f ms, max %.1f ms\n", sorted[sorted.size() / 2] * 1e3,
                sorted.front() * 1e3, sorted.back() * 1e3);
    std::printf("matches per CPU second: %.1f\n", static_cast<double>(seconds.size()) / total);
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
