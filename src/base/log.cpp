/*
 * Formats log messages as single escaped lines and hands messages to a list of sinks. Log::Write
 * drops those below the minimum level and passes the rest unchanged to the sinks in the order they
 * were added; StderrSink adds time and level and escapes the text through LogLine, while
 * CaptureSink stores it as it came. Log's mutex guards both the level and the list and stays
 * locked while the sinks write, so a sink must not call back into the same Log.
 */
#include "base/log.h"

#include <algorithm>
#include <cstdio>

namespace base {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the four levels. With no default case, a compiler can warn
    // when a new level is not handled.
    return "?";
}

// Compares with LogLevelName, so both directions share one spelling. Case matters, and a new level
// has to be added to this list as well.
std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (LogLevelName(level) == name) return level;
    return std::nullopt;
}

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t Utf8SequenceAt(std::string_view text) {
    // The text must hold at least one byte, since the lead byte is read before any length check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Continuation bytes 0x80 to 0xBF, the leads 0xC0 and 0xC1 (overlong forms only) and those
    // above 0xF4 match no branch and return 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Only the second byte can have narrowed limits: E0 9F is refused because three bytes would
    // then encode a value below U+0800.
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out.append(prefix);
    out.push_back(kDigits[(value >> 4) & 0xF]);
    out.push_back(kDigits[value & 0xF]);
}

}  // namespace

std::string EscapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\\') {
            // Doubling the backslash keeps a message that literally contains \x0a distinct from
            // one with a real newline.
            out.append("\\\\");
            ++at;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, "\\x", byte);
            ++at;
        } else if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++at;
        } else if (const std::size_t length = Utf8SequenceAt(text.substr(at)); length == 0) {
            // Only the one bad byte is escaped and scanning resumes right after it: C3 followed by
            // "A" becomes \xc3A, so the letter is not swallowed.
            AppendHex(out, "\\x", byte);
            ++at;
        } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            // U+0080..U+009F: C1 controls, which terminals take as escapes.
            AppendHex(out, "\\u00", static_cast<unsigned char>(text[at + 1]));
            at += 2;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
    const auto millis = std::chrono::time_point_cast<std::chrono::milliseconds>(when);
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: at -1 ms the
    // date is 1969-12-31 and the time 23:59:59.999.
    const auto days = std::chrono::floor<std::chrono::days>(millis);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{millis - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

std::string LogLine(std::chrono::system_clock::time_point when, LogLevel level, std::string_view message) {
    std::string line = UtcTimestamp(when);
    // Twelve covers the brackets, spaces, newline and "warning", the longest level name; escapes
    // can still make the line longer.
    line.reserve(line.size() + message.size() + 12);
    line.append(" [").append(LogLevelName(level)).append("] ").append(EscapeForLog(message)).append("\n");
    return line;
}

void StderrSink::Write(LogLevel level, std::string_view message) {
    const std::string line = LogLine(std::chrono::system_clock::now(), level, message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CaptureSink::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep writing.
std::vector<CaptureSink::Entry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// Takes no lock itself, because Count does and a std::mutex must not be locked twice by one
// thread.
bool CaptureSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int CaptureSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts entries, not occurrences: a message with the text in it twice adds one, and an empty
    // text matches every entry.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

Log::Log() : Log(LogLevel::Info) {}
Log::Log(LogLevel min_level) : min_level_(min_level) {}

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    // Relies on the rising enum values; with the default Info, only Debug messages are dropped.
    if (level < min_level_) return;
    for (const auto& sink : sinks_)
        sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(mutex_);
    std::erase(sinks_, sink);
}

void Log::ClearSinks() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    min_level_ = level;
}

LogLevel Log::MinLevel() const {
    std::lock_guard lock(mutex_);
    return min_level_;
}

}  // namespace base
