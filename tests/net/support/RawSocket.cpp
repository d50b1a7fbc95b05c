/*
 * Blocking TCP sockets for tests, in which each wait for incoming data or a connection is bounded
 * by poll. Connect and LoopbackServer::Accept both hand out a RawSocket, which owns its socket
 * together with the io_context behind it. The calls are synchronous, so no io_context is ever run.
 * Reads poll for the time left until a deadline and then take what is there, so they come back
 * short instead of hanging.
 */
#include "support/RawSocket.h"

#include <poll.h>

#include <algorithm>

namespace korvid_test {

namespace {

bool PollFor(int fd, std::chrono::milliseconds timeout) {
    pollfd entry{fd, POLLIN, 0};
    // A negative timeout would make poll wait without limit, so it is raised to 0, which only
    // checks and returns.
    const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(timeout.count(), 0)));
    // A closed or failed connection counts as ready too; the read that follows then reports it. A
    // timeout and a failed poll both give false.
    return ready > 0;
}

}  // namespace

// The io_context is held by pointer so that its address stays the same when a RawSocket is moved;
// the socket keeps referring to it.
RawSocket::RawSocket(std::unique_ptr<asio::io_context> io, asio::ip::tcp::socket socket)
    : io_(std::move(io)), socket_(std::move(socket)) {}

std::optional<RawSocket> RawSocket::Connect(const asio::ip::tcp::endpoint& endpoint, int receive_buffer) {
    auto io = std::make_unique<asio::io_context>();
    asio::ip::tcp::socket socket(*io);
    std::error_code error;
    socket.open(endpoint.protocol(), error);
    // The buffer size has to be set between open and connect, because TCP agrees on window scaling
    // during the handshake.
    if (!error && receive_buffer > 0)
        socket.set_option(asio::socket_base::receive_buffer_size(receive_buffer), error);
    if (!error) socket.connect(endpoint, error);
    if (error) return std::nullopt;
    return RawSocket(std::move(io), std::move(socket));
}

// Returns once all bytes are handed to the system and throws on an error. It has no timeout: it
// blocks while the peer does not read and the buffers are full.
void RawSocket::Send(std::span<const std::uint8_t> bytes) {
    asio::write(socket_, asio::buffer(bytes.data(), bytes.size()));
}

bool RawSocket::WaitReadable(std::chrono::milliseconds timeout) {
    return PollFor(socket_.native_handle(), timeout);
}

std::vector<std::uint8_t> RawSocket::Read(std::size_t count, std::chrono::milliseconds timeout) {
    return ReadInPieces(count, count, timeout);
}

// Takes at most `piece` bytes per read: for a count of 10 and a piece of 4, no more than 4, 4 and
// 2. The timeout covers the whole call, not each read. On timeout, close or error, the bytes read
// so far are returned, so callers have to check the size. `piece` must be above 0, or no read
// makes progress.
std::vector<std::uint8_t> RawSocket::ReadInPieces(std::size_t count, std::size_t piece,
                                                  std::chrono::milliseconds timeout) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (got < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(left)) break;
        std::error_code error;
        const std::size_t n =
            socket_.read_some(asio::buffer(bytes.data() + got, std::min(piece, count - got)), error);
        if (error) break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

// Data that still arrives is read and thrown away, since the end of the stream only shows after
// it. A reset or other read error counts as closed as well; false means the time ran out.
bool RawSocket::WaitForClose(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::uint8_t> scratch(4096);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !WaitReadable(left)) return false;
        std::error_code error;
        socket_.read_some(asio::buffer(scratch), error);
        if (error) return true;
    }
}

// Closes only the sending direction: the peer reads the end of the stream, while this side can
// still receive.
void RawSocket::ShutdownSend() {
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

void RawSocket::Close() {
    std::error_code ignored;
    socket_.close(ignored);
}

void RawSocket::Reset() {
    std::error_code ignored;
    // Lingering for no time makes the close send a reset instead of the end of the stream.
    socket_.set_option(asio::socket_base::linger(true, 0), ignored);
    socket_.close(ignored);
}

asio::ip::tcp::endpoint RawSocket::LocalEndpoint() const {
    return socket_.local_endpoint();
}

// Port 0 lets the system choose a free one, which Port() then reports. The calls here throw, so a
// server that cannot bind or listen is never constructed.
LoopbackServer::LoopbackServer(const std::string& address, std::uint16_t port, int receive_buffer)
    : io_(std::make_unique<asio::io_context>()), acceptor_(*io_) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(address), port);
    acceptor_.open(endpoint.protocol());
    // Keeps an IPv6 listener from also taking IPv4 connections on its port.
    if (endpoint.address().is_v6()) acceptor_.set_option(asio::ip::v6_only(true));
    // Set on the listening socket before listen, so that accepted connections start out with this
    // size.
    if (receive_buffer > 0) acceptor_.set_option(asio::socket_base::receive_buffer_size(receive_buffer));
    acceptor_.bind(endpoint);
    acceptor_.listen();
}

std::uint16_t LoopbackServer::Port() const {
    return acceptor_.local_endpoint().port();
}

asio::ip::tcp::endpoint LoopbackServer::Endpoint() const {
    return acceptor_.local_endpoint();
}

std::optional<RawSocket> LoopbackServer::Accept(std::chrono::milliseconds timeout) {
    // accept would block without limit, so it is called only once a connection is pending.
    if (!PollFor(acceptor_.native_handle(), timeout)) return std::nullopt;
    // The connection gets an io_context of its own, so it may outlive the server that accepted it.
    auto io = std::make_unique<asio::io_context>();
    asio::ip::tcp::socket socket(*io);
    std::error_code error;
    acceptor_.accept(socket, error);
    if (error) return std::nullopt;
    return RawSocket(std::move(io), std::move(socket));
}

bool Ipv6LoopbackAvailable() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io);
    std::error_code error;
    acceptor.open(asio::ip::tcp::v6(), error);
    // Opening an IPv6 socket can succeed on a machine without the loopback address, so only the
    // bind settles it.
    if (!error) acceptor.bind(asio::ip::tcp::endpoint(asio::ip::address_v6::loopback(), 0), error);
    return !error;
}

// The port is released on return, so a connection to it should find nobody listening; nothing
// reserves it after that.
std::uint16_t UnusedPort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

}  // namespace korvid_test
