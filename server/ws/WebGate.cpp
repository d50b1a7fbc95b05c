/*
 * Takes accepted TCP sockets, reads one HTTP request head from each and either hands the socket on
 * as a WebSocket or writes one response and closes it. Take admits a connection against the total
 * and per-address limits, then starts an Exchange that its pending handlers keep alive; its
 * destructor gives the place back. Inside an exchange control runs from Read to Received, which
 * picks Upgrade, Serve or Refuse, and responses other than an accepted handshake leave through
 * WriteFile. The counts are shared by the exchanges and guarded by the mutex.
 */
#include "server/ws/WebGate.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "net/korvid/EndpointText.h"
#include "server/ws/HttpRequest.h"
#include "server/ws/HttpResponse.h"
#include "server/ws/WebSocketHandshake.h"

namespace server {

// One connection from its acceptance until it becomes a WebSocket or its response is written.
struct WebGate::Exchange : std::enable_shared_from_this<Exchange> {
    // Bounds the file data held per connection: a file of 150,000 bytes goes out as 65,536, 65,536
    // and 18,928.
    static constexpr std::size_t kFileChunk = std::size_t{64} * 1024;

    // The timer takes its executor from the member `socket`, which must therefore stay declared
    // before it. The error code keeps remote_endpoint from throwing when the peer has already
    // gone.
    Exchange(std::shared_ptr<WebGate> gate_in, asio::ip::tcp::socket socket_in, asio::ip::address address_in)
        : gate(std::move(gate_in)),
          socket(std::move(socket_in)),
          timer(socket.get_executor()),
          address(std::move(address_in)) {
        std::error_code ignored;
        peer = Korvid::EndpointText(socket.remote_endpoint(ignored));
    }
    // Pairs with the Admit in Take; it runs once the last handler holding this exchange is gone.
    ~Exchange() { gate->Release(address); }

    void Start() {
        // Armed once for the whole head. Read does not arm it again, so a client sending a byte at
        // a time gains no extra time.
        Arm(gate->settings_.head_timeout);
        Read();
    }

    // Closes the connection when the next step does not come in time. Every way an exchange ends
    // cancels it, so a connection gone early does not hold its place until then.
    void Arm(Clock::duration limit) {
        // Setting a new expiry cancels the wait before it, whose handler then gets an error and
        // returns.
        timer.expires_after(limit);
        timer.async_wait([self = shared_from_this()](const std::error_code& error) {
            if (error) return;
            std::error_code ignored;
            // Closing makes the pending read or write finish with an error, and its handler then
            // lets go of the exchange.
            self->socket.close(ignored);
        });
    }

    void Read() {
        socket.async_read_some(asio::buffer(chunk),
                               [self = shared_from_this()](const std::error_code& error, std::size_t count) {
                                   if (error) {
                                       self->timer.cancel();
                                       return;
                                   }
                                   self->received.append(self->chunk.data(), count);
                                   self->Received();
                               });
    }

    // Runs after each read and looks for the blank line in all that has come. Reading goes on only
    // while at most kMaxHead bytes are held, so `received` stays within 8,192 + 2,048 bytes.
    void Received() {
        const std::optional<std::size_t> end = HeadEnd(received);
        if (!end) {
            if (received.size() > HttpRequest::kMaxHead) {
                Refuse(431, "a request head over " + std::to_string(HttpRequest::kMaxHead) + " bytes");
                return;
            }
            Read();
            return;
        }
        // The last read can bring the blank line and still pass the limit, as with 8,000 bytes
        // held and a head ending at 9,000. ParseRequestHead would refuse it as well, but the
        // client would get 400 in place of 431.
        if (*end > HttpRequest::kMaxHead) {
            Refuse(431, "a request head over " + std::to_string(HttpRequest::kMaxHead) + " bytes");
            return;
        }
        const std::optional<HttpRequest> request =
            ParseRequestHead(std::string_view(received).substr(0, *end));
        if (!request) {
            Refuse(400, "a malformed HTTP request");
            return;
        }
        if (AsksForWebSocket(*request)) {
            // A client waits for the handshake's answer before it sends frames.
            if (received.size() > *end) {
                // Upgrade hands on the socket alone, so bytes already read here would be lost to
                // the WebSocket side.
                Refuse(400, "bytes after the WebSocket handshake before its answer");
                return;
            }
            Upgrade(*request);
            return;
        }
        Serve(*request);
    }

    void Upgrade(const HttpRequest& request) {
        HandshakeAnswer answer = AnswerHandshake(request);
        if (!answer.accepted) {
            gate->refused_(
                address, gate->settings_.name + ": refused a WebSocket from " + peer + ": " + answer.refusal);
            WriteAndClose(std::move(answer.response));
            return;
        }
        // No new deadline is set: the one from Start also covers writing this answer.
        out = std::move(answer.response);
        asio::async_write(socket, asio::buffer(out),
                          [self = shared_from_this()](const std::error_code& error, std::size_t) {
                              if (error) {
                                  self->timer.cancel();
                                  return;
                              }
                              // Cancelling drops the timer's hold on the exchange. Once this
                              // handler is done the place is free, so an open WebSocket does not
                              // count as an exchange.
                              self->timer.cancel();
                              self->gate->upgraded_(std::move(self->socket));
                          });
    }

    void Serve(const HttpRequest& request) {
        const bool head_only = request.method == "HEAD";
        if (request.method != "GET" && !head_only) {
            Refuse(405, "the method " + request.method + " (only GET and HEAD)", "Allow: GET, HEAD\r\n");
            return;
        }
        // A gate without a site answers each GET or HEAD as not found.
        const WebSite* site = gate->settings_.site.get();
        const WebSite::Answer answer = site ? site->Find(request.target) : WebSite::NotFound();
        gate->log_.Debug(gate->settings_.name + ": " + request.method + " " +
                         base::EscapeForLog(request.target) + " from " + peer + ": " +
                         std::to_string(answer.status));
        // Only these two statuses reach the refusal callback; a 404, for one, leaves just the
        // debug line.
        if (answer.status == 400 || answer.status == 403) {
            gate->refused_(address, gate->settings_.name + ": refused " + request.method + " " +
                                        base::EscapeForLog(request.target) + " from " + peer + " (" +
                                        std::to_string(answer.status) + ")");
        }
        // An answer without a file is sent from memory. For HEAD the length still tells the body's
        // size, though the body is left out.
        if (answer.file.empty()) {
            std::string response = ResponseHead(answer.status, answer.content_type, answer.body.size()) +
                                   (head_only ? "" : answer.body);
            WriteAndClose(std::move(response));
            return;
        }
        file.open(answer.file, std::ios::binary);
        if (!file) {
            WriteAndClose(TextResponse(500, "the file cannot be read"));
            return;
        }
        out = ResponseHead(200, answer.content_type, answer.size);
        // With nothing remaining, WriteFile closes after the head, which still carries the file's
        // full size.
        remaining = head_only ? 0 : answer.size;
        WriteFile();
    }

    // Writes `out`, then the next chunk of the file, until it is all written.
    void WriteFile() {
        // Armed anew for each piece, so the limit is on one write and not on the whole transfer; a
        // slow client that keeps taking data is served to the end.
        Arm(gate->settings_.stall_timeout);
        if (out.empty()) {
            if (remaining == 0) {
                Close();
                return;
            }
            // The minimum is taken in the wider type, so a huge remainder is not cut short by the
            // cast.
            out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(remaining, kFileChunk)));
            file.read(out.data(), static_cast<std::streamsize>(out.size()));
            // A file that shrank while it was sent: the length promised cannot be kept.
            if (file.gcount() != static_cast<std::streamsize>(out.size())) {
                Close();
                return;
            }
            remaining -= out.size();
        }
        asio::async_write(socket, asio::buffer(out),
                          [self = shared_from_this()](const std::error_code& error, std::size_t) {
                              if (error) {
                                  self->timer.cancel();
                                  return;
                              }
                              // An empty `out` is what tells WriteFile to load the next chunk;
                              // left filled, the same bytes would go out again.
                              self->out.clear();
                              self->WriteFile();
                          });
    }

    // The reason goes to the refusal callback; the client sees only the status text.
    void Refuse(int status, const std::string& why, std::string_view extra_headers = {}) {
        gate->refused_(address, gate->settings_.name + ": refused an HTTP request from " + peer + ": " + why);
        WriteAndClose(TextResponse(status, StatusText(status), extra_headers));
    }

    void WriteAndClose(std::string response) {
        out = std::move(response);
        // Makes WriteFile close once `out` is written, without turning to the file.
        remaining = 0;
        WriteFile();
    }

    void Close() {
        timer.cancel();
        std::error_code ignored;
        socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
        socket.close(ignored);
    }

    std::shared_ptr<WebGate> gate;
    asio::ip::tcp::socket socket;
    asio::steady_timer timer;
    asio::ip::address address;
    std::string peer;
    std::array<char, 2048> chunk{};
    std::string received;
    // asio::buffer only points into this string, so it must not change while a write is under way.
    std::string out;
    std::ifstream file;
    std::uintmax_t remaining = 0;
};

WebGate::WebGate(WebGateSettings settings, base::Log& log, Upgraded upgraded, Refused refused)
    : settings_(std::move(settings)),
      log_(log),
      upgraded_(std::move(upgraded)),
      refused_(std::move(refused)),
      per_address_(settings_.exchanges_per_address) {}

std::size_t WebGate::exchanges() const {
    std::lock_guard lock(mutex_);
    return exchanges_;
}

bool WebGate::Admit(const asio::ip::address& address) {
    std::lock_guard lock(mutex_);
    // The total is tested first, so a full gate never reaches TryAdd and leaves no per-address
    // count behind.
    if (exchanges_ >= settings_.max_exchanges || !per_address_.TryAdd(address)) return false;
    ++exchanges_;
    return true;
}

// Needs the same address that Admit was given, once for each admission, or the two counts drift.
void WebGate::Release(const asio::ip::address& address) {
    std::lock_guard lock(mutex_);
    per_address_.Remove(address);
    --exchanges_;
}

void WebGate::Take(asio::ip::tcp::socket socket) {
    std::error_code error;
    const auto endpoint = socket.remote_endpoint(error);
    // The peer may be gone already; returning destroys the socket, which closes it.
    if (error) return;
    auto address = endpoint.address();
    // An IPv4 client arriving through an IPv6 socket is counted under its plain IPv4 address, so
    // both forms share one limit.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    if (!Admit(address)) {
        // Admit has released the lock by now, so the callback may ask for exchanges() without a
        // deadlock.
        refused_(address, settings_.name + ": refused an HTTP connection from " +
                              Korvid::EndpointText(endpoint) + ": too many requests under way");
        socket.close(error);
        return;
    }
    // Start is a separate call because shared_from_this does not work inside a constructor. The
    // gate itself must be owned by a shared_ptr, and each exchange keeps it alive.
    std::make_shared<Exchange>(shared_from_this(), std::move(socket), address)->Start();
}

}  // namespace server
