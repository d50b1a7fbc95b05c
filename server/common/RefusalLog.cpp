/*
 * Caps the log lines per address with a fixed window that opens at a refusal, not a sliding one. A
 * suppressed count is handed out once, by Note, Forget or Sweep, whichever comes first.
 */
#include "server/common/RefusalLog.h"

namespace server {

RefusalLog::Verdict RefusalLog::Note(const asio::ip::address& address, Clock::time_point now) {
    auto [found, added] = addresses_.try_emplace(address);
    Window& window = found->second;
    Verdict verdict;
    if (added || now - window.start >= window_) {
        // Taken before the reset below wipes it. With 5 lines per window, 8 refusals write 5 and
        // suppress 3; the next one after the window returns that 3.
        verdict.suppressed = window.suppressed;
        window = Window{now, 0, 0};
    }
    if (window.written < lines_) {
        ++window.written;
        verdict.write = true;
    } else {
        ++window.suppressed;
    }
    return verdict;
}

std::size_t RefusalLog::Forget(const asio::ip::address& address) {
    const auto found = addresses_.find(address);
    if (found == addresses_.end()) return 0;
    const std::size_t suppressed = found->second.suppressed;
    addresses_.erase(found);
    return suppressed;
}

std::vector<RefusalLog::Report> RefusalLog::Sweep(Clock::time_point now) {
    std::vector<Report> reports;
    std::erase_if(addresses_, [&](const auto& entry) {
        // An open window stays: erasing it would give the address a fresh allowance of lines too
        // early.
        if (now - entry.second.start < window_) return false;
        if (entry.second.suppressed > 0) reports.push_back({entry.first, entry.second.suppressed});
        return true;
    });
    return reports;
}

}  // namespace server
