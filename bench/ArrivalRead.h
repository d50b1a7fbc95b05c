#pragma once

#include <sys/socket.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <system_error>

#include "net/korvid/AsioConfig.h"

namespace bench {

// A client's reads with the time the kernel took each one's data in (SO_TIMESTAMPNS), so that a
// latency can end where the answer reached the client's socket, before the client's own thread got
// round to it: what the server (or the peer) took, without the load generator's own queue.

inline int64_t RealtimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

inline void StampArrivals(asio::ip::tcp::socket& socket) {
    const int on = 1;
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
}

// One non-blocking read into `into`: the byte count (0 at the end of the stream) and in `arrival_ns`
// when the kernel took in the last of those bytes (CLOCK_REALTIME; now when it says nothing), or -1
// with `error` set (would_block when nothing is there).
inline std::ptrdiff_t ReadWithArrival(asio::ip::tcp::socket& socket, std::span<uint8_t> into,
                                      int64_t& arrival_ns, std::error_code& error) {
    iovec data{into.data(), into.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t count = 0;
    do {
        count = ::recvmsg(socket.native_handle(), &message, MSG_DONTWAIT);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        error = (errno == EAGAIN || errno == EWOULDBLOCK) ? make_error_code(asio::error::would_block)
                                                          : std::error_code(errno, std::system_category());
        return -1;
    }
    arrival_ns = RealtimeNs();
    for (cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr; part = CMSG_NXTHDR(&message, part)) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_TIMESTAMPNS) continue;
        timespec stamp{};
        __builtin_memcpy(&stamp, CMSG_DATA(part), sizeof stamp);
        arrival_ns = static_cast<int64_t>(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec;
    }
    return count;
}

}  // namespace bench
