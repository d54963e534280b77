#include "fileio.h"
#include "uniquefd.h"

#include "errors.h"
#include "util/programdir.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fileio {

int FileCalls::Lock(int fd, int operation) {
    return ::flock(fd, operation);
}

ssize_t FileCalls::Write(int fd, const void *data, std::size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
}

int FileCalls::Sync(int fd) {
    return ::fsync(fd);
}

int FileCalls::Close(int fd) {
    return ::close(fd);
}

int FileCalls::Rename(int folder, const char *from, const char *to) {
    return ::renameat(folder, from, folder, to);
}

FileCalls &SystemFileCalls() {
    static FileCalls system;
    return system;
}

namespace {

bool IsFolder(const std::string &path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT names both a missing file and a missing folder on the way to it; the player
// is told which.
EInOutError MissingPathError(const std::string &path) {
    return InOutErrorOfCode(IsFolder(FolderOf(path)) ? ErrorFileNotFound : ErrorInvalidFilename);
}

// ---- Paths followed as the kernel follows them where it protects links ----

// The most links that one path may lead through, as the kernel allows.
constexpr int MaxLinks = 40;

// The kernel's rule for following a link where it protects links (fs.protected_symlinks):
// in a folder that is sticky and writable by everyone, a link is followed only for the user
// who owns it, or when the folder's owner owns it too. Elsewhere every link is followed.
// The program keeps the rule whatever the system's setting, so that nobody can make a save
// of another user's land in a file of that user's through a link of theirs in /tmp.
bool MayFollow(const struct stat &folder, const struct stat &link) {
    if (link.st_uid == ::geteuid()) {
        return true;
    }
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) {
        return true;
    }
    return folder.st_uid == link.st_uid;
}

// The names of a path in order, without empty ones but for a last one where the path ends
// in "/" (it names the folder itself then).
std::deque<std::string> NamesOf(const std::string &path) {
    std::deque<std::string> names;
    std::size_t from = 0;
    while (from < path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from) {
            names.push_back(path.substr(from, slash - from));
        }
        from = slash + 1;
    }
    if (!path.empty() && path.back() == '/') {
        names.emplace_back();
    }
    return names;
}

std::string LinkTarget(int folder, const std::string &name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), target.data(), target.size());
        if (n < 0) {
            throw InOutErrorFromErrno(errno);
        }
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// A file named by the folder that holds it, opened, and its name there.
struct PlacedName {
    UniqueFd folder;
    std::string name;
};

// Where path leads, every symbolic link on the way (the last name's too) followed by the
// kernel's rule above: the folder that holds the file, opened, and a last name that is no
// link, for a file that may not exist yet. Every folder is opened by itself, without
// following a link, so the system itself never follows one that the rule refuses. A path
// that ends in "/", ".", or ".." ends in that name, which names a folder. Throws the
// EInOutError of the player: "Invalid filename" for a folder missing on the way, "File
// access denied" for a link the rule refuses or a folder that may not be searched.
PlacedName Resolve(const std::string &path) {
    const char *start = !path.empty() && path.front() == '/' ? "/" : ".";
    // Needs no read permission on the folders, only the search permission that a direct
    // write of the file would need.
    constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd folder(::open(start, FolderFlags));
    if (!folder.valid()) {
        throw InOutErrorFromErrno(errno);
    }
    std::deque<std::string> names = NamesOf(path);
    int links = 0;
    while (!names.empty()) {
        std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        if (last && (name.empty() || name == "." || name == "..")) {
            return {std::move(folder), std::move(name)};
        }
        if (name == ".") {
            continue;
        }
        struct stat st{};
        if (name != ".." && ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                return {std::move(folder), std::move(name)};
            }
            throw errno == ENOENT ? InOutErrorOfCode(ErrorInvalidFilename)
                                  : InOutErrorFromErrno(errno);
        }
        if (name != ".." && S_ISLNK(st.st_mode)) {
            struct stat holder{};
            if (::fstat(folder.get(), &holder) != 0) {
                throw InOutErrorFromErrno(errno);
            }
            if (!MayFollow(holder, st)) {
                throw InOutErrorOfCode(ErrorAccessDenied);
            }
            if (++links > MaxLinks) {
                throw InOutErrorFromErrno(ELOOP);
            }
            const std::string target = LinkTarget(folder.get(), name);
            std::deque<std::string> more = NamesOf(target);
            // A target's own closing "/" separates it from the names after it.
            if (!last && !more.empty() && more.back().empty()) {
                more.pop_back();
            }
            names.insert(names.begin(), more.begin(), more.end());
            if (target.empty()) {
                throw InOutErrorOfCode(ErrorInvalidFilename);
            }
            if (target.front() == '/') {
                folder.adopt(::open("/", FolderFlags));
                if (!folder.valid()) {
                    throw InOutErrorFromErrno(errno);
                }
            }
            continue;
        }
        if (last) {
            return {std::move(folder), std::move(name)};
        }
        const int next = ::openat(folder.get(), name.c_str(), FolderFlags);
        if (next < 0) {
            throw errno == ENOENT ? InOutErrorOfCode(ErrorInvalidFilename)
                                  : InOutErrorFromErrno(errno);
        }
        folder.adopt(next);
    }
    return {std::move(folder), std::string()};
}

// A path that ends in "/" (or names "." or "..") is a folder itself.
void RequireFileName(const std::string &name) {
    if (name.empty() || name == "." || name == "..") {
        throw InOutErrorFromErrno(EISDIR);
    }
}

struct ExistingFile {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

// Opening for writing (without truncating) asks the system the very question that a
// direct write would: read-only files, immutable files and folders are refused here,
// before anything is written.
ExistingFile CheckWritableTarget(int folder, const std::string &name) {
    UniqueFd fd(
        ::openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            return {};
        }
        throw InOutErrorFromErrno(errno);
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    // A rename would put a plain file where a device or a pipe was.
    if (!S_ISREG(st.st_mode)) {
        throw InOutErrorOfCode(ErrorAccessDenied);
    }
    return {true, st.st_mode, st.st_uid, st.st_gid, st.st_dev, st.st_ino};
}

// ".morix-" and ten letters or digits and ".tmp": the program's own temporary files.
constexpr std::string_view TempPrefix = ".morix-";
constexpr std::string_view TempSuffix = ".tmp";
constexpr std::size_t TempRandomLength = 10;

bool IsTempName(std::string_view name) {
    if (name.size() != TempPrefix.size() + TempRandomLength + TempSuffix.size() ||
        name.substr(0, TempPrefix.size()) != TempPrefix ||
        name.substr(name.size() - TempSuffix.size()) != TempSuffix) {
        return false;
    }
    const std::string_view random = name.substr(TempPrefix.size(), TempRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

std::string TempName() {
    static std::mt19937_64 generator{std::random_device{}() ^
                                     (static_cast<std::uint64_t>(::getpid()) << 32)};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name(TempPrefix);
    std::uint64_t bits = generator();
    for (std::size_t i = 0; i < TempRandomLength; ++i) {
        name += digits[bits % 36];
        bits /= 36;
    }
    return name.append(TempSuffix);
}

bool SameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while name in the folder is still the file open as fd.
bool StillNamed(int folder, const std::string &name, int fd) {
    struct stat named{};
    struct stat open{};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && SameFile(named, open);
}

// A saver holds an exclusive lock on its temporary file from creating it until it has
// been renamed, and a killed process holds no lock: a temporary file of ours that can be
// locked was left behind by a save that never finished, and goes.
void RemoveStaleTempFiles(int folder, FileCalls &calls) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR *dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTempName(name)) {
            continue;
        }
        // Opened for writing as well: a lock over a network file system needs it, and a
        // file we may not write is no file of ours.
        UniqueFd fd(::openat(folder, name.c_str(),
                             O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st{};
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
            calls.Lock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        if (StillNamed(folder, name, fd.get())) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

// The folder does not let the player create files in it (errno EACCES or EPERM): the one
// refusal after which the settings file may still be rewritten in its place.
struct NewFileRefused {
    int error;
};

// The new file, locked while it lives, and its name; removed again unless the rename
// took it over. Throws NewFileRefused when the folder takes no new file.
class TempFile {
public:
    TempFile(int folder, FileCalls &calls) : folder_(folder), calls_(calls) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TempName();
            UniqueFd fd(::openat(folder, name.c_str(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
            if (!fd.valid()) {
                if (errno == EEXIST) {
                    continue;
                }
                if (errno == EACCES || errno == EPERM) {
                    throw NewFileRefused{errno};
                }
                throw InOutErrorFromErrno(errno);
            }
            // Between the creation and the lock another save may have taken the file for
            // a stale one; then it is no longer ours under that name, and we start again.
            if (calls.Lock(fd.get(), LOCK_EX | LOCK_NB) != 0 ||
                !StillNamed(folder, name, fd.get())) {
                continue;
            }
            // The lock lives on in a second descriptor of the same open file, so that the
            // first can be closed (and report a failure to flush) before the rename.
            lock_.adopt(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
            if (!lock_.valid()) {
                throw InOutErrorFromErrno(errno);
            }
            fd_.adopt(fd.release());
            name_ = std::move(name);
            return;
        }
        throw InOutErrorFromErrno(EEXIST);
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    ~TempFile() {
        if (!name_.empty()) {
            fd_.close();
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }

    int fd() const { return fd_.get(); }
    const std::string &name() const { return name_; }
    int close() { return calls_.Close(fd_.release()); }
    void released() { name_.clear(); }

private:
    int folder_;
    FileCalls &calls_;
    UniqueFd fd_{-1};
    UniqueFd lock_{-1};
    std::string name_;
};

// The whole of contents at the start of the file.
void WriteAll(FileCalls &calls, int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = calls.Write(fd, contents.data() + done, contents.size() - done,
                                      static_cast<off_t>(done));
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

void SyncFolder(FileCalls &calls, int folder) {
    UniqueFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new contents are in place already; a folder that cannot be flushed (some file
    // systems refuse) is no reason to report the save as failed.
    if (dir.valid()) {
        calls.Sync(dir.get());
    }
}

} // namespace

void ReportFileSizeLimitAsError() {
    struct sigaction action{};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

int FreeDescriptors(int atMost) {
    std::vector<UniqueFd> held;
    held.reserve(static_cast<std::size_t>(std::max(atMost, 0)));
    while (static_cast<int>(held.size()) < atMost) {
        UniqueFd fd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!fd.valid()) {
            break;
        }
        held.push_back(std::move(fd));
    }
    return static_cast<int>(held.size());
}

void RequireFreeDescriptors(int count) {
    if (FreeDescriptors(count) < count) {
        throw InOutErrorOfCode(ErrorTooManyOpenFiles);
    }
}

namespace {

// At most limit bytes from the start of an open regular file.
std::string ReadFrom(int fd, std::size_t limit) {
    std::string contents;
    // Room for the whole file at once, and one byte more to see its end; a file that
    // grows meanwhile, or reports no size, is read on in growing chunks.
    struct stat st{};
    std::size_t chunk = 4096;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        chunk = std::max(chunk, std::min(limit, static_cast<std::size_t>(st.st_size) + 1));
    }
    std::size_t offset = 0;
    while (contents.size() < limit) {
        const std::size_t before = contents.size();
        const std::size_t want = std::min(chunk, limit - before);
        contents.resize(before + want);
        const ssize_t n = ::pread(fd, contents.data() + before, want, static_cast<off_t>(offset));
        if (n < 0) {
            contents.resize(before);
            if (errno == EINTR) {
                continue;
            }
            throw InOutErrorFromErrno(errno);
        }
        contents.resize(before + static_cast<std::size_t>(n));
        offset += static_cast<std::size_t>(n);
        if (n == 0) {
            break;
        }
        chunk = std::max<std::size_t>(chunk, std::min<std::size_t>(chunk * 2, 1u << 20));
    }
    return contents;
}

void RequireRegular(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    // A folder, a device or a pipe is no file of ours; reading one could block for ever.
    if (!S_ISREG(st.st_mode)) {
        throw InOutErrorOfCode(ErrorAccessDenied);
    }
}

// The whole of an open regular file, or nullopt when it holds more than limit bytes.
std::optional<std::string> ReadWholeFrom(int fd, std::size_t limit) {
    struct stat st{};
    if (::fstat(fd, &st) == 0 && static_cast<std::uintmax_t>(st.st_size) > limit) {
        return std::nullopt;
    }
    // One byte beyond the bound tells a file that grew meanwhile.
    std::string contents = ReadFrom(fd, limit + 1);
    if (contents.size() > limit) {
        return std::nullopt;
    }
    return contents;
}

UniqueFd OpenForReading(const std::string &path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        throw errno == ENOENT ? MissingPathError(path) : InOutErrorFromErrno(errno);
    }
    RequireRegular(fd.get());
    return fd;
}

} // namespace

std::string ReadHead(const std::string &path, std::size_t limit) {
    return ReadFrom(OpenForReading(path).get(), limit);
}

std::optional<std::string> ReadBounded(const std::string &path, std::size_t limit) {
    return ReadWholeFrom(OpenForReading(path).get(), limit);
}

LockedFile::LockedFile(const std::string &path, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    PlacedName place = Resolve(path);
    RequireFileName(place.name);
    const char *name = place.name.c_str();
    for (;;) {
        // Read and write where allowed, since a lock over a network file system needs a
        // descriptor open for writing; a file that may only be read can still be locked
        // here, and is refused later by the write itself. A link that took the name
        // meanwhile is not followed.
        const int flags = O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
        // Made here, or found: only a file made here is taken away again when left empty.
        UniqueFd fd(::openat(place.folder.get(), name, O_RDWR | O_EXCL | flags, 0666));
        const bool made = fd.valid();
        if (!made) {
            fd.adopt(::openat(place.folder.get(), name, O_RDWR | flags, 0666));
        }
        if (!fd.valid() && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            fd.adopt(::openat(place.folder.get(), name, O_RDONLY | flags, 0666));
        }
        if (!fd.valid()) {
            throw errno == ENOENT ? MissingPathError(path) : InOutErrorFromErrno(errno);
        }
        RequireRegular(fd.get());
        while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                throw InOutErrorFromErrno(errno);
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                throw ELockTimeout();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A writer replaces the file through a rename, so the lock may have been had on
        // a file that no longer bears the name; then the name's present file is locked.
        if (StillNamed(place.folder.get(), place.name, fd.get())) {
            fd_ = fd.release();
            folder_ = place.folder.release();
            name_ = std::move(place.name);
            made_ = made;
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw ELockTimeout();
        }
    }
}

LockedFile::~LockedFile() {
    if (fd_ < 0) {
        return;
    }
    // A file that the lock made and that nothing filled, since the write after it failed
    // (a full disk, a size limit), goes again while the lock is held: a file of no settings
    // must not stand in the place of none. Other holders find the name gone and start over.
    struct stat locked{};
    if (made_ && ::fstat(fd_, &locked) == 0 && locked.st_size == 0 &&
        StillNamed(folder_, name_, fd_)) {
        ::unlinkat(folder_, name_.c_str(), 0);
    }
    ::close(fd_);
    ::close(folder_);
}

std::optional<std::string> LockedFile::ReadBounded(std::size_t limit) const {
    return ReadWholeFrom(fd_, limit);
}

namespace {

// The text without the blanks and empty lines at its end, with one line end kept if there
// was one. That is where a rewrite interrupted before its cut leaves its filling, and a
// later rewrite that carried it along would leave its own after it, so that every such
// interruption would make the file longer for good. Readers skip those blanks anyway.
std::string WithoutTrailingBlanks(std::string_view contents) {
    const std::size_t last = contents.find_last_not_of(" \n");
    const std::size_t kept = last == std::string_view::npos ? 0 : last + 1;
    std::string text(contents.substr(0, kept));
    if (contents.find('\n', kept) != std::string_view::npos) {
        text += '\n';
    }
    return text;
}

// Rewrites the settings file where it lies, through the descriptor that holds its lock.
// Only the settings file comes here, and only when its folder lets no new file be made
// beside it: a replacement through a rename is then out of reach, and keeping the
// player's settings in the file they already have is better than refusing every close.
// The order keeps what a crash can leave readable. The new text goes over the old one
// from the start, filled up with blanks to the old length, and reaches the disk; only
// then is the file cut to the new length. So a crash leaves the old text, the new one
// followed by blanks (which every read skips), or the new one alone; only a crash in the
// middle of the first write can leave the start of the new text before the end of the old.
// Blanks that such a crash left at the end are not written again.
void RewriteInPlace(FileCalls &calls, int fd, const ExistingFile &target, std::string_view text) {
    const std::string contents = WithoutTrailingBlanks(text);
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    // The locked file must be the very one that was found writable under the name, and
    // opened for writing.
    const int flags = ::fcntl(fd, F_GETFL);
    if (!S_ISREG(st.st_mode) || st.st_dev != target.device || st.st_ino != target.inode ||
        flags < 0 || (flags & O_ACCMODE) != O_RDWR) {
        throw InOutErrorOfCode(ErrorAccessDenied);
    }
    const auto oldSize = static_cast<std::size_t>(st.st_size);
    if (contents.size() < oldSize) {
        std::string filled(contents);
        filled.append(oldSize - contents.size() - 1, ' ').push_back('\n');
        WriteAll(calls, fd, filled);
        if (calls.Sync(fd) != 0) {
            throw InOutErrorFromErrno(errno);
        }
        if (::ftruncate(fd, static_cast<off_t>(contents.size())) != 0) {
            throw InOutErrorFromErrno(errno);
        }
    } else {
        WriteAll(calls, fd, contents);
    }
    if (calls.Sync(fd) != 0) {
        throw InOutErrorFromErrno(errno);
    }
}

// The file name in folder, replaced; lockedFd: the settings file's lock, or -1 where the
// file may only be replaced whole.
void Replace(int folder, const std::string &name, std::string_view contents, int lockedFd,
             FileCalls &calls) {
    RequireFileName(name);
    const ExistingFile existing = CheckWritableTarget(folder, name);

    RemoveStaleTempFiles(folder, calls);
    std::optional<TempFile> made;
    try {
        made.emplace(folder, calls);
    } catch (const NewFileRefused &refusal) {
        if (lockedFd < 0 || !existing.exists) {
            throw InOutErrorFromErrno(refusal.error);
        }
        RewriteInPlace(calls, lockedFd, existing, contents);
        return;
    }
    TempFile &temp = *made;
    WriteAll(calls, temp.fd(), contents);
    if (existing.exists) {
        // Ownership first: changing it clears set-id bits, which the mode then restores.
        if (::fchown(temp.fd(), existing.owner, existing.group) != 0) {
            // Only a privileged user may give a file away; the file then stays the saver's.
        }
        if (::fchmod(temp.fd(), existing.mode & 07777) != 0) {
            throw InOutErrorFromErrno(errno);
        }
    }
    if (calls.Sync(temp.fd()) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    if (temp.close() != 0) {
        throw InOutErrorFromErrno(errno);
    }
    if (calls.Rename(folder, temp.name().c_str(), name.c_str()) != 0) {
        throw InOutErrorFromErrno(errno);
    }
    temp.released();
    SyncFolder(calls, folder);
}

} // namespace

// A symbolic link stays a link: its target is what gets replaced, where the kernel's rule
// lets the link be followed.
void ReplaceContents(const std::string &path, std::string_view contents, FileCalls &calls) {
    const PlacedName place = Resolve(path);
    Replace(place.folder.get(), place.name, contents, -1, calls);
}

// The very file that the lock holds the name of.
void ReplaceContents(const std::string &, std::string_view contents, const LockedFile &lock) {
    Replace(lock.folder_, lock.name_, contents, lock.fd_, SystemFileCalls());
}

} // namespace fileio
