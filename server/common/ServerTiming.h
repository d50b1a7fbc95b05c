#pragma once

#include <chrono>

#include "battle/rules/ActionTiming.h"
#include "battle/rules/BattleTypes.h"
#include "server/common/RateLimits.h"

namespace server {

// Every wait of the servers, divided by the pace (1 in play; higher only for the load benchmark and
// tests, which must not wait 18 s for a turn).
struct ServerTiming {
    double pace = 1.0;
    // How long a player whose connection dropped mid-match keeps the seat; 0 ends the match at once.
    double rejoin_grace_seconds = 0.0;

    static constexpr double kTurnSeconds = 18.0;
    static constexpr double kInvitationSeconds = 10.0;
    static constexpr double kIdleSeconds = 600.0;
    static constexpr double kChatIntervalSeconds = 3.0;

    Clock::duration Scaled(double seconds) const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds / pace));
    }

    Clock::duration Turn() const { return Scaled(kTurnSeconds); }
    Clock::duration Invitation() const { return Scaled(kInvitationSeconds); }
    Clock::duration Idle() const { return Scaled(kIdleSeconds); }
    Clock::duration RejoinGrace() const { return Scaled(rejoin_grace_seconds); }
    Clock::duration ChatInterval() const { return Scaled(kChatIntervalSeconds); }
    // How long the clients take to show an action (without the margin).
    Clock::duration Action(ANIM_TYPE anim, int target_count) const {
        return Scaled(rules::ExpectedActionSeconds(anim, target_count));
    }
    // The clients' start banner, which the first turn's time waits for.
    Clock::duration StartBanner() const { return Scaled(rules::kStartBannerSeconds); }
    Clock::duration Margin() const { return Scaled(rules::kActionSafetyMarginSeconds); }
};

}  // namespace server
