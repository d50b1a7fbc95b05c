#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One entry of the ranking window: "ranking.name points" and the rank emblem.
class Rankingbtn : public engine::Component {
  public:
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Image> RankImage;

    void OnSetting(const std::string& text, int rankimage);
    // Marks the player's own entry: its background turns yellow.
    void ColorChange();
};
