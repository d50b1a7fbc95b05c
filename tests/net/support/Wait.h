#pragma once

#include <chrono>
#include <thread>

namespace korvid_test {

inline constexpr std::chrono::milliseconds kTimeout{5000};

// Re-checks `condition` every millisecond until it holds or `timeout` passes; returns the last result.
template <typename Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds timeout = kTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace korvid_test
