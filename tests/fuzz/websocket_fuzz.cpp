// A WebSocket port's reading of what a client sends: the request head (parse, handshake, file path)
// and then any bytes as frames, cut into any chunks, with the packet stream behind them. Checks that
// every answer is a well-formed server frame, that a broken or closed framing always answers with a
// close and reads nothing more, that the stream never holds more than was received, and that no path
// a request names climbs out of the site.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "net/korvid/CMessageResolver.h"
#include "server/ws/HttpRequest.h"
#include "server/ws/WebSite.h"
#include "server/ws/WebSocketFraming.h"
#include "server/ws/WebSocketHandshake.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Korvid::StreamFraming;

// Every frame the server answers with: final, unmasked, a close or a pong, at most 125 bytes.
// Returns whether the last one is a close.
bool CheckReplies(const Bytes& reply) {
    std::size_t at = 0;
    bool last_close = false;
    while (at < reply.size()) {
        FUZZ_CHECK(reply.size() - at >= 2);
        const std::uint8_t opcode = reply[at] & 0x0f;
        FUZZ_CHECK((reply[at] & 0xf0) == 0x80);
        FUZZ_CHECK(opcode == 8 || opcode == 10);
        FUZZ_CHECK((reply[at + 1] & 0x80) == 0);
        const std::size_t length = reply[at + 1];
        FUZZ_CHECK(length <= 125);
        FUZZ_CHECK(opcode != 8 || length == 2);
        at += 2 + length;
        FUZZ_CHECK(at <= reply.size());
        last_close = opcode == 8;
    }
    return last_close;
}

void CheckHead(const std::string& text) {
    const auto request = server::ParseRequestHead(text);
    if (!request) return;
    if (server::AsksForWebSocket(*request)) {
        const server::HandshakeAnswer answer = server::AnswerHandshake(*request);
        FUZZ_CHECK(answer.response.starts_with(answer.accepted ? "HTTP/1.1 101 " : "HTTP/1.1 4"));
        FUZZ_CHECK(answer.accepted || !answer.refusal.empty());
    }
    const server::WebSite::Relative relative = server::WebSite::RelativePath(request->target);
    if (relative.status != 200) return;
    FUZZ_CHECK(relative.path.is_relative());
    for (const auto& part : relative.path) {
        FUZZ_CHECK(part != ".." && part != ".");
        FUZZ_CHECK(!part.string().starts_with('.'));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    CheckHead(input.ConsumeRandomLengthString(server::HttpRequest::kMaxHead + 16));

    server::WebSocketFraming framing;
    Korvid::CMessageResolver resolver;
    std::size_t streamed = 0;
    std::size_t received = 0;
    const StreamFraming::StreamSink sink = [&](std::span<const std::uint8_t> bytes) {
        streamed += bytes.size();
        return resolver.on_receive(bytes, {});
    };
    Bytes reply;
    bool over = false;
    while (input.remaining_bytes() > 0) {
        const Bytes chunk =
            input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange<std::size_t>(1, 300));
        received += chunk.size();
        const std::size_t before = streamed;
        const StreamFraming::Unwrapped result = framing.Unwrap(chunk, sink, reply);
        FUZZ_CHECK(streamed - before <= chunk.size());
        if (over) {
            FUZZ_CHECK(streamed == before);
            continue;
        }
        if (result == StreamFraming::Unwrapped::broken || result == StreamFraming::Unwrapped::ended) {
            FUZZ_CHECK(CheckReplies(reply));
            FUZZ_CHECK(!framing.fault().empty());
            FUZZ_CHECK(framing.Farewell().empty());
            over = true;
        } else if (result == StreamFraming::Unwrapped::stopped) {
            over = true;
        }
    }
    CheckReplies(reply);
    FUZZ_CHECK(streamed <= received);
    return 0;
}
