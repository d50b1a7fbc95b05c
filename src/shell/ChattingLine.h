#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One chat line: the text and the sender's rank emblem.
class ChattingLine : public engine::Component {
  public:
    engine::Ref<engine::Text> msgText;
    engine::Ref<engine::Image> msgImage;

    void OnMsgSetting(const std::string& text, uint8_t rankimage);
    void OnImageSetting();
};
