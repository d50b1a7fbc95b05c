// Rebuilding an online battle from its history, as a rejoining or watching device does: a 30-round
// match between two full rosters, refereed by the match server's own code, then handed to a fresh
// battle scene at once and carried out at the headless step as fast as the frames run. Prints the CPU
// time per rebuild (median and spread) next to the game time the same frames show a player (the peer:
// what watching the match live takes), both measured in this run.
//   bench_history_rebuild [rebuilds=20] [seed=7] [rounds=30]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "CpuTime.h"
#include "battle/HistoryPlayback.h"
#include "battle/MainBattleManager.h"
#include "engine/core/engine.h"
#include "engine/prefs/Preferences.h"
#include "scenes/BattleScene.h"
#include "support/RecordedMatch.h"

int main(int argc, char** argv) {
    const int rebuilds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 7;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30;
    using H = HEROTYPE;
    const server::Roster first = {{H::HUMAN_WARRIOR, 0},
                                  {H::HUMAN_CLERIC, 4},
                                  {H::ORC_SHAMAN, 3},
                                  {H::DWARF_ENGINEER, 7},
                                  {H::UNDEAD_ARCHER, 8}};
    const server::Roster second = {{H::ORC_WARRIOR, 1},
                                   {H::UNDEAD_NECRO, 5},
                                   {H::HUMAN_WIZARD, 6},
                                   {H::DWARF_ARCHER, 2},
                                   {H::ORC_ASSASSIN, 0}};
    history::MatchHistory h;
    // Long enough that the match is still running after the rounds asked for.
    for (uint64_t s = seed;; ++s) {
        h = history_support::RecordMatch(first, second, s, rounds);
        const auto moves = std::count_if(h.steps.begin(), h.steps.end(), [](const history::Step& step) {
            return step.kind == history::StepKind::Move;
        });
        if (moves >= rounds) break;
    }
    const auto profile = std::filesystem::temp_directory_path() / ("nf-bench-" + std::to_string(::getpid()));
    std::vector<double> cpu;
    int frames = 0;
    int round_count = 0;
    for (int i = 0; i < rebuilds; ++i) {
        engine::EngineConfig config;
        config.seed = seed;
        config.profile_dir = profile.string();
        engine::Engine e(config);
        e.Service<engine::Preferences>().secure().SetInt("IsSolo", 1);
        BattleSceneOptions options;
        options.playback = true;
        e.scenes().Register(std::string(kBattleSceneName),
                            [options](engine::Scene& s) { BuildBattleScene(s, options); });
        e.scenes().LoadImmediately(kBattleSceneName);
        e.RunFrame();
        const double start = CpuSeconds();
        HistoryPlayback playback(h, 0);
        playback.Start(*MainBattleManager::current);
        frames = RebuildBattle(e, playback, h.steps.size());
        cpu.push_back(CpuSeconds() - start);
        round_count = MainBattleManager::current ? MainBattleManager::current->GetTurnCount() : 0;
        if (frames < 0) {
            std::fprintf(stderr, "the rebuild did not settle\n");
            return 1;
        }
    }
    std::filesystem::remove_all(profile);
    std::vector<double> sorted = cpu;
    std::sort(sorted.begin(), sorted.end());
    const double game_seconds = frames / 30.0;
    std::printf("history: %zu steps, %d rounds rebuilt (turn counter %d), %d frames\n", h.steps.size(),
                rounds, round_count, frames);
    std::printf("rebuild CPU time: median %.1f ms, min %.1f ms, max %.1f ms over %d rebuilds\n",
                sorted[sorted.size() / 2] * 1e3, sorted.front() * 1e3, sorted.back() * 1e3, rebuilds);
    std::printf("the same frames shown live: %.1f s of game time (%.0fx faster rebuilt)\n", game_seconds,
                game_seconds / sorted[sorted.size() / 2]);
    return 0;
}
