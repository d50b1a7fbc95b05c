#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace base {

// A small, portable generator (xoshiro256**, seeded through splitmix64): the same
// seed gives the same draws on every machine, so a seeded match replays exactly.
class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 0x9e3779b97f4a7c15ULL);

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // The whole state, so that a recorded match can continue its draws exactly where they were.
    std::array<uint64_t, 4> State() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void SetState(const std::array<uint64_t, 4>& state) {
        for (std::size_t i = 0; i < state.size(); ++i)
            state_[i] = state[i];
    }

    // Uniform integer in [a, b], both ends included (a > b is read as [b, a]).
    int Int(int a, int b);
    // Uniform float in [a, b], both ends included.
    float Float(float a, float b);

  private:
    uint64_t state_[4]{};
};

// The two streams of a program: gameplay draws decide matches (computer choices,
// shuffles, offers, names); cosmetic draws only change what is drawn, so effects
// and text drift never shift a match.
struct Random {
    RandomStream gameplay;
    RandomStream cosmetic{0x2545f4914f6cdd1dULL};

    void SeedAll(uint64_t seed) {
        gameplay.Seed(seed);
        cosmetic.Seed(seed ^ 0xd1b54a32d192ed03ULL);
    }
};

}  // namespace base
