#include "engine/core/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <system_error>

namespace engine {

namespace {

std::string errnoText(int code) {
    return std::strerror(code);
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (late write-back errors on some file systems) can be reported.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view data, int& failure) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            return false;
        }
        data.remove_prefix(std::size_t(written));
    }
    return true;
}

// Unique within the process by the counter, across processes by the pid; the random part keeps a name
// from a recycled pid's leftover from colliding.
std::string temporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return AtomicFile::temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
           std::to_string(counter.fetch_add(1));
}

bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::string AtomicFile::temporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

bool AtomicFile::write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    if (path.filename().empty()) return fail(error, "'" + path.string() + "' names no file");
    const auto folder = folderOf(path);

    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / temporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int e = errno;
            return fail(error,
                        "cannot create a temporary file in '" + folder.string() + "': " + errnoText(e));
        }
    }
    if (fd < 0) return fail(error, "cannot find a free temporary name in '" + folder.string() + "'");
    FileDescriptor file(fd);

    auto abandon = [&](std::string text) {
        if (file.get() >= 0) file.close();
        ::unlink(temporary.c_str());
        return fail(error, std::move(text));
    };

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(file.get(), old.st_mode & 07777) != 0) {
        const int e = errno;
        return abandon("cannot copy the permissions of '" + path.string() + "': " + errnoText(e));
    }

    // Messages name the target, not the temporary: its name changes at every attempt, and a caller that
    // retries (autosave on a full disk) must be able to tell the same failure from a new one.
    const std::string beside = "a temporary file for '" + path.string() + "'";
    int failure = 0;
    if (!writeAll(file.get(), contents, failure))
        return abandon("cannot write " + beside + ": " + errnoText(failure));
    if (::fsync(file.get()) != 0) {
        const int e = errno;
        return abandon("cannot flush " + beside + ": " + errnoText(e));
    }
    if (file.close() != 0) {
        const int e = errno;
        return abandon("cannot close " + beside + ": " + errnoText(e));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int e = errno;
        return abandon("cannot rename " + beside + " over it: " + errnoText(e));
    }

    // Without this the rename itself may not survive a power cut, though the contents would.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        const int e = errno;
        return fail(error, "'" + path.string() +
                               "' was replaced but its folder cannot be opened to flush it: " + errnoText(e));
    }
    if (::fsync(dir.get()) != 0 && errno != EINVAL) {
        const int e = errno;
        return fail(error,
                    "'" + path.string() + "' was replaced but flushing its folder failed: " + errnoText(e));
    }
    return true;
}

std::size_t AtomicFile::removeStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = temporaryPrefix(path);
    std::size_t removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folderOf(path), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        long pid = 0;
        try {
            pid = std::stol(rest.substr(0, dash));
        } catch (const std::exception&) {
            continue;
        }
        // Only the writers that are gone: a live one (another instance of the game) may be mid-write.
        if (pid <= 0 || (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace engine
