#pragma once

#include <cstdint>
#include <span>
#include <utility>

namespace Korvid {

// A read-only holder of one value, set once when the holder is made.
template <typename T>
class Const {
  public:
    explicit Const(T value) : Value(std::move(value)) {}

    const T Value;
};

// A completed message as the connection hands it to its receiver: size field, protocol id and
// payload. The bytes stay valid only during the call that receives them.
using MessageBytes = Const<std::span<const std::uint8_t>>;

}  // namespace Korvid
