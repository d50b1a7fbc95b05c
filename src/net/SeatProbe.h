#pragma once

#include <functional>

#include "engine/core/component.h"

namespace KorvidVantor {
class CKorvidVantorService;
}

// Asks the match server, on a short connection of its own, whether the running match whose seat token
// the profile holds still keeps that seat for this player (a game restarted mid-match). The lobby offers
// to rejoin when it does; a token the server no longer knows is forgotten. Nothing is asked without a
// token, or when the token came from another match server than the one set now.
class SeatProbe : public engine::Component {
  public:
    enum class Answer { None, Waiting, NotWaiting };

    // Called once the server said the seat waits.
    std::function<void()> on_waiting;

    void Start() override;
    void OnDestroy() override;

    // Whether a question went out (a token for the current match server was held).
    bool asked() const { return asked_; }
    Answer answer() const { return answer_; }

  private:
    void OnConnected();
    void OnAnswer(bool waiting);
    void Close();

    engine::Ref<KorvidVantor::CKorvidVantorService> link_;
    bool asked_ = false;
    Answer answer_ = Answer::None;
};

// Set by the lobby when the player chooses to rejoin: the next battle scene takes the held seat back
// instead of searching for a match. An engine service, read once by the battle scene.
struct PendingRejoin {
    bool requested = false;
};
