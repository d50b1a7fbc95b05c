// Feeds arbitrary chunks to the stream reassembler and reads every completed message in several
// field layouts. Checks that the reassembler agrees with a plain parse of the whole stream, that it
// stops at the first malformed size field, that reads never pass the announced message, and that
// fields read back re-encode to the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "net/korvid/CMessageResolver.h"
#include "net/korvid/CPacket.h"
#include "net/korvid/Defines.h"
#include "net/korvid/Utf8.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Korvid::CPacket;
using Korvid::Defines;

enum class Field : std::uint8_t { Byte, Int16, Int32, Text };

const std::vector<std::vector<Field>> kLayouts = {
    {Field::Byte, Field::Int16, Field::Int32, Field::Text},
    {Field::Text, Field::Text, Field::Int32},
    {Field::Int32, Field::Int32, Field::Int32, Field::Int32, Field::Int32, Field::Int32},
    {Field::Text, Field::Text, Field::Text, Field::Text},
    {Field::Byte, Field::Byte, Field::Byte, Field::Text, Field::Int16},
    {Field::Int16, Field::Text, Field::Byte, Field::Int32, Field::Text, Field::Int16},
};

std::int32_t SizeField(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
}

// Reads `message` in `layout`; the fields that were there are pushed again into a new packet, which
// must then hold the same bytes as far as the reads went (when no text needed repair).
void ReadInLayout(const Bytes& message, const std::vector<Field>& layout) {
    const std::int32_t end = Defines::HEADERSIZE + SizeField(message.data());
    CPacket packet(message, {});
    const std::int16_t protocol = packet.pop_protocol_id();
    FUZZ_CHECK(packet.ok());
    CPacket again;
    again.set_protocol(protocol);
    bool texts_intact = true;
    for (const Field field : layout) {
        const std::int32_t before = packet.position();
        switch (field) {
            case Field::Byte: {
                const auto value = packet.pop_byte();
                if (packet.ok())
                    again.push(value);
                else
                    FUZZ_CHECK(value == 0);
                break;
            }
            case Field::Int16: {
                const auto value = packet.pop_int16();
                if (packet.ok())
                    again.push(value);
                else
                    FUZZ_CHECK(value == 0);
                break;
            }
            case Field::Int32: {
                const auto value = packet.pop_int32();
                if (packet.ok())
                    again.push(value);
                else
                    FUZZ_CHECK(value == 0);
                break;
            }
            case Field::Text: {
                const std::string value = packet.pop_string();
                if (packet.ok()) {
                    FUZZ_CHECK(Korvid::DecodeUtf8(value) == value);  // always valid UTF-8
                    const std::string raw(reinterpret_cast<const char*>(message.data()) + before + 2,
                                          static_cast<std::size_t>(packet.position() - before - 2));
                    texts_intact = texts_intact && raw == value;
                    again.push(value);
                } else {
                    FUZZ_CHECK(value.empty());
                }
                break;
            }
        }
        FUZZ_CHECK(packet.position() <= end);
        if (!packet.ok()) FUZZ_CHECK(packet.position() == before);
    }
    // Repaired texts may grow (each bad byte becomes three), so only intact ones must fit again.
    if (texts_intact) {
        FUZZ_CHECK(!again.overflowed());
        FUZZ_CHECK(again.position() == packet.position());
        FUZZ_CHECK(std::equal(again.buffer().begin() + 2, again.buffer().begin() + again.position(),
                              message.begin() + 2));
    }
}

// The messages a plain parse of the whole stream finds, and whether it met a malformed size field.
std::vector<Bytes> ParseWhole(const Bytes& stream, bool& malformed) {
    std::vector<Bytes> messages;
    malformed = false;
    std::size_t at = 0;
    while (stream.size() - at >= 2) {
        const std::int32_t size = SizeField(stream.data() + at);
        if (size < Defines::MIN_MESSAGE_SIZE || size > Defines::MAX_MESSAGE_SIZE) {
            malformed = true;
            break;
        }
        const std::size_t length = static_cast<std::size_t>(size) + 2;
        if (stream.size() - at < length) break;
        messages.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                              stream.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    Korvid::CMessageResolver resolver;
    Bytes stream;
    std::vector<Bytes> delivered;
    bool refused = false;
    while (provider.remaining_bytes() > 0 && !refused) {
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(0, Defines::PACKET_BUFFER_SIZE);
        const Bytes chunk = provider.ConsumeBytes<std::uint8_t>(length);
        stream.insert(stream.end(), chunk.begin(), chunk.end());
        refused = !resolver.on_receive(chunk, [&](const Korvid::MessageBytes& message) {
            const auto& bytes = message.Value;
            FUZZ_CHECK(bytes.size() >= 4 &&
                       bytes.size() <= static_cast<std::size_t>(Defines::PACKET_BUFFER_SIZE));
            FUZZ_CHECK(bytes.size() == static_cast<std::size_t>(2 + SizeField(bytes.data())));
            delivered.emplace_back(bytes.begin(), bytes.end());
            for (const auto& layout : kLayouts)
                ReadInLayout(delivered.back(), layout);
        });
        const auto buffer = resolver.message_buffer();
        FUZZ_CHECK(resolver.current_position() >= 0 &&
                   resolver.current_position() <= Defines::PACKET_BUFFER_SIZE);
        if (resolver.current_position() == 0) {
            FUZZ_CHECK(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0; }));
        }
    }
    bool malformed = false;
    const auto expected = ParseWhole(stream, malformed);
    FUZZ_CHECK(delivered == expected);
    FUZZ_CHECK(refused == malformed);
    return 0;
}
