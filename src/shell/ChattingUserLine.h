#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One player in the matchmaking lobby's user list; tapping it invites that player once.
class ChattingUserLine : public engine::Component {
  public:
    engine::Ref<engine::Text> userId;
    engine::Ref<engine::Image> userIcon;
    int32_t m_userSN = 0;
    bool SendCheck = false;

    void AddUser(const std::string& name, uint8_t rankimage, int32_t serial);
    void OnClickFriend();
};
