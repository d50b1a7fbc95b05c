/*
 * Starts a program with fork and exec, with its stdout and stderr each going into a pipe that a
 * thread of its own drains. The two reader threads fill the streams under mutex_ and signal
 * changed_, which WaitForErr sleeps on. The exit status is collected through waitpid by running()
 * or Kill() and kept in exit_code_, where -1 means not collected yet. The readers are joined once
 * the program has ended, by Wait or by the destructor.
 */
#include "support/BackgroundProgram.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace testing_support {
namespace {

// The inherited environment with `extra` entries added, each replacing an entry of the same name.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> entries;
    // An entry without '=' counts as all name, since find then gives npos and substr takes the
    // whole string.
    auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || name_of(x) == name_of(entry);
        if (!replaced) entries.push_back(entry);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

}  // namespace

BackgroundProgram::BackgroundProgram(const std::string& path, const std::vector<std::string>& args,
                                     const std::vector<std::string>& env) {
    // Everything the child needs is built before the fork: it only redirects and execs.
    std::vector<std::string> env_entries = Environment(env);
    // The pointers refer into env_entries, so that vector must not change or go away before the
    // exec; argv depends on argv_strings in the same way.
    std::vector<char*> envp;
    for (std::string& entry : env_entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_strings = {path};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out_pipe[2];
    int err_pipe[2];
    // On a failed pipe pid_ stays -1, so started() is false and the other methods treat the
    // program as never run.
    if (pipe(out_pipe) != 0) return;
    if (pipe(err_pipe) != 0) {
        close(out_pipe[0]);
        close(out_pipe[1]);
        return;
    }
    started_at_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        // Descriptors 1 and 2 now hold the pipes, so the four originals can be closed and the new
        // program inherits no spare pipe end from here.
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        close(out_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[0]);
        close(err_pipe[1]);
        execve(path.c_str(), argv.data(), envp.data());
        // Reached only when execve fails, which the parent sees as exit code 127 while started()
        // is still true. _exit skips the exit handlers and stdio buffers copied from the test
        // process.
        _exit(127);
    }
    // The parent must drop its write ends, or the readers would never see the end of the stream.
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (pid_ < 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        return;
    }
    out_reader_ = std::thread([this, fd = out_pipe[0]] { Read(fd, out_); });
    err_reader_ = std::thread([this, fd = err_pipe[0]] { Read(fd, err_); });
}

BackgroundProgram::~BackgroundProgram() {
    // Kill comes first because a reader ends only when the write end of its pipe is closed.
    Kill();
    JoinReaders();
}

void BackgroundProgram::Read(int fd, Stream& stream) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        // One time is taken for each read, so lines that arrive in the same chunk share it.
        const auto now = Clock::now();
        std::lock_guard lock(mutex_);
        stream.text.append(buffer, static_cast<size_t>(n));
        stream.partial.append(buffer, static_cast<size_t>(n));
        // A chunk may end in the middle of a line: "ab\ncd" stores the line "ab" and leaves "cd"
        // in partial for the next read.
        for (size_t end = stream.partial.find('\n'); end != std::string::npos;
             end = stream.partial.find('\n')) {
            stream.lines.push_back({now, stream.partial.substr(0, end)});
            stream.partial.erase(0, end + 1);
        }
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    // Output that ends without a newline still becomes a last line, stored before closed is set so
    // that a waiter finds it.
    if (!stream.partial.empty()) stream.lines.push_back({Clock::now(), stream.partial});
    stream.partial.clear();
    stream.closed = true;
    changed_.notify_all();
}

// A signal is reported the way a shell does it: SIGKILL, number 9, gives 128 + 9 = 137.
void BackgroundProgram::Reap(int status) {
    if (WIFEXITED(status)) {
        exit_code_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        signal_ = WTERMSIG(status);
        exit_code_ = 128 + signal_;
    }
}

bool BackgroundProgram::running() {
    // A child can be collected only once, so a stored exit code must stop any further waitpid on
    // that pid.
    if (pid_ <= 0 || exit_code_ != -1) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    Reap(status);
    return false;
}

std::optional<int> BackgroundProgram::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (running()) {
        // The deadline is checked after running(), so a timeout of zero still notices a program
        // that has already ended.
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (pid_ <= 0) return std::nullopt;
    // The streams close with the program (unless it left a child holding them).
    JoinReaders();
    return exit_code_;
}

void BackgroundProgram::Kill() {
    if (running()) {
        // Set only if the program had not been found ended just before, so died_of_signal() still
        // reports a crash that came earlier.
        killed_ = true;
        kill(pid_, SIGKILL);
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) Reap(status);
    }
}

void BackgroundProgram::JoinReaders() {
    if (out_reader_.joinable()) out_reader_.join();
    if (err_reader_.joinable()) err_reader_.join();
}

std::string BackgroundProgram::Out() const {
    std::lock_guard lock(mutex_);
    return out_.text;
}

std::string BackgroundProgram::Err() const {
    std::lock_guard lock(mutex_);
    return err_.text;
}

std::vector<BackgroundProgram::Line> BackgroundProgram::ErrLines() const {
    std::lock_guard lock(mutex_);
    return err_.lines;
}

std::optional<BackgroundProgram::Clock::time_point> BackgroundProgram::WaitForErr(
    const std::string& text, std::chrono::milliseconds timeout, int count) const {
    const auto deadline = Clock::now() + timeout;
    std::unique_lock lock(mutex_);
    for (;;) {
        // Each wake-up counts again from the first line, so lines that arrived before the call
        // count too.
        int found = 0;
        for (const Line& line : err_.lines) {
            if (line.text.find(text) != std::string::npos && ++found == count) return line.at;
        }
        // Tested after the scan, so a match in the last output is found even when the stream has
        // closed.
        if (err_.closed) return std::nullopt;
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && Clock::now() >= deadline)
            return std::nullopt;
    }
}

}  // namespace testing_support
