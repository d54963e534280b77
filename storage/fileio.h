#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

// The file operations of the saved game and the settings file. Every failure is thrown
// as the EInOutError the player would be shown; no call leaves a file open.
namespace fileio {

// Makes a write beyond the system's file-size limit (RLIMIT_FSIZE) fail with EFBIG, which the
// player is shown as "Disk full", instead of ending the program by SIGXFSZ. Called once at
// start-up, before any thread starts. The signal is caught by a handler that does nothing
// rather than ignored, so that the programs this one starts get the usual behaviour.
void ReportFileSizeLimitAsError();

// How many more descriptors can be had now, counted up to atMost.
int FreeDescriptors(int atMost);
// Throws the error of too many open files unless count more descriptors can be had now. For
// what needs several at once and has no way to fail gently: the toolkit's file dialogs end
// or stall the program when they run out.
void RequireFreeDescriptors(int count);

// At most limit bytes from the start of an existing regular file, opened for reading only.
std::string ReadHead(const std::string &path, std::size_t limit);

// The whole of an existing regular file, opened for reading only without waiting, or nullopt
// when it holds more than limit bytes: refused by its size before anything is read, and
// also when it grew beyond the limit while it was read. Whatever else is in its place (a
// FIFO, a device, a folder) is refused as "File access denied"; a missing file is "File not
// found", or "Invalid filename" when its folder is missing as well.
std::optional<std::string> ReadBounded(const std::string &path, std::size_t limit);

// The system calls by which a replacement makes and places its new file, each with its
// system call's meaning and result. A replacement locks the files that killed saves left
// before it removes them, and takes its own new file to the disk in the order that keeps the
// saved bytes through a crash: locked, written, flushed, closed, renamed over the old one,
// and then the folder flushed, so that the rename itself is on the disk before the save
// counts as done. The program's calls are the system's own (SystemFileCalls); whoever needs
// to see them hands in others.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Lock(int fd, int operation);                                         // flock
    virtual ssize_t Write(int fd, const void *data, std::size_t size, off_t offset); // pwrite
    virtual int Sync(int fd);                                                        // fsync
    virtual int Close(int fd);                                                       // close
    virtual int Rename(int folder, const char *from, const char *to); // renameat in one folder
};
FileCalls &SystemFileCalls();

// Replaces the contents of path, or creates it, so that a failure at any point leaves
// the previous file as it was: the bytes go to a new file in the same folder, reach the
// disk, and only then take the place of the old one. A file that may not be written is
// refused before anything is written; a replaced file keeps its permission bits.
//
// A symbolic link on the way stays a link, and its target is what gets replaced; but a link
// is followed only as the kernel follows one where it protects links (fs.protected_symlinks),
// whatever the system's setting: in a folder that is sticky and writable by everyone, only a
// link of the effective user's or of the folder's owner's. Any other is refused as "File
// access denied" before anything is written.
//
// The new file has a short name of its own (".morix-" + ten letters + ".tmp") that is only
// ever used relative to the opened folder, so any path the system accepts can be saved.
// Its saver holds an advisory lock on it until the rename; every save removes the files
// of that name in its folder whose lock it can take, which only a killed save leaves.
// (An unnamed O_TMPFILE file would vanish by itself, but it cannot be linked over an
// existing name, so a named step would still be needed, and not every file system or
// kernel offers it.)
void ReplaceContents(const std::string &path, std::string_view contents,
                     FileCalls &calls = SystemFileCalls());

class LockedFile;

// The same for a file held by lock (a LockedFile on that same path), with one way out
// more: when the folder does not let the player create the new file (EACCES or EPERM),
// an existing regular file that the player may write is rewritten in its place under
// the lock instead. Only the settings file is written so, where an older install keeps
// it in a folder that the player cannot write; a saved game is replaced whole or not at all.
void ReplaceContents(const std::string &path, std::string_view contents, const LockedFile &lock);

// Another program held the lock for longer than the caller would wait.
class ELockTimeout : public std::runtime_error {
public:
    ELockTimeout() : std::runtime_error("the file stays locked by another program") {}
};

// An exclusive advisory lock (flock) on the file at path, for one read-modify-write among
// programs that all take it: the file is created empty when missing, and the lock always
// holds the file that bears the name at the moment it is had, also when another holder
// replaced it meanwhile. Links on the way are followed as ReplaceContents follows them. A file that
// the lock created and that is still empty when the lock ends is removed. Throws EInOutError when
// the file cannot be opened (or is not a regular file) and ELockTimeout when the lock is not had
// within patience.
class LockedFile {
public:
    LockedFile(const std::string &path, std::chrono::milliseconds patience);
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;
    ~LockedFile();

    // The whole locked file, or nullopt when it holds more than limit bytes, as ReadBounded.
    std::optional<std::string> ReadBounded(std::size_t limit) const;

private:
    friend void ReplaceContents(const std::string &path, std::string_view contents,
                                const LockedFile &lock);
    int fd_ = -1;
    int folder_ = -1;   // the folder that holds the file, opened
    std::string name_;  // the file's name there
    bool made_ = false; // this lock created the file
};

} // namespace fileio
