#pragma once

#include "engine/core/component.h"

// The battle scene's option window: back to the lobby, or leave the program.
class OptionWindow : public engine::Component {
  public:
    void OnGotoLobby();
    void OnExitClick();
};
