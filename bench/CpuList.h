#pragma once

#include <sched.h>

#include <optional>
#include <string>

// A set of CPUs written as taskset writes it ("0-5,8,10-11"); none when the text is not such a list.
inline std::optional<cpu_set_t> ParseCpuList(const std::string& text) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find(',', at);
        const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::size_t dash = part.find('-');
        try {
            std::size_t used = 0;
            const int first = std::stoi(part.substr(0, dash), &used);
            if (used != (dash == std::string::npos ? part.size() : dash)) return std::nullopt;
            int last = first;
            if (dash != std::string::npos) {
                last = std::stoi(part.substr(dash + 1), &used);
                if (used != part.size() - dash - 1) return std::nullopt;
            }
            if (first < 0 || last < first || last >= CPU_SETSIZE) return std::nullopt;
            for (int cpu = first; cpu <= last; ++cpu)
                CPU_SET(cpu, &cpus);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (CPU_COUNT(&cpus) == 0) return std::nullopt;
    return cpus;
}

// Keeps the calling thread (and the threads and processes it starts later) on `cpus`; false when the
// system refuses.
inline bool PinTo(const cpu_set_t& cpus) {
    return sched_setaffinity(0, sizeof cpus, &cpus) == 0;
}

// The set written as taskset writes it ("0-5,8").
inline std::string CpuListText(const cpu_set_t& cpus) {
    std::string text;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &cpus)) continue;
        int last = cpu;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &cpus))
            ++last;
        if (!text.empty()) text += ',';
        text += std::to_string(cpu);
        if (last > cpu) text += '-' + std::to_string(last);
        cpu = last;
    }
    return text;
}

// Whether the two sets share a CPU.
inline bool CpusOverlap(const cpu_set_t& a, const cpu_set_t& b) {
    cpu_set_t both;
    CPU_AND(&both, &a, &b);
    return CPU_COUNT(&both) > 0;
}
