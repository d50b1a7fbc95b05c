#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/korvid/CPacket.h"

// The machinery that walks a message's field table: one generic writer and one checked reader, so a
// message's layout is written once (in Messages.h) and both sides of the wire use it.
namespace protocol {

// Which way a layout travels. A few ids carry one layout to the server and another back.
enum class Direction { ToServer, ToGame, Both };

// Inclusive bounds the reader checks: an integer's value, a text's byte count, a list's entry count.
struct Limits {
    int64_t min = 0;
    int64_t max = 0;
};

// A field whose type has a table of its own (a part of the message) is laid out by that table.
template <typename Value>
constexpr bool HasFields = requires {
    Value::Fields();
};

template <typename Value>
constexpr Limits LimitsOf() {
    if constexpr (HasFields<Value>)
        return {};
    else if constexpr (std::is_same_v<Value, std::string>)
        return {0, std::numeric_limits<int16_t>::max()};
    else
        return {std::numeric_limits<Value>::min(), std::numeric_limits<Value>::max()};
}

// One byte, int16, int32 or text field.
template <typename Message, typename Value>
struct Field {
    Value Message::*member;
    Limits limits;
};

// A count of type Count, then that many entries, each laid out by Entry::Fields().
template <typename Message, typename Entry, typename Count>
struct ListField {
    std::vector<Entry> Message::*member;
    Limits limits;
};

// A flag byte; when it is 1, a part laid out by Part::Fields() follows. Any other flag means no part.
template <typename Message, typename Part>
struct FlaggedField {
    std::optional<Part> Message::*member;
};

// A field a later version of an extension appended: on the wire only when the message's version (its
// first field, already read) is at least `since`. An older message reads with the field at its default,
// and an older reader leaves it unread (such a message may grow).
template <typename Message, typename Value>
struct LaterField {
    Value Message::*member;
    int16_t since;
    Limits limits;
};

template <typename Message, typename Value>
constexpr Field<Message, Value> Member(Value Message::*member, Limits limits = LimitsOf<Value>()) {
    return {member, limits};
}

template <typename Count, typename Message, typename Entry>
constexpr ListField<Message, Entry, Count> List(std::vector<Entry> Message::*member,
                                                Limits limits = {0, LimitsOf<Count>().max}) {
    return {member, limits};
}

template <typename Message, typename Part>
constexpr FlaggedField<Message, Part> Flagged(std::optional<Part> Message::*member) {
    return {member};
}

template <typename Message, typename Value>
constexpr LaterField<Message, Value> Since(int16_t version, Value Message::*member,
                                           Limits limits = LimitsOf<Value>()) {
    return {member, version, limits};
}

// Bytes of a received message not read yet (its size field says where it ends).
int32_t UnreadBytes(const Korvid::CPacket& packet);

// A message type says whether a later version may append fields (the extensions do): its reader then
// leaves bytes after the known fields unread instead of refusing the message.
template <typename Message>
constexpr bool MayGrow() {
    if constexpr (requires { Message::kMayGrow; })
        return Message::kMayGrow;
    else
        return false;
}

namespace detail {

template <typename Message>
void WriteAll(Korvid::CPacket& packet, const Message& message);
template <typename Message>
bool ReadAll(Korvid::CPacket& packet, Message& message);

template <typename Message, typename Value>
void Write(Korvid::CPacket& packet, const Message& message, const Field<Message, Value>& field) {
    if constexpr (HasFields<Value>)
        WriteAll(packet, message.*field.member);
    else
        packet.push(message.*field.member);
}

template <typename Message, typename Entry, typename Count>
void Write(Korvid::CPacket& packet, const Message& message, const ListField<Message, Entry, Count>& field) {
    const auto& entries = message.*field.member;
    packet.push(static_cast<Count>(entries.size()));
    for (const Entry& entry : entries)
        WriteAll(packet, entry);
}

template <typename Message, typename Part>
void Write(Korvid::CPacket& packet, const Message& message, const FlaggedField<Message, Part>& field) {
    const auto& part = message.*field.member;
    packet.push(static_cast<uint8_t>(part ? 1 : 0));
    if (part) WriteAll(packet, *part);
}

template <typename Message, typename Value>
void Write(Korvid::CPacket& packet, const Message& message, const LaterField<Message, Value>& field) {
    if (message.version >= field.since)
        Write(packet, message, Field<Message, Value>{field.member, field.limits});
}

inline bool Within(const Limits& limits, int64_t value) {
    return value >= limits.min && value <= limits.max;
}

template <typename Message, typename Value>
bool Read(Korvid::CPacket& packet, Message& message, const Field<Message, Value>& field) {
    Value value{};
    if constexpr (HasFields<Value>) {
        if (!ReadAll(packet, value)) return false;
    } else if (!packet.pop_fields(value)) {
        return false;
    }
    if constexpr (HasFields<Value>) {
        // Checked by its own table.
    } else if constexpr (std::is_same_v<Value, std::string>) {
        if (!Within(field.limits, static_cast<int64_t>(value.size()))) return false;
    } else {
        if (!Within(field.limits, value)) return false;
    }
    message.*field.member = std::move(value);
    return true;
}

template <typename Message, typename Entry, typename Count>
bool Read(Korvid::CPacket& packet, Message& message, const ListField<Message, Entry, Count>& field) {
    Count count{};
    if (!packet.pop_fields(count) || !Within(field.limits, count)) return false;
    auto& entries = message.*field.member;
    entries.clear();
    for (Count i = 0; i < count; ++i) {
        Entry entry{};
        // A count larger than the message can hold ends here, at the first missing field.
        if (!ReadAll(packet, entry)) return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

template <typename Message, typename Part>
bool Read(Korvid::CPacket& packet, Message& message, const FlaggedField<Message, Part>& field) {
    uint8_t flag = 0;
    if (!packet.pop_fields(flag)) return false;
    auto& part = message.*field.member;
    part.reset();
    if (flag != 1) return true;
    Part read{};
    if (!ReadAll(packet, read)) return false;
    part = std::move(read);
    return true;
}

template <typename Message, typename Value>
bool Read(Korvid::CPacket& packet, Message& message, const LaterField<Message, Value>& field) {
    if (message.version < field.since) return true;
    return Read(packet, message, Field<Message, Value>{field.member, field.limits});
}

template <typename Message>
void WriteAll(Korvid::CPacket& packet, const Message& message) {
    std::apply([&](const auto&... field) { (Write(packet, message, field), ...); }, Message::Fields());
}

template <typename Message>
bool ReadAll(Korvid::CPacket& packet, Message& message) {
    return std::apply([&](const auto&... field) { return (Read(packet, message, field) && ...); },
                      Message::Fields());
}

}  // namespace detail

// Appends the message's fields to `packet` in table order.
template <typename Message>
void Write(Korvid::CPacket& packet, const Message& message) {
    detail::WriteAll(packet, message);
}

// A pooled packet holding the whole message, ready to send.
template <typename Message>
std::shared_ptr<Korvid::CPacket> Build(const Message& message) {
    auto packet = Korvid::CPacket::create(Message::kId);
    Write(*packet, message);
    return packet;
}

// Reads the message whose protocol id was already popped. No value when a field is missing, a value,
// text or count is outside its limits, or bytes follow the last field (unless the message may grow).
template <typename Message>
std::optional<Message> Read(Korvid::CPacket& packet) {
    Message message{};
    if (!detail::ReadAll(packet, message) || !packet.ok()) return std::nullopt;
    if (!MayGrow<Message>() && UnreadBytes(packet) != 0) return std::nullopt;
    return message;
}

// The message as it travels: size field, id, fields.
template <typename Message>
std::vector<uint8_t> Encode(const Message& message) {
    Korvid::CPacket packet;
    packet.set_protocol(Message::kId);
    Write(packet, message);
    packet.record_size();
    const auto bytes = packet.written();
    return {bytes.begin(), bytes.end()};
}

// Reads one whole message from its bytes (size field first): no value when the id is another one or
// the message is damaged as Read() says.
template <typename Message>
std::optional<Message> Decode(std::span<const uint8_t> bytes) {
    Korvid::CPacket packet(bytes, {});
    if (packet.pop_protocol_id() != Message::kId || !packet.ok()) return std::nullopt;
    return Read<Message>(packet);
}

}  // namespace protocol
