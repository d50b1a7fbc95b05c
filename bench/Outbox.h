#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <system_error>
#include <vector>

#include "net/korvid/AsioConfig.h"

namespace bench {

// A simulated client's sending side: a message goes to the socket at once, on the calling thread, as a
// game sends it, so the time taken just before it is the time it left; only what the socket does not
// take at once waits, in order, for asynchronous writes. (A message queued behind another's completion
// would wait for the client's own thread to come round, and that wait would count against the server.)
class Outbox {
  public:
    // `keep` (the owner's shared_ptr) is held by any write left pending.
    template <typename Keep>
    void Send(asio::ip::tcp::socket& socket, std::span<const uint8_t> bytes, const Keep& keep) {
        if (queue_.empty()) {
            std::error_code error;
            if (!socket.non_blocking()) socket.non_blocking(true, error);
            const std::size_t sent =
                error ? 0 : socket.write_some(asio::buffer(bytes.data(), bytes.size()), error);
            if (error && error != asio::error::would_block && error != asio::error::try_again) return;
            bytes = bytes.subspan(sent);
            if (bytes.empty()) return;
        }
        queue_.emplace_back(bytes.begin(), bytes.end());
        if (queue_.size() == 1) WriteFront(socket, keep);
    }

  private:
    template <typename Keep>
    void WriteFront(asio::ip::tcp::socket& socket, const Keep& keep) {
        asio::async_write(socket, asio::buffer(queue_.front()),
                          [this, &socket, keep](const std::error_code& error, std::size_t) {
                              queue_.pop_front();
                              if (error) {
                                  queue_.clear();
                                  return;
                              }
                              if (!queue_.empty()) WriteFront(socket, keep);
                          });
    }

    std::deque<std::vector<uint8_t>> queue_;
};

}  // namespace bench
