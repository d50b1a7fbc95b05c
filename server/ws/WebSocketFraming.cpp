/*
 * Unwrap is a state machine fed with chunks that may be cut anywhere. It gathers a header in two
 * steps, first two bytes for CheckHeaderStart, which tells the full length, then the rest for
 * TakeHeader. After that it unmasks the payload, handing data to the sink piece by piece and
 * collecting control payloads in control_ until EndFrame acts on them. The progress lives in
 * members, so a frame may span several calls. Frames for the peer are appended to reply for the
 * caller to send, and once done_ is set further input is ignored.
 */
#include "server/ws/WebSocketFraming.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::uint8_t kFinal = 0x80;
constexpr std::uint8_t kReserved = 0x70;
constexpr std::uint8_t kMasked = 0x80;
constexpr std::size_t kMaxControlPayload = 125;

// The payload must be at most 125 bytes, since its size goes into the single length byte. The
// callers keep to this: a close carries two bytes, and a pong echoes a ping whose length
// CheckHeaderStart has limited.
std::vector<std::uint8_t> ServerFrame(std::uint8_t opcode, std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(kFinal | opcode),
                                    static_cast<std::uint8_t>(payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::vector<std::uint8_t> WebSocketFraming::CloseFrame(std::uint16_t code) {
    // The high byte goes first: 1002 is 0x03ea and is sent as 03 ea.
    const std::array<std::uint8_t, 2> payload{static_cast<std::uint8_t>(code >> 8),
                                              static_cast<std::uint8_t>(code & 0xff)};
    return ServerFrame(static_cast<std::uint8_t>(Opcode::close), payload);
}

// Writes just the header, in the shortest length form, and returns its size. A size of 125 gives
// 82 7d, 300 (0x012c) gives 82 7e 01 2c, and 70000 takes the ten-byte form.
std::size_t WebSocketFraming::Prefix(std::size_t size, std::span<std::uint8_t, kMaxPrefix> prefix) const {
    prefix[0] = kFinal | static_cast<std::uint8_t>(Opcode::binary);
    if (size <= 125) {
        prefix[1] = static_cast<std::uint8_t>(size);
        return 2;
    }
    if (size <= 0xffff) {
        prefix[1] = 126;
        prefix[2] = static_cast<std::uint8_t>(size >> 8);
        prefix[3] = static_cast<std::uint8_t>(size & 0xff);
        return 4;
    }
    prefix[1] = 127;
    // Highest byte first, with shifts from 56 down to 0. The widening to 64 bits matters where
    // size_t has 32, because such shifts would be undefined there.
    for (int i = 0; i < 8; ++i)
        prefix[2 + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(size) >> (8 * (7 - i)));
    return 10;
}

// Empty once done_ is set: Break and the answer to a close have already put a close frame in
// reply, and a stream stopped by its sink gets none either.
std::vector<std::uint8_t> WebSocketFraming::Farewell() const {
    return done_ ? std::vector<std::uint8_t>{} : CloseFrame(kGoingAway);
}

WebSocketFraming::Unwrapped WebSocketFraming::Break(std::uint16_t code, std::string why,
                                                    std::vector<std::uint8_t>& reply) {
    fault_ = "it broke the WebSocket framing: " + std::move(why);
    Append(reply, CloseFrame(code));
    done_ = true;
    return Unwrapped::broken;
}

// Zero can stand for "broken" because a real header, with its mask, has at least 6 bytes.
std::size_t WebSocketFraming::BrokenHeader(std::uint16_t code, std::string why,
                                           std::vector<std::uint8_t>& reply) {
    Break(code, std::move(why), reply);
    return 0;
}

std::size_t WebSocketFraming::CheckHeaderStart(std::vector<std::uint8_t>& reply) {
    const std::uint8_t first = header_[0];
    const std::uint8_t second = header_[1];
    final_ = (first & kFinal) != 0;
    const std::uint8_t opcode = first & 0x0f;
    const std::uint8_t length = second & 0x7f;
    if ((first & kReserved) != 0) return BrokenHeader(kProtocolError, "reserved bits set", reply);
    if ((second & kMasked) == 0) return BrokenHeader(kProtocolError, "an unmasked frame", reply);
    switch (opcode) {
        case static_cast<std::uint8_t>(Opcode::close):
        case static_cast<std::uint8_t>(Opcode::ping):
        case static_cast<std::uint8_t>(Opcode::pong):
            if (!final_) return BrokenHeader(kProtocolError, "a fragmented control frame", reply);
            // This also rules out the length marks 126 and 127, so a control frame has no extended
            // length and control_ stays within 125 bytes.
            if (length > kMaxControlPayload)
                return BrokenHeader(kProtocolError, "a control frame too long", reply);
            break;
        case static_cast<std::uint8_t>(Opcode::binary):
            // Control frames skip this test, as they may arrive between the fragments of a
            // message.
            if (in_message_)
                return BrokenHeader(kProtocolError, "a new message inside a fragmented one", reply);
            break;
        case static_cast<std::uint8_t>(Opcode::continuation):
            if (!in_message_) return BrokenHeader(kProtocolError, "a continuation without a message", reply);
            break;
        case static_cast<std::uint8_t>(Opcode::text):
            return BrokenHeader(kUnsupportedData, "a text frame (the packets travel as binary)", reply);
        default:
            return BrokenHeader(kProtocolError, "an unknown opcode " + std::to_string(opcode), reply);
    }
    opcode_ = static_cast<Opcode>(opcode);
    // Start, extended length and mask add up to 6, 8 or 14 bytes; 14 is exactly the size of
    // header_.
    const std::size_t extended = length == 126 ? 2 : length == 127 ? 8 : 0;
    return 2 + extended + 4;
}

bool WebSocketFraming::TakeHeader(std::vector<std::uint8_t>& reply) {
    const std::uint8_t length = header_[1] & 0x7f;
    std::size_t at = 2;
    if (length < 126) {
        remaining_ = length;
    } else {
        const std::size_t bytes = length == 126 ? 2 : 8;
        // The length arrives highest byte first: 01 2c gives 1 * 256 + 44 = 300.
        remaining_ = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            remaining_ = (remaining_ << 8) | header_[at + i];
        at += bytes;
    }
    // The limit holds per frame, so a fragmented message may be longer in total. It is checked
    // before any payload is taken; 65536 bytes still pass.
    if (remaining_ > kMaxFramePayload) {
        Break(kTooBig,
              "a frame of " + std::to_string(remaining_) + " bytes (at most " +
                  std::to_string(kMaxFramePayload) + ")",
              reply);
        return false;
    }
    std::copy_n(header_.begin() + static_cast<std::ptrdiff_t>(at), 4, mask_.begin());
    // The mask starts again at its first byte with each frame, and control_ must not keep an
    // earlier ping's bytes.
    mask_at_ = 0;
    control_.clear();
    return true;
}

WebSocketFraming::Unwrapped WebSocketFraming::EndFrame(std::vector<std::uint8_t>& reply) {
    // Back to waiting for the two bytes that start a header; Unwrap tells the header's first step
    // by header_need_ being 2.
    in_payload_ = false;
    header_have_ = 0;
    header_need_ = 2;
    switch (opcode_) {
        case Opcode::binary:
        case Opcode::continuation:
            // Set by data frames alone, so a ping between two fragments, which overwrites final_,
            // leaves the message open.
            in_message_ = !final_;
            return Unwrapped::ok;
        case Opcode::ping:
            Append(reply, ServerFrame(static_cast<std::uint8_t>(Opcode::pong), control_));
            return Unwrapped::ok;
        case Opcode::pong:
            return Unwrapped::ok;
        case Opcode::close:
            break;
        case Opcode::text:
            return Unwrapped::ok;
    }
    // A close payload is empty or starts with a two-byte code, so a single byte cannot be valid.
    if (control_.size() == 1) return Break(kProtocolError, "a close frame of one byte", reply);
    // The answer echoes the code (RFC 6455, 5.5.1); a close without one is answered with 1000.
    const std::uint16_t code =
        control_.size() >= 2 ? static_cast<std::uint16_t>((control_[0] << 8) | control_[1]) : kNormal;
    fault_ = control_.size() >= 2 ? "WebSocket close " + std::to_string(code) : "WebSocket close";
    Append(reply, CloseFrame(code));
    done_ = true;
    return Unwrapped::ended;
}

WebSocketFraming::Unwrapped WebSocketFraming::Unwrap(std::span<const std::uint8_t> received,
                                                     const StreamSink& stream,
                                                     std::vector<std::uint8_t>& reply) {
    if (done_) return Unwrapped::ok;
    std::size_t at = 0;
    // The input is const, so unmasking needs its own buffer; the sink therefore gets at most 1024
    // bytes per call.
    std::array<std::uint8_t, 1024> unmasked{};
    // The second condition lets a frame end when no input is left. Without it, an empty ping at
    // the end of a chunk would get its pong only when more bytes arrived.
    while (at < received.size() || (in_payload_ && remaining_ == 0)) {
        if (!in_payload_) {
            const std::size_t take = std::min(header_need_ - header_have_, received.size() - at);
            std::copy_n(received.begin() + static_cast<std::ptrdiff_t>(at), take,
                        header_.begin() + static_cast<std::ptrdiff_t>(header_have_));
            header_have_ += take;
            at += take;
            if (header_have_ < header_need_) return Unwrapped::ok;
            if (header_need_ == 2) {
                // The two bytes stay in header_ and the need grows to 6, 8 or 14, so the next
                // round fetches the rest behind them.
                header_need_ = CheckHeaderStart(reply);
                if (header_need_ == 0) return Unwrapped::broken;
                continue;
            }
            if (!TakeHeader(reply)) return Unwrapped::broken;
            in_payload_ = true;
            continue;
        }
        if (remaining_ == 0) {
            const Unwrapped ended = EndFrame(reply);
            if (ended != Unwrapped::ok) return ended;
            continue;
        }
        // With 3000 payload bytes outstanding and 2500 received, the rounds take 1024, 1024 and
        // 452 bytes, and 500 remain for the next call.
        const std::size_t take = static_cast<std::size_t>(
            std::min<std::uint64_t>({remaining_, received.size() - at, unmasked.size()}));
        for (std::size_t i = 0; i < take; ++i) {
            // mask_at_ outlives the call, so a payload cut after 5 bytes goes on with mask byte 1.
            unmasked[i] = received[at + i] ^ mask_[mask_at_];
            mask_at_ = (mask_at_ + 1) & 3;
        }
        at += take;
        remaining_ -= take;
        const std::span<const std::uint8_t> payload(unmasked.data(), take);
        if (opcode_ == Opcode::binary || opcode_ == Opcode::continuation) {
            // Data is passed on before its frame or message is complete; a sink that returns false
            // ends the stream without a close frame in reply.
            if (!stream(payload)) {
                done_ = true;
                return Unwrapped::stopped;
            }
        } else {
            control_.insert(control_.end(), payload.begin(), payload.end());
        }
    }
    return Unwrapped::ok;
}

}  // namespace server
