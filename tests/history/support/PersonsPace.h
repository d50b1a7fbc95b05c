#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "base/random.h"
#include "battle/rules/ReplayFile.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

class HeroActor;

namespace history_support {

// Chooses the player's moves as the computer would, but slowly and unevenly, as a person does: each turn
// a different while after it begins, sometimes buying first. Its draws are its own, so the match's
// gameplay draws stay those of a person playing.
class SlowHand : public engine::Component {
  public:
    void Update() override;

  private:
    base::RandomStream draws_{99};
    const HeroActor* hero_ = nullptr;
    float waited_ = 0;
    float wait_ = 0;
    bool bought_ = false;
};

inline constexpr uint64_t kPaceSeed = 7;
// Frames a match played by PlayAndLeave runs: well into the match, not to its end.
inline constexpr int kPaceFrames = 2400;

// A profile in `profile`, the match's seed, English.
engine::EngineConfig PaceConfig(const std::filesystem::path& profile);
// The battle scene as the game builds it, under its usual name.
void RegisterBattle(engine::Engine& engine);

// Plays a solo match at a person's pace (its frames fed from `feed` when one is given), writing its
// battle log to `log`, and leaves it after kPaceFrames frames; returns the replay kept of it. `more`, when
// given, adds to the battle scene once it is loaded (someone else at the device, say).
std::shared_ptr<replay::Replay> PlayAndLeave(const std::filesystem::path& profile,
                                             const std::filesystem::path& log, engine::FrameFeed feed = {},
                                             const std::function<void(engine::Scene&)>& more = {});

}  // namespace history_support
