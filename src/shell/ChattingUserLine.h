#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One player in the matchmaking lobby's user list; tapping it invites that player once. A player of a
// running match is listed with the match's watch id instead, and tapping it asks to watch the match.
class ChattingUserLine : public engine::Component {
  public:
    engine::Ref<engine::Text> userId;
    engine::Ref<engine::Image> userIcon;
    int32_t m_userSN = 0;
    int32_t m_watchId = 0;
    bool SendCheck = false;

    void AddUser(const std::string& name, uint8_t rankimage, int32_t serial);
    void AddPlaying(const std::string& name, uint8_t rankimage, int32_t watch_id);
    bool playing() const { return m_watchId != 0; }
    void OnClickFriend();
};
