#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace server {

// A uniform draw from 1 to 2^31 - 1 from the system's secure generator (serial numbers, room codes):
// not guessable from earlier draws.
int32_t RandomPositive31();

// A uniform draw from 0 to bound - 1 from the same generator; 0 when bound is 0.
uint32_t RandomBelow(uint32_t bound);

// 128 bits from the same generator, as 32 lowercase hex digits (seat tokens).
std::string RandomToken();

}  // namespace server
