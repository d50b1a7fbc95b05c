/*
 * Produces repeatable random numbers from four 64-bit state words. Seed spreads one value over
 * them, NextU64 advances them, and Int and Float shape its draws into ranges, so the order of
 * calls on a stream decides what each one gets.
 */
#include "base/random.h"

#include <utility>

namespace base {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomStream::RandomStream(uint64_t seed) {
    Seed(seed);
}

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : state_)
        s = SplitMix64(x);
}

// A state of four zeros would yield zeros forever, so SetState must not be given one.
uint64_t RandomStream::NextU64() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomStream::Int(int a, int b) {
    if (a > b) std::swap(a, b);
    // Widened to 64 bits because b - a can overflow int; the full int range gives a span of 2^32.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a)) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw = NextU64();
    while (draw >= limit)
        draw = NextU64();
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(draw % span));
}

float RandomStream::Float(float a, float b) {
    if (a > b) std::swap(a, b);
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const double unit = static_cast<double>(NextU64() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

}  // namespace base
