/*
 * Decides whether a request may become a WebSocket and builds the response text, without sending
 * anything or keeping state between calls. AsksForWebSocket merely recognises the wish;
 * AnswerHandshake then tests the request rule by rule and returns the first failure as a refusal,
 * or a 101 response carrying WebSocketAccept's value for the client's key.
 */
#include "server/ws/WebSocketHandshake.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "server/ws/HttpResponse.h"

namespace server {
namespace {

constexpr std::string_view kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// A key is the base64 of 16 bytes: 22 characters of the alphabet and "==".
bool IsKey(std::string_view key) {
    // Checks the form without decoding. The lambda takes unsigned char because std::isalnum is
    // undefined for negative values.
    if (key.size() != 24 || !key.ends_with("==")) return false;
    return std::all_of(key.begin(), key.end() - 2,
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; });
}

HandshakeAnswer Refuse(int status, std::string refusal, std::string_view extra_headers = {}) {
    HandshakeAnswer answer;
    // The response must be built before the text is moved into refusal, or the client would get an
    // empty message.
    answer.response = TextResponse(status, refusal, extra_headers);
    answer.refusal = std::move(refusal);
    return answer;
}

}  // namespace

std::string WebSocketAccept(std::string_view client_key) {
    std::string input(client_key);
    // The key is hashed as the text the client sent, not as the 16 bytes it encodes.
    input += kGuid;
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digest_size = 0;
    EVP_Digest(input.data(), input.size(), digest.data(), &digest_size, EVP_sha1(), nullptr);
    // Base64 turns each started group of 3 bytes into 4 characters: a 20-byte SHA-1 gives 7
    // groups, so 28 characters. The extra byte holds the NUL that EVP_EncodeBlock writes but does
    // not count in its result.
    std::array<unsigned char, 4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1> encoded{};
    const int length = EVP_EncodeBlock(encoded.data(), digest.data(), static_cast<int>(digest_size));
    return std::string(reinterpret_cast<const char*>(encoded.data()), static_cast<std::size_t>(length));
}

bool AsksForWebSocket(const HttpRequest& request) {
    return request.HeaderHasToken("upgrade", "websocket");
}

HandshakeAnswer AnswerHandshake(const HttpRequest& request) {
    if (request.method != "GET" || request.version != "HTTP/1.1")
        return Refuse(400, "a WebSocket opens with an HTTP/1.1 GET");
    if (request.Header("host") == nullptr) return Refuse(400, "the handshake has no Host");
    if (!request.HeaderHasToken("connection", "upgrade"))
        return Refuse(400, "the handshake's Connection does not name Upgrade");
    const std::string* version = request.Header("sec-websocket-version");
    // This refusal also names the supported version in a header, so a client can tell what to
    // offer instead.
    if (version == nullptr || *version != "13")
        return Refuse(426, "the server speaks WebSocket version 13", "Sec-WebSocket-Version: 13\r\n");
    const std::string* key = request.Header("sec-websocket-key");
    if (key == nullptr || !IsKey(*key)) return Refuse(400, "the handshake has no valid Sec-WebSocket-Key");
    HandshakeAnswer answer;
    answer.accepted = true;
    // No subprotocol and no extension is chosen: the frames carry the packets as they are.
    answer.response =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: " +
        WebSocketAccept(*key) + "\r\n\r\n";
    return answer;
}

}  // namespace server
