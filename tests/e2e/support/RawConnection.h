#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testing_support {

// A plain TCP connection to 127.0.0.1 for sending bytes no well-behaved client would send.
class RawConnection {
  public:
    explicit RawConnection(uint16_t port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool Write(const std::vector<uint8_t>& bytes);
    // Bytes received within the timeout (stops early once `at_least` have come).
    std::vector<uint8_t> Read(std::chrono::milliseconds timeout, size_t at_least = 1);
    // True when the server closes the connection within the timeout (anything it sends first is skipped).
    bool ClosedWithin(std::chrono::milliseconds timeout);

    // A whole message: size field, protocol id, payload.
    static std::vector<uint8_t> Frame(int16_t protocol, std::initializer_list<uint8_t> payload = {});

  private:
    int fd_ = -1;
    bool closed_ = false;
};

}  // namespace testing_support
