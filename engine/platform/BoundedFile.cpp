/*
 * Opens a path once, checks the open descriptor with fstat, then reads it in chunks up to the
 * limit. The outcome is reported through status, and contents can be non-empty only when status is
 * Read. Each way out after a successful open closes the descriptor. problem() turns the status
 * into the tail of a message.
 */
#include "engine/platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

BoundedFile BoundedFile::read(const std::string& path, size_t limit) {
    BoundedFile file;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, as in "a.txt/b", so the file cannot
        // exist either.
        file.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        file.reason = std::strerror(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.status = Status::Unreadable;
        file.reason = std::strerror(errno);
        ::close(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status = Status::NotRegular;
        ::close(fd);
        return file;
    }
    if (info.st_size < 0 || size_t(info.st_size) > limit) {
        file.status = Status::TooLarge;
        ::close(fd);
        return file;
    }
    file.contents.reserve(size_t(info.st_size));
    // The size may change while reading (a file still being written): the limit holds anyway.
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file.status = Status::Unreadable;
            file.reason = std::strerror(errno);
            file.contents.clear();
            break;
        }
        if (got == 0) {
            file.status = Status::Read;
            break;
        }
        // With a limit of 100000, a first chunk of 65536 fits; a second of 40000 would make
        // 105536, so everything is dropped.
        if (file.contents.size() + size_t(got) > limit) {
            file.status = Status::TooLarge;
            file.contents.clear();
            break;
        }
        file.contents.append(buffer, size_t(got));
    }
    ::close(fd);
    // clear() keeps the reserved capacity, so a failed read asks for that memory back here.
    if (file.status != Status::Read) {
        file.contents.shrink_to_fit();
    }
    return file;
}

std::string BoundedFile::problem() const {
    switch (status) {
        case Status::Read:
            return "was read";
        case Status::Missing:
            return "is missing";
        case Status::NotRegular:
            return "is not a regular file";
        case Status::TooLarge:
            return "is too large";
        case Status::Unreadable:
            return "cannot be read (" + reason + ")";
    }
    return "cannot be read";
}

}  // namespace engine
