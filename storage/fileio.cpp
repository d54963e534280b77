#include "fileio.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fileio {
namespace {

// A descriptor that is closed on every way out of a function.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void adopt(int fd) {
        close();
        fd_ = fd;
    }
    // Closes now, so that the caller learns of a failure to flush.
    int close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

bool IsFolder(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT names both a missing file and a missing folder on the way to it; the player
// is told which.
EInOutError MissingPathError(const std::string &path) {
    return InOutErrorOfCode(IsFolder(FolderOf(path)) ? ErrorFileNotFound : ErrorInvalidFilename);
}

// A symbolic link stays a link: its target is what gets replaced.
std::string ResolveLink(const std::string &path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char *resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

struct ExistingFile {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Opening for writing (without truncating) asks the system the very question that a
// direct write would: read-only files, immutable files and folders are refused here,
// before anything is written.
ExistingFile CheckWritableTarget(const std::string &target) {
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            return {};
        }
        throw InOutErrorFromErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    // A rename would put a plain file where a device or a pipe was.
    if (!S_ISREG(st.st_mode)) {
        throw InOutErrorOfCode(ErrorAccessDenied);
    }
    return {true, st.st_mode, st.st_uid, st.st_gid};
}

std::string TempNameIn(const std::string &folder) {
    static std::mt19937_64 generator{std::random_device{}() ^
                                     (static_cast<std::uint64_t>(::getpid()) << 32)};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = folder + "/.morix-";
    std::uint64_t bits = generator();
    for (int i = 0; i < 10; ++i) {
        name += digits[bits % 36];
        bits /= 36;
    }
    return name + ".tmp";
}

// The new file and its name; removed again unless the rename took it over.
class TempFile {
public:
    explicit TempFile(const std::string &folder) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TempNameIn(folder);
            const int fd =
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_.adopt(fd);
                name_ = std::move(name);
                return;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        // Created in the target's folder, so a missing folder shows up here.
        throw errno == ENOENT ? InOutErrorOfCode(ErrorInvalidFilename) : InOutErrorFromErrno(errno);
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    ~TempFile() {
        if (!name_.empty()) {
            fd_.close();
            ::unlink(name_.c_str());
        }
    }

    int fd() const { return fd_.get(); }
    const std::string &name() const { return name_; }
    int close() { return fd_.close(); }
    void released() { name_.clear(); }

private:
    UniqueFd fd_{-1};
    std::string name_;
};

void WriteAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw InOutErrorFromErrno(errno);
        }
        if (n == 0) {
            throw InOutErrorOfCode(ErrorDiskFull);
        }
        done += static_cast<std::size_t>(n);
    }
}

void SyncFolder(const std::string &folder) {
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new contents are in place already; a folder that cannot be flushed (some file
    // systems refuse) is no reason to report the save as failed.
    if (dir.valid()) {
        ::fsync(dir.get());
    }
}

} // namespace

std::string FolderOf(const std::string &path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadHead(const std::string &path, std::size_t limit) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        throw errno == ENOENT ? MissingPathError(path) : InOutErrorFromErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    // A folder, a device or a pipe is no file of ours; reading one could block for ever.
    if (!S_ISREG(st.st_mode)) {
        throw InOutErrorOfCode(ErrorAccessDenied);
    }
    std::string contents;
    std::size_t chunk = 4096;
    while (contents.size() < limit) {
        const std::size_t before = contents.size();
        const std::size_t want = std::min(chunk, limit - before);
        contents.resize(before + want);
        const ssize_t n = ::read(fd.get(), contents.data() + before, want);
        if (n < 0) {
            contents.resize(before);
            if (errno == EINTR) {
                continue;
            }
            throw InOutErrorFromErrno(errno);
        }
        contents.resize(before + static_cast<std::size_t>(n));
        if (n == 0) {
            break;
        }
        chunk = std::min<std::size_t>(chunk * 2, 1u << 20);
    }
    return contents;
}

void ReplaceContents(const std::string &path, std::string_view contents) {
    const std::string target = ResolveLink(path);
    const ExistingFile existing = CheckWritableTarget(target);
    const std::string folder = FolderOf(target);

    TempFile temp(folder);
    WriteAll(temp.fd(), contents);
    if (existing.exists) {
        // Ownership first: changing it clears set-id bits, which the mode then restores.
        if (::fchown(temp.fd(), existing.owner, existing.group) != 0) {
            // Only a privileged user may give a file away; the file then stays the saver's.
        }
        if (::fchmod(temp.fd(), existing.mode & 07777) != 0) {
            throw InOutErrorFromErrno(errno);
        }
    }
    if (::fsync(temp.fd()) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    if (temp.close() != 0) {
        throw InOutErrorFromErrno(errno);
    }
    if (::rename(temp.name().c_str(), target.c_str()) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    temp.released();
    SyncFolder(folder);
}

} // namespace fileio
