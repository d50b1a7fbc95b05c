#pragma once

#include "engine/core/component.h"

// In a headless run that goes straight to battles: when the match ends it reports the
// result to the run's MatchSession, then starts the next battle or ends the program
// once enough matches are played.
class HeadlessMatchRunner : public engine::Component {
  public:
    // Frames the result window stays before the next match.
    static constexpr int kResultFrames = 3;

    void Update() override;

  private:
    bool reported_ = false;
    int frames_after_ = 0;
};
