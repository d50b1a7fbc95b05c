#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/rules/BattleTypes.h"

namespace engine {
class Engine;
}
class HeroActor;

// The battle log: one JSON object per line for every step of a match (docs/battle-log.md).
// An engine service; it writes only once a file has been opened.
class BattleLog {
  public:
    using Json = nlohmann::ordered_json;
    using HeroSnapshot = Json;

    // The engine's log if one was made (nullptr otherwise): components never create it.
    static BattleLog* Find(engine::Engine& engine);

    // Opens (truncates) the file; false and nothing written when it cannot be opened.
    bool Open(const std::string& path);
    bool enabled() const { return static_cast<bool>(out_); }
    void Close();

    static HeroSnapshot Snapshot(const HeroActor& hero);

    void Start(const std::string& mode, uint64_t seed, const std::vector<HeroActor*>& heroes);
    void Turn(int round, const HeroActor& hero, int gold, const std::vector<HeroActor*>& heroes);
    void Tick(const HeroActor& hero, HEROBUFF buff, float amount);
    void Buy(const HeroActor& hero, uint8_t item, bool ok, int gold);
    void Choose(const HeroActor& hero, int slot, TeamIndex board, int floor,
                const std::vector<FLOORTYPE>& map, const std::vector<HeroActor*>& targets);
    void Hit(int slot, const HeroSnapshot& attacker, const HeroSnapshot& target, float amount,
             float hp_after);
    void Death(const HeroActor& hero);
    void Timeout(const HeroActor& hero);
    void End(bool win, int round);

  private:
    void Write(const Json& line);
    std::unique_ptr<std::ofstream> out_;
};
