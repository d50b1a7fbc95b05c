#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);
// "debug", "info", "warning" or "error"; nothing for any other text.
std::optional<LogLevel> ParseLogLevel(std::string_view name);

// `text` safe to write as one log line: control characters (newline, ESC, NUL, DEL, C1 ...) and bytes
// that are not UTF-8 become \xNN (C1 as \u00NN), and a backslash becomes \\, so nothing a peer
// sends can end a line early, forge another or drive the operator's terminal.
std::string EscapeForLog(std::string_view text);

// "2027-01-02T02:14:28.123Z": the time in UTC to the millisecond.
std::string UtcTimestamp(std::chrono::system_clock::time_point when);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// "2027-01-02T02:14:28.123Z [level] message\n", the message escaped: one line as StderrSink writes it.
std::string LogLine(std::chrono::system_clock::time_point when, LogLevel level, std::string_view message);

// Writes "2027-01-02T02:14:28.123Z [level] message" lines to stderr, the message escaped.
class StderrSink : public LogSink {
  public:
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps every line in memory; tests read it back.
class CaptureSink : public LogSink {
  public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override;
    std::vector<Entry> Entries() const;
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// The log of one program. Safe to call from any thread: the network layer logs
// from its completion threads.
class Log {
  public:
    Log();
    explicit Log(LogLevel min_level);

    void Write(LogLevel level, std::string_view message);
    void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }

    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);
    void ClearSinks();
    void SetMinLevel(LogLevel level);
    LogLevel MinLevel() const;

  private:
    mutable std::mutex mutex_;
    LogLevel min_level_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace base
