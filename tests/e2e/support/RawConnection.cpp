/*
 * Talks to a local TCP server byte by byte, so a test controls exactly what goes over the wire.
 * The constructor connects at once, Frame builds a well-formed message and Write sends whatever
 * bytes it is given. Read and ClosedWithin share one closed flag that is never reset, so once the
 * end of the stream is seen, later reads return empty at once.
 */
#include "support/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

RawConnection::RawConnection(uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Resetting the descriptor makes connected() false and keeps the destructor from closing
        // it twice.
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

bool RawConnection::Write(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the data, so the loop continues from what was sent.
        // MSG_NOSIGNAL makes a connection closed by the peer an error return instead of a SIGPIPE
        // that would end the test program.
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::vector<uint8_t> RawConnection::Read(std::chrono::milliseconds timeout, size_t at_least) {
    std::vector<uint8_t> received;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (received.size() < at_least && !closed_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd fds{fd_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check, which ends the loop or
        // waits for the time left.
        if (poll(&fds, 1, static_cast<int>(left.count())) <= 0) continue;
        uint8_t buffer[4096];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        // 0 means the peer closed the connection; an error such as a reset counts as closed too.
        if (n <= 0) {
            closed_ = true;
            break;
        }
        received.insert(received.end(), buffer, buffer + n);
    }
    return received;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closed_ && std::chrono::steady_clock::now() < deadline) {
        // SIZE_MAX is never reached, so Read goes on until the close or the timeout, and its bytes
        // are dropped.
        Read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                   std::chrono::steady_clock::now()),
             SIZE_MAX);
    }
    return closed_;
}

std::vector<uint8_t> RawConnection::Frame(int16_t protocol, std::initializer_list<uint8_t> payload) {
    // The size counts the protocol id and the payload but not itself, low byte first: protocol 5
    // with payload 1, 2 gives 04 00 05 00 01 02.
    const auto size = static_cast<uint16_t>(2 + payload.size());
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(size & 0xFF), static_cast<uint8_t>(size >> 8),
                                  static_cast<uint8_t>(protocol & 0xFF),
                                  static_cast<uint8_t>((static_cast<uint16_t>(protocol) >> 8) & 0xFF)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

}  // namespace testing_support
