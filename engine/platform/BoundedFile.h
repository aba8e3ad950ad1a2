#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reading a whole file that came from outside without trusting it: only a regular file is
// read (a FIFO, a device or a folder is refused without blocking on it), and only up to a
// limit, so a huge file or /dev/zero can neither hang nor flood the caller.
class BoundedFile {
public:
    // What the game reads at most from one of its own files (levels, sheets, replays).
    static constexpr size_t kDefaultLimit = size_t(64) << 20;

    enum class Status {
        Read,        // `contents` holds the whole file
        Missing,     // no such file
        NotRegular,  // a FIFO, a device, a folder, a socket
        TooLarge,    // more than the limit; nothing is kept
        Unreadable,  // no permission, an I/O error
    };

    Status status = Status::Missing;
    std::string contents;
    // For Unreadable: the system's reason.
    std::string reason;

    static BoundedFile read(const std::string& path, size_t limit = kDefaultLimit);

    bool ok() const { return status == Status::Read; }
    // "is missing", "is not a regular file", ... to follow the file's name in a message.
    std::string problem() const;
};

}  // namespace engine
