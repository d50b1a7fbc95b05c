#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Korvid {

// A framing that the packet stream of a connection travels inside (a WebSocket's frames): the token
// unwraps what it reads and puts a prefix before each packet it writes. Used on the token's strand only.
class StreamFraming {
  public:
    // The longest prefix a framing puts before one packet.
    static constexpr std::size_t kMaxPrefix = 10;

    enum class Unwrapped {
        ok,       // all taken; more may come
        stopped,  // the stream sink refused its bytes (a bad size field)
        ended,    // the other side closed the framing
        broken,   // the bytes break the framing
    };
    // Takes the packet stream's bytes, in order; false stops the unwrapping.
    using StreamSink = std::function<bool(std::span<const std::uint8_t>)>;

    virtual ~StreamFraming() = default;

    // Takes received bytes: the packet stream they carry goes to `stream`, and what the framing must
    // answer (a pong, a closing frame) is appended to `reply`. After `ended` or `broken` fault() says why.
    virtual Unwrapped Unwrap(std::span<const std::uint8_t> received, const StreamSink& stream,
                             std::vector<std::uint8_t>& reply) = 0;
    // Writes the prefix of a packet of `size` bytes and returns its length.
    virtual std::size_t Prefix(std::size_t size, std::span<std::uint8_t, kMaxPrefix> prefix) const = 0;
    // The last bytes to write when this side ends the connection (a closing frame); may be empty.
    virtual std::vector<std::uint8_t> Farewell() const = 0;
    virtual const std::string& fault() const = 0;
};

}  // namespace Korvid
