#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "net/korvid/Const.h"
#include "net/korvid/Defines.h"

namespace Korvid {

// Cuts one connection's byte stream into messages by their size fields. A message may be split
// anywhere, even inside its size field, and one chunk may hold any number of messages. Used by one
// thread at a time (the connection's only outstanding receive), so it has no lock.
class CMessageResolver {
  public:
    using CompletionCallback = std::function<void(const MessageBytes&)>;

    // Feeds one received chunk; every message it completes goes to `callback`, in order, before this
    // returns. The bytes handed over are valid only during the callback. Returns false when a size field
    // lies outside 2..1022 (the message could not be a packet): the connection must then end; the
    // offending value stays readable in message_size() and nothing after it is consumed.
    bool on_receive(std::span<const std::uint8_t> chunk, const CompletionCallback& callback);

    // Forgets the message being assembled.
    void clear();

    std::span<const std::uint8_t> message_buffer() const { return message_buffer_; }
    std::int32_t current_position() const { return current_position_; }
    std::int32_t position_to_read() const { return position_to_read_; }
    std::int32_t message_size() const { return message_size_; }

  private:
    // Moves bytes of the chunk into message_buffer_ up to position_to_read_; true when they are all
    // there.
    bool read_until(std::span<const std::uint8_t> chunk, std::size_t& read_point);

    std::array<std::uint8_t, Defines::PACKET_BUFFER_SIZE> message_buffer_{};
    std::int32_t current_position_ = 0;
    std::int32_t position_to_read_ = 0;
    std::int32_t message_size_ = 0;
    std::int32_t remain_bytes_ = 0;
};

}  // namespace Korvid
