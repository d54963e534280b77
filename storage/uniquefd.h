#pragma once

#include <unistd.h>

#include <utility>

namespace fileio {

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
    UniqueFd(UniqueFd &&other) noexcept : fd_(other.release()) {}
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void adopt(int fd) {
        close();
        fd_ = fd;
    }
    // Closes now, so that the caller learns of a failure to flush.
    int close() { return fd_ < 0 ? 0 : ::close(std::exchange(fd_, -1)); }

private:
    int fd_;
};

} // namespace fileio
