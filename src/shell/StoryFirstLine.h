#pragma once

#include "engine/core/component.h"

class StoryEventText;

// Opens the story on its first line: when the story screen is shown, the steps before
// the first line (which show nothing) are taken at once, so no tap meets a blank screen.
class StoryFirstLine : public engine::Component {
  public:
    engine::Ref<StoryEventText> story;

    void OnEnable() override;
};
