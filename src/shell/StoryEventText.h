#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

// The story introduction: each tap shows the next line; after the last the lobby loads.
class StoryEventText : public engine::Component {
  public:
    engine::Ref<engine::Text> MsgText;
    int msgIndex = -1;

    void OnClick();
};
