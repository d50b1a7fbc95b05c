/*
 * Relays TCP connections between a game and a server with one thread, which polls the listener, a
 * wake-up pipe and both sockets of each pair. Only that thread adds or removes pairs while it
 * runs. Cut() comes from another thread and merely shuts sockets down under the mutex, leaving the
 * relay thread to notice the end and close them.
 */
#include "support/CuttableLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace testing_support {

namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Writes all of `size` bytes; false when the socket is gone.
bool WriteAll(int fd, const char* data, size_t size) {
    // send() may take only part of the data, so the rest is offered again. MSG_NOSIGNAL turns a
    // write to a closed peer into an error instead of a SIGPIPE that would end the test process.
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Binding to port 0 lets the system choose, and getsockname() tells which port it was. If a step
// fails, port() stays 0 and no thread starts.
CuttableLink::CuttableLink(uint16_t server_port) : server_port_(server_port) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || pipe(wake_) != 0)
        return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

// stop_ is set before the wake-up byte so that the woken loop sees it. The join comes before the
// closing, since the thread may still be using these descriptors.
CuttableLink::~CuttableLink() {
    stop_ = true;
    if (wake_[1] >= 0) (void)!write(wake_[1], "x", 1);
    if (thread_.joinable()) thread_.join();
    for (Pair& pair : pairs_)
        Close(pair);
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0) close(fd);
}

void CuttableLink::Close(Pair& pair) {
    for (int* fd : {&pair.game, &pair.server}) {
        if (*fd < 0) continue;
        shutdown(*fd, SHUT_RDWR);
        close(*fd);
        *fd = -1;
    }
}

int CuttableLink::Cut() {
    std::lock_guard lock(mutex_);
    int cut = 0;
    for (Pair& pair : pairs_) {
        // Shut down here, closed by the relay's thread: it may be polling these descriptors.
        if (pair.game >= 0) shutdown(pair.game, SHUT_RDWR), ++cut;
        if (pair.server >= 0) shutdown(pair.server, SHUT_RDWR);
    }
    (void)!write(wake_[1], "x", 1);
    return cut;
}

void CuttableLink::Run() {
    while (!stop_) {
        // Built anew each turn: the listener at 0, the pipe at 1, then two entries per pair, so
        // pair 1 has entries 4 (game) and 5 (server).
        std::vector<pollfd> fds = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            for (const Pair& pair : pairs_) {
                fds.push_back({pair.game, POLLIN, 0});
                fds.push_back({pair.server, POLLIN, 0});
            }
        }
        if (poll(fds.data(), fds.size(), 200) <= 0) continue;
        // The pipe is emptied because poll() would otherwise return at once on every later turn.
        if (fds[1].revents != 0) {
            char drain[16];
            (void)!read(wake_[0], drain, sizeof drain);
        }
        if (fds[0].revents & POLLIN) {
            const int game = accept(listener_, nullptr, nullptr);
            const int server = game >= 0 ? socket(AF_INET, SOCK_STREAM, 0) : -1;
            const sockaddr_in address = Loopback(server_port_);
            if (server >= 0 &&
                connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                std::lock_guard lock(mutex_);
                pairs_.push_back({game, server});
                ++carried_;
            } else {
                if (game >= 0) close(game);
                if (server >= 0) close(server);
            }
            continue;  // the pair list changed: poll again
        }
        std::lock_guard lock(mutex_);
        // The indices still match pairs_, as Cut() never resizes it: i = 4 gives pair 1.
        for (size_t i = 2; i + 1 < fds.size(); i += 2) {
            Pair& pair = pairs_[(i - 2) / 2];
            for (size_t side = 0; side < 2; ++side) {
                if (fds[i + side].revents == 0) continue;
                const int from = side == 0 ? pair.game : pair.server;
                const int to = side == 0 ? pair.server : pair.game;
                char buffer[4096];
                const ssize_t n = from >= 0 ? recv(from, buffer, sizeof buffer, 0) : 0;
                // An end or error on either side closes both, which is also how a cut is
                // completed: recv() returns 0 after the shutdown.
                if (n <= 0 || to < 0 || !WriteAll(to, buffer, static_cast<size_t>(n))) {
                    Close(pair);
                    break;
                }
            }
        }
        // Removal waits until the loop is done, because erasing earlier would shift the pairs
        // against fds.
        std::erase_if(pairs_, [](const Pair& pair) { return pair.game < 0; });
    }
}

}  // namespace testing_support
