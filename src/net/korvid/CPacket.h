#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "net/korvid/Defines.h"

namespace Korvid {

class IPeer;

// One message: a fixed 1024-byte buffer written field by field while building and read field by field
// when received. On the wire: int16 size (bytes after the size field), int16 protocol id, then the
// payload; integers little-endian, strings as an int16 byte count and that many UTF-8 bytes.
//
// Every push and pop is bounds-checked. A push that does not fit is refused and marks the packet
// overflowed (every later push is refused too, so no field is ever written after a missing one); the
// client service and the connection refuse to send such a packet and log it. A pop that would pass the
// end of the message (the bytes its size field announces, at most the buffer) or a string count that is
// negative or runs past the message marks the packet failed: that pop and every later one return 0 or
// an empty text. Pops log nothing: a dispatcher reads every field of a message first (pop_fields), and
// when !ok() applies nothing and writes one line to its log.
class CPacket {
  public:
    using Buffer = std::array<std::uint8_t, Defines::PACKET_BUFFER_SIZE>;

    // A pooled packet for a new outgoing message: protocol id at offset 2, position 4.
    static std::shared_ptr<CPacket> create(std::int16_t protocol_id);
    // Returns the packet to the pool; its bytes are not cleared.
    static void destroy(std::shared_ptr<CPacket> packet);

    // A new zero-filled packet.
    CPacket();
    // Wraps a received message (size field included) delivered by `owner`'s connection; the first pop
    // returns the protocol id. At most 1024 bytes are kept; reads stop at the announced size.
    CPacket(std::span<const std::uint8_t> bytes, std::weak_ptr<IPeer> owner);

    // Starts a new message: clears the failure marks and writes the protocol id after the size field.
    void set_protocol(std::int16_t protocol_id);

    void push(std::uint8_t data);
    void push(std::int16_t data);
    void push_int16(std::int16_t data) { push(data); }
    void push(std::int32_t data);
    // Writes the text's UTF-8 byte count as int16, then the bytes.
    void push(std::string_view text);
    void push(const std::string& text) { push(std::string_view(text)); }
    void push(const char* text) { push(std::string_view(text)); }

    std::uint8_t pop_byte();
    std::int16_t pop_int16();
    std::int32_t pop_int32();
    std::string pop_string();
    std::int16_t pop_protocol_id() { return pop_int16(); }

    // Pops one field per argument in order, chosen by the argument's type (std::uint8_t, std::int16_t,
    // std::int32_t, std::string); true when every field was there.
    template <typename... Fields>
    bool pop_fields(Fields&... fields) {
        (pop_into(fields), ...);
        return ok();
    }

    // Writes position minus the size field's width at offset 0; position is unchanged.
    void record_size();
    // Gives `target` this packet's protocol id, whole buffer, position and overflow mark.
    void copy_to(CPacket& target) const;
    // Copies `source` (at most the buffer's length) over the start of the buffer and sets position.
    void overwrite(std::span<const std::uint8_t> source, std::int32_t position);

    // True while no push was refused and no pop failed.
    bool ok() const { return !overflowed_ && !read_failed_; }
    bool overflowed() const { return overflowed_; }

    const Buffer& buffer() const { return buffer_; }
    // The bytes written so far (the whole packet once built).
    std::span<const std::uint8_t> written() const;
    std::int32_t position() const { return position_; }
    std::int16_t protocol_id() const { return protocol_id_; }
    const std::weak_ptr<IPeer>& owner() const { return owner_; }

  private:
    bool reserve_write(std::int32_t count);
    bool reserve_read(std::int32_t count);
    void write_le(std::uint32_t value, std::int32_t width);
    std::uint32_t read_le(std::int32_t width);

    void pop_into(std::uint8_t& value) { value = pop_byte(); }
    void pop_into(std::int16_t& value) { value = pop_int16(); }
    void pop_into(std::int32_t& value) { value = pop_int32(); }
    void pop_into(std::string& value) { value = pop_string(); }

    std::weak_ptr<IPeer> owner_;
    Buffer buffer_{};
    std::int32_t position_ = 0;
    std::int16_t protocol_id_ = 0;
    // End of the readable bytes: the announced message for a received packet, else the buffer.
    std::int32_t read_end_ = Defines::PACKET_BUFFER_SIZE;
    bool overflowed_ = false;
    bool read_failed_ = false;
};

}  // namespace Korvid
