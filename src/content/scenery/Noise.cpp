/*
 * Turns integers into repeatable numbers from 0 up to 1 by hashing. PropRandom hashes a running
 * state to give a sequence, while ValueNoise hashes grid corners and blends the four round a
 * point.
 */
#include "content/scenery/Noise.h"

#include <cmath>

namespace scenery {

namespace {

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Lattice(int x, int y, uint32_t seed) {
    const uint32_t h =
        Mix(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed);
    // The top 24 bits fit a float exactly, so rounding can never produce 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

float PropRandom::Next() {
    // Mix turns 0 into 0, so without the added constant a zero state would stay zero for good.
    state_ = Mix(state_ + 0x6d2b79f5u);
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(engine::Vec2 p, float scale, uint32_t seed) {
    const engine::Vec2 q = p / scale;
    // Floor, not a plain cast, keeps cells even across zero: -0.3 falls in cell -1 with fraction
    // 0.7.
    const float fx = std::floor(q.x);
    const float fy = std::floor(q.y);
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    float tx = q.x - fx;
    float ty = q.y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Lattice(x, y, seed) + (Lattice(x + 1, y, seed) - Lattice(x, y, seed)) * tx;
    const float b = Lattice(x, y + 1, seed) + (Lattice(x + 1, y + 1, seed) - Lattice(x, y + 1, seed)) * tx;
    return a + (b - a) * ty;
}

}  // namespace scenery
