/*
 * Writes and reads messages in one fixed buffer, with position_ as the cursor for both directions.
 * For sending, create() resets a packet and writes its protocol id, pushes append values,
 * record_size() fills in the header and written() gives the bytes. For receiving, the constructor
 * copies the bytes and the pops read from just behind the header. Failed writes and reads set
 * flags that block further ones of the same kind, so a caller can check once at the end.
 */
#include "net/korvid/CPacket.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "net/korvid/CPacketBufferManager.h"
#include "net/korvid/Utf8.h"

namespace Korvid {

std::shared_ptr<CPacket> CPacket::create(std::int16_t protocol_id) {
    auto packet = CPacketBufferManager::pop();
    packet->set_protocol(protocol_id);
    return packet;
}

void CPacket::destroy(std::shared_ptr<CPacket> packet) {
    CPacketBufferManager::push(std::move(packet));
}

CPacket::CPacket() = default;

CPacket::CPacket(std::span<const std::uint8_t> bytes, std::weak_ptr<IPeer> owner)
    : owner_(std::move(owner)), position_(Defines::HEADERSIZE) {
    const std::size_t kept = std::min<std::size_t>(bytes.size(), buffer_.size());
    std::copy_n(bytes.begin(), kept, buffer_.begin());
    // Too short for a size field: with read_end_ at 0 and the cursor past it, the pops fail and
    // return zero or empty values.
    if (kept < static_cast<std::size_t>(Defines::HEADERSIZE)) {
        read_end_ = 0;
        return;
    }
    const auto size = static_cast<std::int16_t>(buffer_[0] | (buffer_[1] << 8));
    const std::int32_t announced =
        Defines::HEADERSIZE + std::clamp<std::int32_t>(size, 0, Defines::MAX_MESSAGE_SIZE);
    // Reading stops at the smaller of the announced and the received length. If the size field
    // says 10 but only 6 bytes follow it, just those 6 are readable; a negative size leaves none.
    read_end_ = std::min(announced, static_cast<std::int32_t>(kept));
}

// Makes a packet ready for writing, whatever it was used for before. Old bytes stay in the buffer,
// but the cursor restarts behind the header and the id becomes the first value.
void CPacket::set_protocol(std::int16_t protocol_id) {
    protocol_id_ = protocol_id;
    owner_.reset();
    overflowed_ = false;
    read_failed_ = false;
    read_end_ = Defines::PACKET_BUFFER_SIZE;
    position_ = Defines::HEADERSIZE;
    push_int16(protocol_id);
}

bool CPacket::reserve_write(std::int32_t count) {
    // Compares with the space left instead of adding to position_, so a large count cannot
    // overflow. Once a push has failed, smaller ones are refused too; otherwise the message would
    // continue with a value missing in the middle.
    if (overflowed_ || position_ < 0 || count > Defines::PACKET_BUFFER_SIZE - position_) {
        overflowed_ = true;
        return false;
    }
    return true;
}

bool CPacket::reserve_read(std::int32_t count) {
    if (read_failed_ || position_ < 0 || count < 0 || count > read_end_ - position_) {
        read_failed_ = true;
        return false;
    }
    return true;
}

void CPacket::write_le(std::uint32_t value, std::int32_t width) {
    for (std::int32_t i = 0; i < width; ++i) {
        // Low byte first on any machine: 0x0102 with width 2 is stored as 02 01. The caller must
        // have reserved the width, as there is no bounds check here.
        buffer_[position_ + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    position_ += width;
}

std::uint32_t CPacket::read_le(std::int32_t width) {
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(buffer_[position_ + i]) << (8 * i);
    }
    position_ += width;
    return value;
}

void CPacket::push(std::uint8_t data) {
    if (reserve_write(1)) write_le(data, 1);
}

void CPacket::push(std::int16_t data) {
    if (reserve_write(2)) write_le(static_cast<std::uint16_t>(data), 2);
}

void CPacket::push(std::int32_t data) {
    if (reserve_write(4)) write_le(static_cast<std::uint32_t>(data), 4);
}

void CPacket::push(std::string_view text) {
    // The count and the bytes go in together or not at all.
    if (text.size() > static_cast<std::size_t>(Defines::PACKET_BUFFER_SIZE) ||
        !reserve_write(2 + static_cast<std::int32_t>(text.size()))) {
        overflowed_ = true;
        return;
    }
    write_le(static_cast<std::uint16_t>(text.size()), 2);
    std::memcpy(buffer_.data() + position_, text.data(), text.size());
    position_ += static_cast<std::int32_t>(text.size());
}

std::uint8_t CPacket::pop_byte() {
    return reserve_read(1) ? static_cast<std::uint8_t>(read_le(1)) : 0;
}

std::int16_t CPacket::pop_int16() {
    return reserve_read(2) ? static_cast<std::int16_t>(read_le(2)) : 0;
}

std::int32_t CPacket::pop_int32() {
    return reserve_read(4) ? static_cast<std::int32_t>(read_le(4)) : 0;
}

std::string CPacket::pop_string() {
    if (!reserve_read(2)) return {};
    const std::int32_t start = position_;
    const auto count = static_cast<std::int16_t>(read_le(2));
    // The count is signed, so the bytes FF FF read as -1 and are refused. On failure the cursor
    // returns to the count, but the read failure flag stays set and later pops fail as well.
    if (!reserve_read(count)) {
        position_ = start;
        return {};
    }
    const std::string_view bytes(reinterpret_cast<const char*>(buffer_.data() + position_),
                                 static_cast<std::size_t>(count));
    position_ += count;
    return DecodeUtf8(bytes);
}

// Stores the length behind the header, low byte first, without moving the cursor. It belongs after
// the last push, since bytes added later are not counted.
void CPacket::record_size() {
    const auto size = static_cast<std::uint16_t>(position_ - Defines::HEADERSIZE);
    buffer_[0] = static_cast<std::uint8_t>(size);
    buffer_[1] = static_cast<std::uint8_t>(size >> 8);
}

void CPacket::copy_to(CPacket& target) const {
    // Must come first: it resets the target's cursor and flags, and the id it pushes is then
    // replaced by the copied buffer. The overflow flag is copied afterwards so that a truncated
    // packet stays marked. The owner is not carried over.
    target.set_protocol(protocol_id_);
    target.overwrite(buffer_, position_);
    target.overflowed_ = overflowed_;
}

void CPacket::overwrite(std::span<const std::uint8_t> source, std::int32_t position) {
    // memmove: a packet may be overwritten with its own bytes.
    std::memmove(buffer_.data(), source.data(), std::min(source.size(), buffer_.size()));
    position_ = std::clamp<std::int32_t>(position, 0, Defines::PACKET_BUFFER_SIZE);
}

// Covers the header and everything up to the cursor. The span points into this packet, so it is
// valid only while the packet lives and shows later changes to the buffer.
std::span<const std::uint8_t> CPacket::written() const {
    return {buffer_.data(),
            static_cast<std::size_t>(std::clamp<std::int32_t>(position_, 0, Defines::PACKET_BUFFER_SIZE))};
}

}  // namespace Korvid
