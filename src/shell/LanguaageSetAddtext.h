#pragma once

#include <string>

#include "engine/core/component.h"

// Put on a text label: when the label starts, its text becomes message `index`
// followed by `msgText`.
class LanguaageSetAddtext : public engine::Component {
  public:
    int index = 0;
    std::string msgText;

    void Start() override;
};
