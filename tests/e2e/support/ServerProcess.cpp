/*
 * Runs the server program as a child process and reads its stderr on a second thread, which is how
 * tests learn its ports and follow what it does. The constructor forks, starts the reader and
 * waits for the ready line before it takes the ports out of the log. The reader and the waiting
 * methods share log_ and log_closed_ under mutex_, and changed_ wakes the waiters. pid_ and
 * exit_code_ track the child; both are -1 after Kill or after a Stop that ran out of time.
 */
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/process.h"

extern char** environ;

namespace testing_support {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-e2e-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds a real folder only on success. Otherwise
    // path_ stays empty, and ServerProcess then starts nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

ServerProcess::ServerProcess(std::vector<std::string> extra_args, std::vector<std::string> env) {
    if (folder_.path().empty()) return;
    database_ = folder_.path() + "/server.db";

    std::vector<std::string> args = {"--lobby-port", "0", "--match-port", "0"};
    bool database_given = false;
    for (const std::string& entry : env) {
        if (entry.starts_with("NINEFOLD_DB=")) {
            database_given = true;
            database_ = entry.substr(12);
        }
    }
    for (size_t i = 0; i + 1 < extra_args.size(); ++i) {
        // Read after env, so a --db here decides what database() returns when both name one. The
        // loop bound leaves out a last --db with no value behind it.
        if (extra_args[i] == "--db") {
            database_given = true;
            database_ = extra_args[i + 1];
        }
    }
    if (!database_given) {
        args.push_back("--db");
        args.push_back(database_);
    }
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    const std::string path = BuiltProgram("ninefold-server");
    int err_pipe[2];
    if (pipe(err_pipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(err_pipe[1], 2);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        close(err_pipe[0]);
        // putenv keeps the pointer and makes no copy; env lives until execve replaces the process.
        // Doing this after the fork leaves the test's own environment unchanged.
        for (auto& entry : env)
            putenv(entry.data());
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execve(path.c_str(), argv.data(), environ);
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers that
        // the child copied from the test process.
        _exit(127);
    }
    // The parent has to give up its write end, or the reader would never see end of file and
    // joining it would hang.
    close(err_pipe[1]);
    reader_ = std::thread([this, fd = err_pipe[0]] { ReadLog(fd); });
    if (!WaitForLog("[info] ready", std::chrono::seconds(20))) return;
    lobby_port_ = PortAfter("lobby server listening on ");
    match_port_ = PortAfter("match server listening on ");
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0 && exit_code_ == -1 && running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) reader_.join();
}

void ServerProcess::ReadLog(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        std::lock_guard lock(mutex_);
        log_.append(buffer, static_cast<size_t>(n));
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    log_closed_ = true;
    changed_.notify_all();
}

std::string ServerProcess::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

int ServerProcess::CountInLog(const std::string& text) const {
    // The server writes its log in batches (up to 20 ms apart): a running server's log is counted once
    // it has been quiet for a while longer, so that lines of what already happened are in.
    constexpr auto kQuiet = std::chrono::milliseconds(100);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    std::unique_lock lock(mutex_);
    // A wake within 100 ms starts the quiet period again; the 2 s deadline bounds this for a
    // server that keeps logging.
    while (!log_closed_ && std::chrono::steady_clock::now() < deadline &&
           changed_.wait_for(lock, kQuiet) == std::cv_status::no_timeout) {
    }
    int count = 0;
    for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + text.size()))
        ++count;
    return count;
}

bool ServerProcess::WaitForLog(const std::string& text, std::chrono::milliseconds timeout, int count) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mutex_);
    auto seen = [&] {
        int found = 0;
        for (size_t at = log_.find(text); at != std::string::npos; at = log_.find(text, at + text.size()))
            ++found;
        return found >= count;
    };
    while (!seen()) {
        // Tested after seen(), so text in the last lines before the log closed still counts.
        // Nothing more can arrive, so the rest of the timeout is not waited out.
        if (log_closed_) return false;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return seen();
    }
    return true;
}

uint16_t ServerProcess::PortAfter(const std::string& marker) const {
    const std::string log = Log();
    const size_t at = log.find(marker);
    if (at == std::string::npos) return 0;
    const size_t line_end = log.find('\n', at);
    std::string address = log.substr(at + marker.size(), line_end - at - marker.size());
    // The TCP port: a WebSocket port, if any, follows after a comma.
    address = address.substr(0, address.find(", "));
    // From "host:4000, host:4001" the cut above leaves "host:4000", which gives 4000. Taking the
    // last colon allows for colons in the host part.
    const size_t colon = address.rfind(':');
    return colon == std::string::npos ? 0 : static_cast<uint16_t>(std::stoi(address.substr(colon + 1)));
}

bool ServerProcess::running() {
    if (pid_ <= 0 || exit_code_ != -1) return false;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return true;
    // This waitpid call has reaped the child, so its result is kept for later calls. An end by
    // signal 15 is stored as 143.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

void ServerProcess::Kill() {
    if (!running()) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    exit_code_ = -1;
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
}

int ServerProcess::Stop(std::chrono::milliseconds timeout) {
    if (!running()) return exit_code_;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            exit_code_ = -1;
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The reader stops at the pipe's end of file, so after the join Log() includes what the server
    // wrote while stopping.
    if (reader_.joinable()) reader_.join();
    return exit_code_;
}

}  // namespace testing_support
