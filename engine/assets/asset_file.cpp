/*
 * Opens a file without waiting, checks the type and size of what was opened, then reads it to its
 * end into a string. The checks use fstat on the descriptor and not the path, so the file that is
 * checked is the file that is read. Failures come back as a phrase in error, and Descriptor closes
 * the file on every return.
 */
#include "engine/assets/asset_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

const char* WhatItIs(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

std::string OpenFailure(int code) {
    switch (code) {
        case ENOENT:
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot be there
        // either.
        case ENOTDIR:
            return "does not exist";
        case EACCES:
        case EPERM:
            return "may not be read (permission denied)";
        case ELOOP:
            return "is a loop of symbolic links";
        case ENAMETOOLONG:
            return "has a name that is too long";
        default:
            return std::string("cannot be opened (") + std::strerror(code) + ")";
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& bytes, std::string& error,
                     std::uint64_t maxBytes) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = OpenFailure(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = OpenFailure(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        const char* what = WhatItIs(info.st_mode);
        // The fallback phrase already holds its own "not", so it skips the pattern the others
        // share, as in "is a device, not a file".
        error = std::strcmp(what, "not a regular file") == 0
                    ? std::string("is not a regular file")
                    : std::string("is ") + what + ", not a file";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        error = "is " + std::to_string(size) + " bytes long, more than the " +
                std::to_string(maxBytes) + " bytes allowed";
        return false;
    }
    // The size is only a first guess. For a file of 100 bytes, one full read makes have 100; the
    // buffer then grows to max(4096, 200) = 4096, the next read returns 0 and ends the loop, and
    // the last resize cuts the buffer back to 100.
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            // A file may grow while it is read: read on, within the limit, until its end.
            if (bytes.size() >= maxBytes) {
                // The buffer may not grow any more, so one byte is read aside to see whether the
                // file goes on.
                char probe = 0;
                const ssize_t more = ::read(fd.get(), &probe, 1);
                if (more > 0) {
                    bytes.clear();
                    error = "grew past the " + std::to_string(maxBytes) +
                            " bytes allowed while it was read";
                    return false;
                }
                break;
            }
            const std::uint64_t grown = std::min<std::uint64_t>(
                maxBytes, std::max<std::uint64_t>(4096, static_cast<std::uint64_t>(bytes.size()) * 2));
            bytes.resize(static_cast<std::size_t>(grown));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Copied before the calls below can overwrite errno.
            const int code = errno;
            bytes.clear();
            error = std::string("cannot be read (") + std::strerror(code) + ")";
            return false;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return true;
}

}  // namespace engine
