#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The real ninefold-server running in the background on loopback, on ports the system picks, with a
// database in a fresh temporary folder. Its log (stderr) is collected as it comes.
class ServerProcess {
  public:
    // Starts the server with --lobby-port 0 --match-port 0 --db <temp>/server.db plus `extra_args` (no
    // --db of its own when `extra_args` has one or `env` names NINEFOLD_DB), with the extra environment
    // entries ("NAME=value"), and waits until it reports its ports and "ready". started() tells whether
    // that happened.
    explicit ServerProcess(std::vector<std::string> extra_args = {}, std::vector<std::string> env = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return lobby_port_ != 0 || match_port_ != 0; }
    // The temporary folder, removed with the process object.
    const std::string& folder() const { return folder_.path(); }
    uint16_t lobby_port() const { return lobby_port_; }
    uint16_t match_port() const { return match_port_; }
    const std::string& database() const { return database_; }
    bool running();

    // Everything logged so far.
    std::string Log() const;
    // True once the log holds `text` (at least `count` times) within `timeout`.
    bool WaitForLog(const std::string& text, std::chrono::milliseconds timeout, int count = 1) const;
    // How often the log holds `text`, counted once a running server's log has been quiet for 100 ms.
    int CountInLog(const std::string& text) const;

    // SIGTERM, then waits for the exit; the exit code, or -1 when it had to be killed.
    int Stop(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // SIGKILL at once, as a crash or a power cut would end it: nothing of its own stopping runs.
    void Kill();

  private:
    void ReadLog(int fd);
    uint16_t PortAfter(const std::string& marker) const;

    ScratchFolder folder_;
    std::string database_;
    pid_t pid_ = -1;
    int exit_code_ = -1;
    uint16_t lobby_port_ = 0;
    uint16_t match_port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::string log_;
    bool log_closed_ = false;
    std::thread reader_;
};

}  // namespace testing_support
