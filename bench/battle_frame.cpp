// The battle scene drawn by the window backend at 1280x720, a solo match playing
// itself: frame time with every effect on (shadows, bloom and grading, full
// resolution) and with every effect off (half resolution), as the median and 99th
// percentile of the wall time and of the CPU time per frame; resident memory; and
// the time from the start of the program to its first drawn frame. Vertical sync is
// off so frames are not held back. Without DISPLAY it starts its own Xvfb.
//   bench_battle_frame [frames=900] [seed=26]
// Run it on a release build; Mesa's software renderer is chosen unless
// LIBGL_ALWAYS_SOFTWARE is already set.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CpuTime.h"
#include "common/VirtualDisplay.h"
#include "engine/core/engine.h"
#include "engine/platform/gl/Renderer.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/Preferences.h"
#include "scenes/BattleScene.h"

namespace {

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Resident memory in MB: now ("VmRSS") or the peak ("VmHWM").
double ResidentMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    return 0.0;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

struct Mode {
    const char* name;
    bool shadows;
    bool post_processing;
    bool full_resolution;
};

struct Figures {
    double first_frame_s = 0.0;
    std::vector<double> wall_ms, main_cpu_ms, process_cpu_ms;
    std::vector<double> meshes;     // drawn per frame
    std::vector<double> triangles;  // of those meshes
};

Figures Measure(const Mode& mode, int frames, uint64_t seed, double program_start) {
    const auto profile =
        std::filesystem::temp_directory_path() / ("nf-bench-frame-" + std::to_string(::getpid()) + mode.name);
    Figures f;
    {
        engine::SdlPlatformSettings settings;
        settings.audio = false;
        std::string error;
        auto platform = engine::SdlPlatform::Open(settings, error);
        engine::SdlPlatform* window = platform.get();
        if (!platform) {
            std::fprintf(stderr, "bench_battle_frame: %s\n", error.c_str());
            std::exit(1);
        }
        engine::EngineConfig config;
        config.seed = seed;
        config.profile_dir = profile.string();
        engine::Engine e(config, std::move(platform));
        e.Service<engine::Preferences>().secure().SetInt("IsSolo", 0);
        BattleSceneOptions options;
        options.autoplay = true;
        e.scenes().Register(std::string(kBattleSceneName),
                            [options](engine::Scene& s) { BuildBattleScene(s, options); });
        e.scenes().LoadImmediately(kBattleSceneName);
        e.RunFrame();
        f.first_frame_s = WallSeconds() - program_start;

        // The scene applies the stored settings as it starts; the mode's switches come after.
        engine::Screen& screen = e.screen();
        screen.vsync_count = 0;
        screen.shadows = mode.shadows;
        screen.post_processing = mode.post_processing;
        screen.render_width = mode.full_resolution ? screen.width : screen.width / 2;
        screen.render_height = mode.full_resolution ? screen.height : screen.height / 2;
        for (int i = 0; i < 30; ++i)  // uploads and first glyphs
            e.RunFrame();
        for (int i = 0; i < frames && !e.quitRequested(); ++i) {
            const double wall = WallSeconds();
            const double main_cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            e.RunFrame();
            f.wall_ms.push_back((WallSeconds() - wall) * 1000.0);
            f.main_cpu_ms.push_back((CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main_cpu) * 1000.0);
            f.process_cpu_ms.push_back((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1000.0);
            f.meshes.push_back(window->renderer().stats().meshes);
            f.triangles.push_back(window->renderer().stats().mesh_triangles);
        }
    }
    std::filesystem::remove_all(profile);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 900;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 26;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    testing_support::VirtualDisplay display;
    if (!display.ok()) {
        std::fprintf(stderr, "bench_battle_frame: %s\n", display.error().c_str());
        return 1;
    }
    display.UseInThisProcess();
    const double display_ready = WallSeconds();

    std::printf("battle scene at 1280x720, %d frames per mode, seed %llu\n", frames,
                static_cast<unsigned long long>(seed));
    std::printf("%-12s %21s %21s %21s %7s %9s\n", "", "wall ms/frame", "main-thread CPU ms", "process CPU ms",
                "meshes", "triangles");
    std::printf("%-12s %10s %10s %10s %10s %10s %10s %7s %9s\n", "mode", "median", "p99", "median", "p99",
                "median", "p99", "drawn", "drawn");
    double first_frame = 0.0;
    // Everything on, each effect alone off, everything off (half resolution).
    for (const Mode& mode : {Mode{"effects-on", true, true, true}, Mode{"no-shadows", false, true, true},
                             Mode{"no-post", true, false, true}, Mode{"half-res", true, true, false},
                             Mode{"effects-off", false, false, false}}) {
        // Start-up counts from when the display is there (a player's display already is).
        const Figures f = Measure(mode, frames, seed, display_ready);
        if (first_frame == 0.0) first_frame = f.first_frame_s;
        std::printf("%-12s %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %7.0f %9.0f\n", mode.name,
                    Percentile(f.wall_ms, 0.5), Percentile(f.wall_ms, 0.99), Percentile(f.main_cpu_ms, 0.5),
                    Percentile(f.main_cpu_ms, 0.99), Percentile(f.process_cpu_ms, 0.5),
                    Percentile(f.process_cpu_ms, 0.99), Percentile(f.meshes, 0.5),
                    Percentile(f.triangles, 0.5));
    }
    std::printf("start-up to the first drawn frame: %.0f ms\n", first_frame * 1000.0);
    std::printf("resident memory: %.0f MB now, %.0f MB at the peak\n", ResidentMb("VmRSS"),
                ResidentMb("VmHWM"));
    return 0;
}
