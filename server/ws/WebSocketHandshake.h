#pragma once

#include <string>
#include <string_view>

#include "server/ws/HttpRequest.h"

namespace server {

// The Sec-WebSocket-Accept value answering a client's Sec-WebSocket-Key: the base64 of the SHA-1 of
// the key followed by the protocol's fixed GUID.
std::string WebSocketAccept(std::string_view client_key);

// Whether a request asks to open a WebSocket at all (Upgrade: websocket), right or wrong.
bool AsksForWebSocket(const HttpRequest& request);

// The server's answer to an opening handshake: the whole response to write, and whether the
// connection is now a WebSocket (101) or is refused (400 or 426, then closed).
struct HandshakeAnswer {
    bool accepted = false;
    std::string response;
    std::string refusal;  // why it was refused, for the log
};
HandshakeAnswer AnswerHandshake(const HttpRequest& request);

}  // namespace server
