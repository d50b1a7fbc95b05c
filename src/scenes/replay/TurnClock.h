#pragma once

class MainBattleManager;

// Frame time a battle scene has run, and how far into the acting hero's turn it is. The match's saver
// and the replay's player keep one alike, so that the times one notes and the other waits for agree to
// the last bit: the same sums of the same frame times.
class TurnClock {
  public:
    // Once per frame: the frame's time.
    void Advance(float frame_seconds) { played_ += frame_seconds; }
    // Once per frame: notes a turn that began since the last look. The saver looks after the battle's
    // update and after Advance; the replay looks before both, in the next frame: either way the turn's
    // start is the time played up to the end of the frame it began in.
    void Observe(const MainBattleManager* battle);

    double played() const { return played_; }
    double into_turn() const { return played_ - turn_started_at_; }

  private:
    double played_ = 0;
    double turn_started_at_ = 0;
    int turn_ = -1;
    const void* hero_ = nullptr;
};
