/*
 * Runs a private PostgreSQL server by starting its command line tools as child processes. The
 * constructor finds the tools, makes the folder, starts the watchdog, runs initdb, writes the
 * settings and calls Start; each step that fails sets error_ and returns, leaving running_ false.
 * RunTool is the one path to the tools, and NewDatabase, Sql and Number build on it. The watchdog
 * starts before initdb, so that the folder is cleaned up even when a later step ends the process.
 */
#include "common/PostgresCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace testing_support {
namespace {

// The newest PostgreSQL installed the Debian way (/usr/lib/postgresql/<major>/bin).
std::string FindBinFolder() {
    std::string best;
    int best_major = -1;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception, and the
    // caller sees an empty path.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const int major = std::atoi(entry.path().filename().c_str());
        // Versions compare as numbers, so 10 beats 9. A folder without pg_ctl is passed over, even
        // when its version is higher.
        if (major > best_major && std::filesystem::exists(entry.path() / "bin" / "pg_ctl")) {
            best_major = major;
            best = entry.path() / "bin";
        }
    }
    return best;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PostgresCluster& PostgresCluster::Shared() {
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster(bool durable) {
    bin_ = FindBinFolder();
    if (bin_.empty()) {
        error_ = "no PostgreSQL under /usr/lib/postgresql (scripts/setup installs it)";
        return;
    }
    // A short path: the socket's full name must fit in 107 bytes.
    std::string pattern = "/tmp/ninefold-pg-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "mkdtemp failed";
        return;
    }
    folder_ = pattern;
    if (::geteuid() == 0) {
        const passwd* owner = ::getpwnam("postgres");
        if (owner == nullptr) {
            error_ = "running as root, but there is no postgres system user to run the server as";
            return;
        }
        owner_uid_ = owner->pw_uid;
        owner_gid_ = owner->pw_gid;
        switch_user_ = true;
        // The server's user must own the folder, because initdb creates the data folder inside it
        // as that user.
        if (::chown(folder_.c_str(), owner_uid_, owner_gid_) != 0) {
            error_ = "cannot give " + folder_ + " to the postgres user";
            return;
        }
    }
    // The watchdog reads its end of the pipe until every writer is gone, that is until this process
    // ended, then stops the server at once and removes the folder.
    int fds[2];
    // Close-on-exec keeps the write end out of the tools and the server. If the server inherited
    // it, the watchdog would never see the end of the pipe while the server ran.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return;
    }
    // $1 is the folder. The server's process number is read only once the pipe has closed, so a
    // server restarted through Stop and Start is still found. It gets 100 x 0.1 s, about 10 s, to
    // go after QUIT before KILL follows.
    const std::string script =
        "cat >/dev/null; pid=$(head -n 1 \"$1/data/postmaster.pid\" 2>/dev/null); "
        "if [ -n \"$pid\" ]; then kill -QUIT \"$pid\" 2>/dev/null; i=0; "
        "while kill -0 \"$pid\" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done; "
        "kill -KILL \"$pid\" 2>/dev/null; fi; rm -rf \"$1\"";
    // Started through a child that exits at once, so that the watchdog belongs to no process tree of
    // ours: a test runner that kills a timed-out test with all its descendants leaves it to clean up.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::setsid();
        // The copy of the read end on descriptor 0 survives the exec, while both original
        // descriptors close there, so the watchdog does not hold its own pipe open.
        if (::fork() == 0) {
            ::dup2(fds[0], 0);
            ::execl("/bin/sh", "sh", "-c", script.c_str(), "sh", folder_.c_str(),
                    static_cast<char*>(nullptr));
        }
        ::_exit(0);
    }
    ::close(fds[0]);
    watchdog_pipe_ = fds[1];
    if (middle < 0) {
        error_ = "fork failed";
        return;
    }
    // Reaps the middle child, which exits as soon as it has forked the watchdog.
    int status = 0;
    ::waitpid(middle, &status, 0);

    const std::string data = folder_ + "/data";
    std::string output;
    if (!RunTool("initdb", {"-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--locale=C", "-N"},
                 true, &output)) {
        error_ = "initdb failed: " + output;
        return;
    }
    // Only the socket in the folder. Tests skip the syncs to disk: the machine does not lose power, and
    // a killed server's writes are still in the system's cache.
    std::ofstream conf(data + "/postgresql.conf", std::ios::app);
    // Appended at the end because PostgreSQL takes the last value given for a setting.
    conf << "\nlisten_addresses = ''\nunix_socket_directories = '" << folder_
         << "'\nmax_connections = 200\nshared_buffers = " << (durable ? "256MB" : "32MB") << "\n";
    if (!durable) conf << "fsync = off\nfull_page_writes = off\n";
    // Flushes the settings to the file before the server reads them.
    conf.close();
    if (!Start()) return;
}

PostgresCluster::~PostgresCluster() {
    // Without a pipe no watchdog was started, so there is nothing to wait for. Otherwise closing
    // the pipe sets off the cleanup, and the loop below waits up to 1000 x 20 ms = 20 s, longer
    // than the watchdog's 10 s of patience with the server.
    if (watchdog_pipe_ < 0) return;
    ::close(watchdog_pipe_);
    // The watchdog stops the server and removes the folder; wait for it, so the cluster is gone when
    // the object is.
    for (int i = 0; i < 1000 && std::filesystem::exists(folder_); ++i)
        ::usleep(20000);
}

// Forks, sends the tool's output and errors to <tool>.out in the cluster's folder, and waits for
// it to end. The next run of the same tool overwrites that file, so a caller that wants the text
// must ask for it here.
bool PostgresCluster::RunTool(const std::string& tool, const std::vector<std::string>& args, bool as_owner,
                              std::string* output) {
    const std::string log = folder_ + "/" + tool + ".out";
    const std::string program = bin_ + "/" + tool;
    std::vector<std::string> argv_text = {program};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    // These pointers lead into argv_text, which must stay unchanged until the exec. Both lists are
    // made before the fork, so the child allocates nothing for them.
    std::vector<char*> argv;
    for (std::string& arg : argv_text)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const bool switch_user = as_owner && switch_user_;
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        const int null_in = ::open("/dev/null", O_RDONLY);
        if (null_in >= 0) ::dup2(null_in, 0);
        if (switch_user) {
            if (out >= 0 && ::fchown(out, owner_uid_, owner_gid_) != 0) ::_exit(126);
            // The order matters: once the user is changed, the process may no longer change its
            // groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(owner_gid_) != 0 || ::setuid(owner_uid_) != 0)
                ::_exit(126);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (child < 0) return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    if (output != nullptr) *output = ReadAll(log);
    // A tool ended by a signal counts as failed, as do 126 (the user could not be switched) and
    // 127 (the program could not be run).
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PostgresCluster::Start() {
    std::string output;
    // -w makes pg_ctl wait, here up to 30 s, until the server accepts connections, so callers can
    // connect as soon as this returns true.
    running_ =
        RunTool("pg_ctl", {"-D", folder_ + "/data", "-l", folder_ + "/server.log", "-w", "-t", "30", "start"},
                true, &output);
    if (!running_) error_ = "pg_ctl start failed: " + output + ReadAll(folder_ + "/server.log");
    return running_;
}

bool PostgresCluster::Stop() {
    std::string output;
    const bool stopped =
        RunTool("pg_ctl", {"-D", folder_ + "/data", "-m", "fast", "-w", "stop"}, true, &output);
    if (!stopped) error_ = "pg_ctl stop failed: " + output;
    // A failed stop leaves the flag as it was.
    running_ = running_ && !stopped;
    return stopped;
}

std::string PostgresCluster::Url(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_ + "&user=postgres";
}

// Returns empty without touching error() when the server is not running.
std::string PostgresCluster::NewDatabase() {
    if (!running_) return {};
    // The counter goes up even when createdb fails, so a name is not tried twice: process 1234
    // gets test_1234_1, then test_1234_2.
    const std::string name = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++databases_);
    std::string output;
    // Runs as the test's own user; the cluster's authentication setting lets it log in as postgres
    // without a password.
    if (!RunTool("createdb", {"-h", folder_, "-U", "postgres", name}, false, &output)) {
        error_ = "createdb failed: " + output;
        return {};
    }
    return Url(name);
}

bool PostgresCluster::Sql(const std::string& database, const std::string& sql, std::string* output) {
    std::string printed;
    // ON_ERROR_STOP turns a failed statement into a failing exit code, and -X keeps a personal
    // psqlrc from changing the output.
    const bool ok = RunTool("psql",
                            {"-h", folder_, "-U", "postgres", "-d", database, "-v", "ON_ERROR_STOP=1", "-X",
                             "-q", "-A", "-t", "-c", sql},
                            false, &printed);
    if (!ok) error_ = "psql failed: " + printed;
    if (output != nullptr) *output = printed;
    return ok;
}

long long PostgresCluster::Number(const std::string& database, const std::string& sql) {
    std::string printed;
    if (!Sql(database, sql, &printed)) return -1;
    char* end = nullptr;
    const long long value = std::strtoll(printed.c_str(), &end, 10);
    // "42\n" gives 42. Text that does not start with a number, such as the empty line of a NULL,
    // gives -1, so a query whose real answer is -1 looks like a failure.
    return end == printed.c_str() ? -1 : value;
}

}  // namespace testing_support
