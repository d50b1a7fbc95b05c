#pragma once

#include "content/texts/ShellCaptions.h"
#include "engine/core/component.h"

// Put on a text label: when the label starts, its text becomes `caption` in the
// device's language (English while no LanguageMgr is current).
class ShellCaptionText : public engine::Component {
  public:
    ShellCaption caption = ShellCaption::Story;

    // Start rather than Awake, so the scene's LanguageMgr is current by then.
    void Start() override;
};
