#pragma once

#include "engine/core/component.h"

class HeroWorldUI;

// Scales its object, the anchor of a hero's overhead display, so that the display keeps a
// readable size on screen whatever the camera's distance: far away its smallest text stays
// at least 12 pixels high on a 720-line screen (in proportion on others), and close up the
// display stays within a twelfth of the screen's height instead of hiding its hero.
class OverheadScreenSize : public engine::Component {
  public:
    static constexpr bool kOnlyDraws = true;
    static constexpr float kMinTextPixels = 12.0f;  // on a screen of kReferenceLines
    static constexpr float kReferenceLines = 720.0f;
    static constexpr float kMaxScreenShare = 1.0f / 12.0f;

    engine::Ref<HeroWorldUI> display;
    float smallestText = 28.0f;  // canvas units of the display's smallest text
    float shownHeight = 132.0f;  // canvas units of what the display always shows

    void LateUpdate() override;

    // Screen pixels per canvas unit the display is drawn at, given how many it would
    // have without this component and the screen's height in pixels.
    float BandedPixelsPerUnit(float natural, float screen_lines) const;
};
