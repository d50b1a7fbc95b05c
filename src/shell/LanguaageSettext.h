#pragma once

#include "engine/core/component.h"

// Put on a text label: when the label starts, its text becomes message `index`.
class LanguaageSettext : public engine::Component {
  public:
    int index = 0;

    // Start rather than Awake, so the scene's LanguageMgr is current by then.
    void Start() override;
};
