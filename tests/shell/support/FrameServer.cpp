/*
 * Accepts one client on the loopback address and turns its byte stream into frames. Read asks Fill
 * for enough bytes, first for the length and then for the whole frame, and cuts that frame off the
 * front of buffer_. Whatever arrived beyond it stays there for the next Read, since TCP keeps no
 * message borders. The sockets are non-blocking and polled every millisecond, so that each wait
 * can end at its deadline.
 */
#include "support/FrameServer.h"

#include <thread>

namespace shell_test {

// Port 0 lets the system pick a free port, which Port then reports, so tests running side by side
// do not collide.
FrameServer::FrameServer() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    acceptor_.non_blocking(true);
}

std::uint16_t FrameServer::Port() const {
    return acceptor_.local_endpoint().port();
}

bool FrameServer::Accept(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        asio::error_code error;
        asio::ip::tcp::socket socket(io_);
        acceptor_.accept(socket, error);
        if (!error) {
            // Set on the accepted socket itself, because Fill relies on reads that return at once;
            // a blocking read would ignore its deadline.
            socket.non_blocking(true);
            socket_.emplace(std::move(socket));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Makes buffer_ hold at least count bytes, possibly more. The deadline is checked only when no
// data is waiting, so bytes that have already arrived are still taken after it has passed.
bool FrameServer::Fill(std::size_t count, std::chrono::steady_clock::time_point deadline) {
    if (!socket_) return false;
    while (buffer_.size() < count) {
        std::uint8_t chunk[1024];
        asio::error_code error;
        const std::size_t got = socket_->read_some(asio::buffer(chunk), error);
        if (!error) {
            buffer_.insert(buffer_.end(), chunk, chunk + got);
            continue;
        }
        // These two errors only mean that nothing has arrived yet. Another one, such as the client
        // closing the connection, ends the wait at once.
        if (error != asio::error::would_block && error != asio::error::try_again) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::optional<Frame> FrameServer::Read(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!Fill(2, deadline)) return std::nullopt;
    // The length counts the two protocol bytes and the payload but not itself. A four-byte payload
    // has length 6 and takes 8 bytes in the buffer, with the payload at 4 to 7.
    const std::size_t size = static_cast<std::uint16_t>(buffer_[0] | (buffer_[1] << 8));
    // A length below 2 has no room for the protocol id. On a timeout the bytes read so far stay in
    // buffer_, so a later Read can finish the frame.
    if (size < 2 || !Fill(2 + size, deadline)) return std::nullopt;
    Frame frame;
    frame.protocol = Int16At(buffer_, 2);
    frame.payload.assign(buffer_.begin() + 4, buffer_.begin() + static_cast<std::ptrdiff_t>(2 + size));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(2 + size));
    return frame;
}

std::vector<Frame> FrameServer::Drain(std::chrono::milliseconds quiet) {
    std::vector<Frame> frames;
    // The quiet time starts anew for each frame, so the total wait grows with the number of
    // messages and ends at the first gap.
    while (auto frame = Read(quiet))
        frames.push_back(std::move(*frame));
    return frames;
}

// Does nothing without a client. The length field has 16 bits and includes the protocol id, so a
// payload may have at most 65533 bytes.
void FrameServer::Send(std::int16_t protocol, const Bytes& payload) {
    if (!socket_) return;
    const auto size = static_cast<std::uint16_t>(payload.size() + 2);
    Bytes frame{static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                static_cast<std::uint8_t>(protocol),
                static_cast<std::uint8_t>(static_cast<std::uint16_t>(protocol) >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    // A non-blocking write could stop with an error when the send buffer is full, so the socket
    // blocks for the write and is switched back for Fill.
    socket_->non_blocking(false);
    asio::write(*socket_, asio::buffer(frame));
    socket_->non_blocking(true);
}

// Lowest byte first: D2 04 00 00 gives 1234. A payload that is too short makes at() throw instead
// of giving a wrong number.
std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::int16_t Int16At(const Bytes& bytes, std::size_t offset) {
    // The bytes are joined as an int and then narrowed, so FF FF becomes 65535 and then -1.
    return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

}  // namespace shell_test
