/*
 * Writes and reads whole files through POSIX calls. Both writers start with WriteTemporary, which
 * hands back the name of a finished, synced file beside the target. From there they differ in one
 * call: rename() takes over an existing target, link() refuses one, and SyncFolder then makes the
 * new folder entry durable. The reader opens first and checks the file type on the descriptor it
 * holds. No state is kept between calls; a failure travels back as the result plus a text.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

namespace engine {
namespace {

std::string Reason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// Owns one descriptor and closes it on every return path. It cannot be copied, as two owners would
// close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now so that a failing close (delayed write error) is seen.
    int Close() {
        int rc = ::close(fd_);
        // Marks the descriptor as gone even when close() failed, so the destructor does not close
        // a number that may since belong to another file.
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

// write() may take fewer bytes than offered, so the loop drops what was taken and offers the rest:
// of 10 bytes with 4 written, the next call gets the last 6. A signal before any byte was written
// (EINTR) just repeats the call.
bool WriteAll(int fd, std::string_view data, int& err) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A bare name such as "prefs" has an empty parent path, which open() would reject, so it becomes
// the current folder.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        error = "open folder " + folder.string() + ": " + Reason(errno);
        return false;
    }
    // Some file systems cannot sync a folder; the rename itself has still happened.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS) {
        error = "sync folder " + folder.string() + ": " + Reason(errno);
        return false;
    }
    return true;
}

// Writes `data` to a new temporary file beside `target` and syncs it.
std::optional<std::string> WriteTemporary(const std::filesystem::path& target, std::string_view data,
                                          std::string& error) {
    // mkostemp() overwrites the six X in place, so `name` holds the real file name afterwards.
    // Staying in the target's folder keeps both names on one file system, which rename() and
    // link() need.
    std::string name = target.string() + ".tmp.XXXXXX";
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        error = "create temporary file in " + FolderOf(target).string() + ": " + Reason(errno);
        return std::nullopt;
    }
    int err = 0;
    const char* step = nullptr;
    if (!WriteAll(fd.Get(), data, err)) {
        step = "write ";
    } else if (::fsync(fd.Get()) != 0) {
        err = errno;
        step = "sync ";
    } else if (fd.Close() != 0) {
        err = errno;
        step = "close ";
    }
    // The chain above stops at its first failing step; a null `step` means that all three
    // succeeded.
    if (step != nullptr) {
        error = step + name + ": " + Reason(err);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    // The file now exists under this name, and the caller must rename or unlink it.
    return name;
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view data, std::string& error) {
    auto temporary = WriteTemporary(target, data, error);
    if (!temporary) return false;
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        error = "rename " + *temporary + " to " + target.string() + ": " + Reason(errno);
        ::unlink(temporary->c_str());
        return false;
    }
    return SyncFolder(FolderOf(target), error);
}

CreateResult CreateFileAtomically(const std::filesystem::path& target, std::string_view data,
                                  std::string& error) {
    auto temporary = WriteTemporary(target, data, error);
    if (!temporary) return CreateResult::kFailed;
    // link() fails when the name is taken, unlike rename(), so an existing file survives.
    int rc = ::link(temporary->c_str(), target.c_str());
    // Saved before unlink(), which may change errno. The temporary name goes in both cases: after
    // a successful link() the data stays reachable through the target's name.
    int err = errno;
    ::unlink(temporary->c_str());
    if (rc != 0) {
        if (err == EEXIST) return CreateResult::kExists;
        error = "create " + target.string() + ": " + Reason(err);
        return CreateResult::kFailed;
    }
    return SyncFolder(FolderOf(target), error) ? CreateResult::kCreated : CreateResult::kFailed;
}

ReadResult ReadWholeFile(const std::filesystem::path& file, std::string& data, std::string& error) {
    data.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer before
    // its type could be checked.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Valid()) {
        // Copied first, because building the message could change errno before the ENOENT test.
        int err = errno;
        error = Reason(err);
        return err == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = Reason(errno);
        return ReadResult::kFailed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return ReadResult::kNotAFile;
    }
    // The flag was only needed for opening; the reads below use a normal blocking descriptor.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = Reason(errno);
        return ReadResult::kFailed;
    }
    // The size is only a hint for the allocation. The loop reads until read() returns 0, so a file
    // that grows or shrinks meanwhile is still read to its end.
    data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason(errno);
            return ReadResult::kFailed;
        }
        if (n == 0) return ReadResult::kRead;
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace engine
