#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

// The chat lines of the matchmaking lobby, oldest first; only the newest few are kept.
class MultiChattingUI : public engine::Component {
  public:
    engine::Ref<engine::GameObject> ChatParTrans;
    engine::PrefabRef ChattingLinePrefab;  // one chat line (a ChattingLine)
    int MaxChatCount = 5;

    void AddChatting(const std::string& name, const std::string& text, uint8_t rankimage);
    void AllClearChatting();
    // Lines in the container, leaving out those already on their way out.
    int LineCount() const;
};
