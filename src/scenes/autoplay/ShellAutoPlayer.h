#pragma once

#include "engine/core/component.h"
#include "scenes/lobby/LobbyShellRecipe.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine
class SeatProbe;
class MatchWatch;

// Plays the lobby as a person would: types a name when the name window asks for one,
// waits for the lobby server's answer (online), takes the seat of a running match back when
// offered (after a restart), else presses play, and ends the program in
// the lobby once the run's matches are played (after the last result was reported).
class LobbyAutoPlayer : public engine::Component {
  public:
    // How long the lobby waits for the lobby server before playing anyway.
    static constexpr float kServerWaitSeconds = 15.0f;
    static constexpr float kSoloWaitSeconds = 1.0f;

    explicit LobbyAutoPlayer(const LobbyShell& shell);
    void Update() override;

  private:
    engine::Ref<engine::GameObject> name_window_;
    engine::Ref<engine::InputField> name_field_;
    engine::Ref<engine::Button> name_ok_;
    engine::Ref<engine::Button> play_solo_;
    engine::Ref<engine::Button> play_online_;
    engine::Ref<engine::GameObject> update_window_;  // a refused version: read, then OK
    engine::Ref<engine::Button> update_ok_;
    engine::Ref<engine::Button> rejoin_;
    engine::Ref<SeatProbe> probe_;
    float waited_ = 0.0f;
    int name_step_ = 0;
    bool pressed_ = false;
};

// Plays the battle scene's screens as a person would: online it starts the search (or
// invites the chosen player, or watches the chosen player's match, or accepts an invitation), and
// after each match it notes
// the result and presses the result window's way back to the lobby. When the server
// is lost it takes the reconnect control.
class BattleShellAutoPlayer : public engine::Component {
  public:
    static constexpr float kResultSeconds = 1.0f;
    static constexpr float kReconnectSeconds = 2.0f;
    // Between two asks to watch (the first may be refused while the match is just starting).
    static constexpr float kWatchRetrySeconds = 1.0f;

    struct Controls {
        engine::Ref<engine::GameObject> matchmaking;  // shown once the server accepted the client
        engine::Ref<engine::Button> find;
        engine::Ref<engine::GameObject> user_list;  // parent of the lobby's user entries
        engine::Ref<engine::GameObject> invite_window;
        engine::Ref<engine::Button> accept;
        engine::Ref<engine::Button> reconnect;
        engine::Ref<engine::GameObject> result_window;
        engine::Ref<engine::Button> result_continue;
    };

    explicit BattleShellAutoPlayer(Controls controls) : controls_(std::move(controls)) {}
    void Update() override;

  private:
    bool TryInvite();
    bool TryWatch();
    const MatchWatch* Watch() const;

    Controls controls_;
    bool searched_ = false;
    bool accepted_ = false;
    bool reported_ = false;
    bool left_ = false;
    float result_shown_ = 0.0f;
    float reconnect_shown_ = 0.0f;
    float matchmaking_shown_ = 0.0f;
    float watch_wait_ = 0.0f;
};
