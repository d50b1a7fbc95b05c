#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

// The speech bubble of a hero's overhead display: shows a message for 2 seconds. It
// sits on the bubble object itself, which it shows and hides.
class BattleActorTalk : public engine::Component {
  public:
    static constexpr float kShowSeconds = 2.0f;

    engine::Ref<engine::Text> TalkText;

    BattleActorTalk();
    void OnMSGPrint(const std::string& msg);
    void DisableMsg();
};
