#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/korvid/StreamFraming.h"

namespace server {

// The server's side of a WebSocket's frames (RFC 6455) around the packet stream. Each packet leaves
// as one binary message of one frame. What arrives is read as one stream: the payloads of the binary
// messages, in order, whatever their fragmentation and however they cut the packets. Frames from the
// client must be masked; text frames, reserved bits and unknown opcodes break the framing. A ping is
// answered with a pong, a close with a close, and a frame longer than kMaxFramePayload is refused.
class WebSocketFraming final : public Korvid::StreamFraming {
  public:
    static constexpr std::uint64_t kMaxFramePayload = std::uint64_t{64} * 1024;

    // Closing codes (RFC 6455, 7.4.1).
    static constexpr std::uint16_t kNormal = 1000;
    static constexpr std::uint16_t kGoingAway = 1001;
    static constexpr std::uint16_t kProtocolError = 1002;
    static constexpr std::uint16_t kUnsupportedData = 1003;
    static constexpr std::uint16_t kTooBig = 1009;

    Unwrapped Unwrap(std::span<const std::uint8_t> received, const StreamSink& stream,
                     std::vector<std::uint8_t>& reply) override;
    std::size_t Prefix(std::size_t size, std::span<std::uint8_t, kMaxPrefix> prefix) const override;
    std::vector<std::uint8_t> Farewell() const override;
    const std::string& fault() const override { return fault_; }

    // A server's (unmasked) close frame with that code.
    static std::vector<std::uint8_t> CloseFrame(std::uint16_t code);

  private:
    enum class Opcode : std::uint8_t {
        continuation = 0,
        text = 1,
        binary = 2,
        close = 8,
        ping = 9,
        pong = 10
    };

    // Checks the first two bytes of a header and says how long the whole header is; 0 when broken.
    std::size_t CheckHeaderStart(std::vector<std::uint8_t>& reply);
    // The header is complete: takes its length and mask. False when broken.
    bool TakeHeader(std::vector<std::uint8_t>& reply);
    // The frame's payload is all there (control frames) or all passed on (data frames).
    Unwrapped EndFrame(std::vector<std::uint8_t>& reply);
    Unwrapped Break(std::uint16_t code, std::string why, std::vector<std::uint8_t>& reply);
    // Break for CheckHeaderStart: no header length.
    std::size_t BrokenHeader(std::uint16_t code, std::string why, std::vector<std::uint8_t>& reply);

    std::array<std::uint8_t, 14> header_{};
    std::size_t header_have_ = 0;
    std::size_t header_need_ = 2;
    bool in_payload_ = false;
    Opcode opcode_ = Opcode::binary;
    bool final_ = true;
    std::uint64_t remaining_ = 0;
    std::array<std::uint8_t, 4> mask_{};
    std::size_t mask_at_ = 0;
    // A binary message of several frames is under way.
    bool in_message_ = false;
    std::vector<std::uint8_t> control_;
    bool done_ = false;
    std::string fault_;
};

}  // namespace server
