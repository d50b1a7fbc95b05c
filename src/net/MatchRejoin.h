#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/MatchHistory.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

class CRankTitle;
namespace protocol {
struct RejoinResult;
}

// Takes this device's seat of a running online match back once its connection to the match server is
// lost: reconnects with a growing delay for as long as the server keeps a seat, presents the seat token
// the profile holds, receives the match's history and catches the battle up on it fast-forwarded (no
// drawing, no pacing, nothing sent) before play goes on live. A game restarted in the middle of a match
// does the same from a fresh battle (BeginFromProfile). Lives beside the battle scene's CRankTitle.
class MatchRejoin : public engine::Component {
  public:
    // Delay before the first new attempt, doubled after each failed one up to the longest.
    static constexpr float kFirstDelay = 0.5f;
    static constexpr float kLongestDelay = 8.0f;
    // How long the game keeps trying: the match server's default rejoin grace.
    static constexpr float kGiveUpSeconds = 60.0f;
    // An attempt that has not reached the seat by then (no answer, no loss reported) is given up.
    static constexpr float kAttemptSeconds = 10.0f;
    // A history larger than this is not a match's (200,000 steps of the largest kind).
    static constexpr size_t kMaxHistoryBytes = 4u << 20;

    enum class Phase { Idle, Waiting, Connecting, Asked, Receiving, CatchingUp };

    void Awake() override;
    // A rejoin the lobby asked for (PendingRejoin) begins here.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The connection was lost: true when this takes it over (a match running on this device, or a
    // rejoin under way, and a seat token held), false when the match is lost as before.
    bool OnConnectionLost();
    // A battle scene opened to take the held seat back: the request goes out once the connection that
    // is being opened passes its version check. False when the profile holds no seat.
    bool BeginFromProfile();
    // The new connection passed its version check: true when it is this rejoin's and the request went out.
    bool OnVersionAccepted();
    void OnResult(const protocol::RejoinResult& result);
    void OnHistoryPart(const std::vector<uint8_t>& bytes, bool last);

    Phase phase() const { return phase_; }
    int attempts() const { return attempt_; }
    // Seconds before the next attempt (the last delay waited or being waited).
    float delay() const { return delay_; }
    // Frames the last catch-up ran (-1: none yet or it failed).
    int caught_up_frames() const { return caught_up_frames_; }

  private:
    CRankTitle* Title();
    void Attempt();
    void ScheduleNext();
    void GiveUp(bool refused);
    void CatchUp();
    // Once the caught-up turn has begun: its timer shows what the server's turn has left, when the
    // seated answer said so.
    void ShowTurnLeft();

    Phase phase_ = Phase::Idle;
    int attempt_ = 0;
    float delay_ = 0.0f;
    double started_at_ = 0.0;
    double attempt_started_ = 0.0;
    uint8_t seat_ = 0;
    std::string bytes_;
    history::MatchHistory history_;
    engine::Engine::HookId catch_up_hook_ = 0;
    int caught_up_frames_ = -1;
    // The seated answer's time left of the running turn and a whole turn's length (server ms; 0: not
    // given), and when it came.
    int32_t turn_ms_left_ = 0;
    int32_t turn_ms_ = 0;
    std::chrono::steady_clock::time_point seated_at_{};
    bool turn_left_pending_ = false;
    size_t caught_up_steps_ = 0;
    bool seat_cleared_ = false;
    bool lost_while_catching_up_ = false;
};
