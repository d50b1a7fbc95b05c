#pragma once

#include <functional>
#include <string>

#include "content/texts/ShellCaptions.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class CRankTitle;

// Tells the player what a screen that lives on a server is waiting for, in the
// device's language: `waiting` while the answer is due, `failed` (with the server's
// address and a retry control) once the connection has not come up within
// `patience` seconds or was lost. The connector reports no failure of its own, so
// the wait is what decides. Hidden once `answered` says the screen has its data.
// The connection is the scene's CRankTitle unless one is given.
class ServerWaitNotice : public engine::Component {
  public:
    engine::Ref<CRankTitle> connection;
    engine::Ref<engine::Text> Status;
    engine::Ref<engine::GameObject> RetryBtn;
    ShellCaption waiting = ShellCaption::ServerConnecting;
    ShellCaption failed = ShellCaption::ServerUnreachable;
    float patience = 5.0f;
    bool lobby_server = false;       // whose address is named while the scene has no connection
    std::function<bool()> answered;  // empty: never
    // With an answer: whether it holds nothing to show, said with `nothing`.
    std::function<bool()> answered_empty;
    ShellCaption nothing = ShellCaption::RankingsEmpty;
    std::function<void()> on_retry;   // after the new connection was started
    std::function<void()> on_failed;  // once the failure is shown

    void OnEnable() override;
    void Update() override;
    // A fresh connection, and the wait starts over.
    void Retry();
    // The connection went down after it was up; a retry is offered only when it can help.
    void ConnectionLost(bool offer_retry = true);
    bool Failed() const { return failed_; }

  private:
    CRankTitle* Connection() const;
    std::string Address() const;
    void ShowWaiting();
    void ShowFailed(bool offer_retry = true);

    float waited_ = 0.0f;
    bool failed_ = false;
};
