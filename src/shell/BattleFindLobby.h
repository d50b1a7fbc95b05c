#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine
class MultiChattingUI;
class MultiLobbyUserUI;

// The matchmaking lobby window of the battle scene: chat, the list of players waiting,
// and the search for an opponent with its time limits.
class BattleFindLobby : public engine::Component {
  public:
    BattleFindLobby();

    static inline engine::Ref<BattleFindLobby> current;

    engine::Ref<MultiChattingUI> Chatting;
    engine::Ref<MultiLobbyUserUI> UserList;
    engine::Ref<engine::InputField> fieldText;
    bool SendingCheck = false;
    engine::Ref<engine::Text> FindTimeText;
    engine::Ref<engine::GameObject> FindObj;

    void Awake() override;
    void SendChatting(const std::string& text);
    void SendClear();
    void AddChatting(const std::string& name, const std::string& text, uint8_t rankimage);
    void UserListAllClear();
    void AddUser(const std::string& name, uint8_t rankimage, int32_t serial);
    void FindStart(bool friend_search);
    // Stops both searches (a match was found).
    void StopSearch();

  private:
    engine::Routine FindLoop();
    engine::Routine FindLoopFailed();
    void ShowFindTime(int msg, const std::string& value);
};
