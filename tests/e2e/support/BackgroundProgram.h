#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A program (no shell) running in the background while the test goes on, its two output streams
// collected line by line with the time each line arrived, so a test can wait for a line and measure
// the time between two.
class BackgroundProgram {
  public:
    using Clock = std::chrono::steady_clock;
    struct Line {
        Clock::time_point at;
        std::string text;
    };

    // Starts `path` with `args` and the environment plus `env` entries ("NAME=value", replacing an
    // inherited entry of that name).
    BackgroundProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& env = {});
    // Kills the program if it is still running.
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool started() const { return pid_ > 0; }
    Clock::time_point started_at() const { return started_at_; }

    // The exit code once the program has ended within the timeout (128 + the signal when a signal
    // ended it), nothing while it still runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool running();
    // Ends it with SIGKILL (if it still runs) and collects what it wrote.
    void Kill();
    // True when the program ended by a signal this object did not send.
    bool died_of_signal() const { return signal_ != 0 && !killed_; }
    bool killed() const { return killed_; }

    std::string Out() const;
    std::string Err() const;
    std::vector<Line> ErrLines() const;
    // When the first stderr line holding `text` (the count-th such line) arrived, once it has within
    // the timeout; nothing when the program ended or the time ran out first.
    std::optional<Clock::time_point> WaitForErr(const std::string& text, std::chrono::milliseconds timeout,
                                                int count = 1) const;

  private:
    struct Stream {
        std::string text;
        std::string partial;
        std::vector<Line> lines;
        bool closed = false;
    };
    void Read(int fd, Stream& stream);
    void Reap(int status);
    void JoinReaders();

    pid_t pid_ = -1;
    Clock::time_point started_at_;
    int exit_code_ = -1;
    int signal_ = 0;
    bool killed_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Stream out_;
    Stream err_;
    std::thread out_reader_;
    std::thread err_reader_;
};

}  // namespace testing_support
