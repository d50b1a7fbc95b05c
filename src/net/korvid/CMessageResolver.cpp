/*
 * Assembles messages in one fixed buffer by alternating two goals: first the size field, then the
 * whole message. position_to_read_ is the current goal and current_position_ the progress, and
 * both persist between chunks, so a split message resumes where it stopped. After a completed
 * message clear() resets them for the next one.
 */
#include "net/korvid/CMessageResolver.h"

#include <algorithm>
#include <cstring>

namespace Korvid {

bool CMessageResolver::read_until(std::span<const std::uint8_t> chunk, std::size_t& read_point) {
    const std::int32_t wanted = position_to_read_ - current_position_;
    const std::int32_t count = std::min(remain_bytes_, wanted);
    if (count > 0) {
        std::memcpy(message_buffer_.data() + current_position_, chunk.data() + read_point,
                    static_cast<std::size_t>(count));
        read_point += static_cast<std::size_t>(count);
        current_position_ += count;
        remain_bytes_ -= count;
    }
    return current_position_ >= position_to_read_;
}

bool CMessageResolver::on_receive(std::span<const std::uint8_t> chunk, const CompletionCallback& callback) {
    // A chunk never exceeds the receive buffer; the clamp keeps the counters in range regardless.
    remain_bytes_ = static_cast<std::int32_t>(std::min<std::size_t>(chunk.size(), 1 << 30));
    std::size_t read_point = 0;
    while (remain_bytes_ > 0) {
        // Skipped when a chunk continues a body, so the goal computed from the size field in an
        // earlier chunk still holds.
        if (current_position_ < Defines::HEADERSIZE) {
            position_to_read_ = Defines::HEADERSIZE;
            if (!read_until(chunk, read_point)) return true;
            // Low byte first and signed: the bytes 05 00 give 5, while FF FF give -1, which the
            // range check rejects.
            message_size_ = static_cast<std::int16_t>(message_buffer_[0] | (message_buffer_[1] << 8));
            if (message_size_ < Defines::MIN_MESSAGE_SIZE || message_size_ > Defines::MAX_MESSAGE_SIZE) {
                const std::int32_t bad_size = message_size_;
                // clear() zeroes message_size_, so the rejected value is saved before and put back
                // after.
                clear();
                message_size_ = bad_size;
                remain_bytes_ = 0;
                return false;
            }
            // The size field does not count itself: a size of 5 means reading on until HEADERSIZE
            // + 5 bytes are buffered.
            position_to_read_ = message_size_ + Defines::HEADERSIZE;
        }
        if (read_until(chunk, read_point)) {
            if (callback) {
                callback(MessageBytes(std::span<const std::uint8_t>(
                    message_buffer_.data(), static_cast<std::size_t>(current_position_))));
            }
            clear();
        }
    }
    return true;
}

void CMessageResolver::clear() {
    // Only the first current_position_ bytes were ever written; the rest is still zero.
    std::memset(message_buffer_.data(), 0, static_cast<std::size_t>(current_position_));
    current_position_ = 0;
    position_to_read_ = 0;
    message_size_ = 0;
}

}  // namespace Korvid
