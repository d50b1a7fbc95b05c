#pragma once

#include <optional>
#include <string>

#include "content/texts/ShellCaptions.h"

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class BattleFindLobby;

// The battle scene's connecting screen: covers the connection to the match server and
// the matchmaking lobby before an online match; hidden at once in a solo match.
class InGameLoadingImage : public engine::Component {
  public:
    InGameLoadingImage();

    static inline engine::Ref<InGameLoadingImage> current;

    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::GameObject> WindowObj;
    engine::Ref<BattleFindLobby> MultiChatting;
    engine::Ref<engine::GameObject> ReConnent;
    engine::Ref<engine::GameObject> FindBtn;

    void Awake() override;
    // The set-up runs at start, once the scene's profile and texts are there.
    void Start() override;
    void Update() override;
    void ConnectedServer();
    // The status line when the server does not answer, and again when a retry starts.
    void ShowConnectionFailed();
    void ShowConnecting();
    void FindOtherPlayer(int roomcode);
    void DisableWindow(const std::string& id, int rank, int totalcount, int wincount, int skinimage,
                       const std::string& CountryFlag);
    std::string GetRandName();
    // The match server's connection was lost: the screen comes back with message 29
    // and the reconnect control, which leads to the lobby; `reason` replaces the connecting window's
    // line when the loss has a cause to name.
    void ConnectionLost(std::optional<ShellCaption> reason = std::nullopt);

  private:
    void OnDelayconnect();
};
