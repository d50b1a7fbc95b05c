#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/HistoryPlayback.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

class OnlineScreens;

// Watches another pair's running match from the matchmaking lobby: asks the match server for it,
// gathers the history the answer brings, rebuilds the battle from it as the first player's device saw
// it (taking no input for either team and sending nothing) as fast as the CPU allows, then plays each
// step the server sends on,
// and once the match is over goes back to the lobby. No result is kept and no rank moves. Lives beside
// the battle scene's CRankTitle.
class MatchWatch : public engine::Component {
  public:
    // Game seconds the ended match stays on screen before the lobby.
    static constexpr float kEndSeconds = 3.0f;
    // A history larger than this is not a match's (200,000 steps of the largest kind).
    static constexpr size_t kMaxHistoryBytes = 4u << 20;

    enum class Phase { Idle, Asked, Receiving, Watching, Ended };

    std::shared_ptr<OnlineScreens> screens;
    // The way back to the lobby scene (false: none here, the scene is loaded at once).
    std::function<bool(const std::string&)> changeScene;

    void Update() override;
    void OnDestroy() override;

    // Asks for the match the lobby's list gave this watch id (once: a second ask while one is under
    // way is dropped).
    void Ask(int32_t watch_id);
    void OnResult(uint8_t outcome);
    // A piece of the history; false when this is not waiting for one.
    bool OnHistoryPart(const std::vector<uint8_t>& bytes, bool last);
    // The server has sent the last step (`how`: protocol_ext::WatchEnd).
    void OnEnd(uint8_t how);
    // The match server's connection dropped. True when this device was watching: it goes back to the
    // lobby, as after a match the server stopped, and tries no reconnection (a watcher has no seat).
    bool OnConnectionLost();

    Phase phase() const { return phase_; }
    // Watching or done watching: this device takes no part in the match.
    bool watching() const { return phase_ == Phase::Watching || phase_ == Phase::Ended; }

  private:
    void Begin();
    // Plays the history into the battle fast-forwarded (the fixed step, unpaced and undrawn), between
    // two frames.
    void CatchUp();
    void Stop(const char* why);
    // The match ends here without a result; the player is told why on the way back to the lobby.
    void Cut(const char* why);

    Phase phase_ = Phase::Idle;
    std::string bytes_;
    std::optional<HistoryPlayback> playback_;
    engine::Engine::HookId catch_up_hook_ = 0;
    float ended_for_ = 0.0f;
    bool left_ = false;
};
