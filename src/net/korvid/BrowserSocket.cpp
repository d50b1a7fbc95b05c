/*
 * Turns the callbacks of a browser WebSocket into the status events and packets that the event
 * manager queues for the game. The callbacks arrive at Opened, Received and Closed, which hold no
 * browser code and so are compiled in every build; only open, send, close and the destructor
 * differ by platform. Two flags carry the state: opened_ is set once the connection stands, and
 * removed_ ends it for good, after which later callbacks queue nothing.
 */
#include "net/korvid/BrowserSocket.h"

#include <utility>

#include "net/korvid/CKorvidEventManager.h"
#include "net/korvid/CPacket.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/websocket.h>
#endif

namespace Korvid {

std::string BrowserSocket::Url(const std::string& host, std::uint16_t port, bool secure) {
    const bool v6 = host.find(':') != std::string::npos;
    return std::string(secure ? "wss://" : "ws://") + (v6 ? "[" + host + "]" : host) + ":" +
           std::to_string(port) + "/";
}

BrowserSocket::BrowserSocket(base::Log& log, std::weak_ptr<CKorvidEventManager> events)
    : log_(log), events_(std::move(events)) {}

void BrowserSocket::Opened() {
    if (removed_) return;
    opened_ = true;
    if (auto events = events_.lock()) events->enqueue_network_event(NETWORK_EVENT::connected);
}

void BrowserSocket::Received(const std::uint8_t* bytes, std::uint32_t count, bool text) {
    if (removed_) return;
    if (text) {
        log_.Warning("network: " + url_ + " sent a text message; closing the connection");
        close();
        // Remove does not wait for the browser's close event: the reader learns of the end at
        // once, and messages still arriving are ignored. The later Closed call finds removed_ set
        // and queues no second event.
        Remove();
        return;
    }
    // The resolver calls this for each complete message it cuts from the bytes. The packet gets an
    // empty peer, and it is dropped if the event manager is already gone.
    const auto deliver = [this](const MessageBytes& message) {
        if (auto events = events_.lock())
            events->enqueue_network_message(std::make_shared<CPacket>(message.Value, std::weak_ptr<IPeer>()));
    };
    // A false result means a size field the resolver does not accept. The stream cannot be cut
    // reliably after that, so the connection ends.
    if (resolver_.on_receive(std::span<const std::uint8_t>(bytes, count), deliver)) return;
    log_.Warning("network: " + url_ + " sent a message size of " + std::to_string(resolver_.message_size()) +
                 "; closing the connection");
    close();
    Remove();
}

void BrowserSocket::Closed(unsigned short code) {
    if (!opened_ && !removed_) {
        // As with TCP, a connection that never opened is reported to nobody but the log.
        log_.Warning("network: cannot connect to " + url_ + " (WebSocket close " + std::to_string(code) +
                     ")");
        // Set directly instead of through Remove, which would queue a disconnect for a connection
        // that was never reported as connected.
        removed_ = true;
        return;
    }
    Remove();
}

void BrowserSocket::Remove() {
    if (removed_) return;
    removed_ = true;
    if (auto events = events_.lock()) events->enqueue_network_event(NETWORK_EVENT::disconnected);
}

#ifdef __EMSCRIPTEN__

namespace {

// The script is C++ tokens to the formatter: a loose comparison keeps it from splitting one.
EM_JS(int, PageIsSecure, (), { return location.protocol == 'https:' ? 1 : 0; });

// The three callbacks get back the pointer that open() registered, so the object must stay at one
// address while its socket exists; the class cannot be copied or moved.
EM_BOOL OnOpen(int /*type*/, const EmscriptenWebSocketOpenEvent* /*event*/, void* self) {
    static_cast<BrowserSocket*>(self)->Opened();
    return EM_TRUE;
}

EM_BOOL OnMessage(int /*type*/, const EmscriptenWebSocketMessageEvent* event, void* self) {
    static_cast<BrowserSocket*>(self)->Received(event->data, event->numBytes, event->isText);
    return EM_TRUE;
}

EM_BOOL OnClose(int /*type*/, const EmscriptenWebSocketCloseEvent* event, void* self) {
    static_cast<BrowserSocket*>(self)->Closed(event->code);
    return EM_TRUE;
}

}  // namespace

bool BrowserSocket::open(const std::string& host, std::uint16_t port) {
    url_ = Url(host, port, PageIsSecure() != 0);
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url_.c_str();
    attributes.protocols = nullptr;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    // Emscripten returns a handle above zero on success and zero or a negative error code
    // otherwise. The other methods use the same test to see whether there is a socket.
    if (socket <= 0) {
        log_.Warning("network: the browser refused a WebSocket to " + url_);
        removed_ = true;
        return false;
    }
    socket_ = socket;
    // Registering after creation loses nothing, because the browser delivers events only once this
    // code has returned to its event loop.
    emscripten_websocket_set_onopen_callback(socket_, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket_, this, OnMessage);
    emscripten_websocket_set_onclose_callback(socket_, this, OnClose);
    return true;
}

bool BrowserSocket::send(CPacket& packet) {
    if (!opened_ || removed_ || socket_ <= 0) return false;
    // The size has to be recorded in the packet before its bytes are taken, as the receiver cuts
    // messages by that field.
    packet.record_size();
    const auto bytes = packet.written();
    return emscripten_websocket_send_binary(socket_, const_cast<std::uint8_t*>(bytes.data()),
                                            static_cast<std::uint32_t>(bytes.size())) ==
           EMSCRIPTEN_RESULT_SUCCESS;
}

void BrowserSocket::close() {
    // Leaves removed_ alone, so after a plain close the disconnect is queued when the browser
    // reports it through Closed.
    if (socket_ > 0) emscripten_websocket_close(socket_, 1000, nullptr);
}

BrowserSocket::~BrowserSocket() {
    if (socket_ <= 0) return;
    // Deleting drops the browser's handlers too: none can reach this object once it is gone.
    emscripten_websocket_close(socket_, 1000, nullptr);
    emscripten_websocket_delete(socket_);
}

#else

// Desktop builds connect over TCP; the connection's logic above is still built and tested here.
bool BrowserSocket::open(const std::string& host, std::uint16_t port) {
    // Builds the address only for the log line below.
    url_ = Url(host, port, false);
    log_.Warning("network: WebSockets are the browser build's; not connecting to " + url_);
    removed_ = true;
    return false;
}

bool BrowserSocket::send(CPacket& /*packet*/) {
    return false;
}

void BrowserSocket::close() {}

BrowserSocket::~BrowserSocket() = default;

#endif

}  // namespace Korvid
