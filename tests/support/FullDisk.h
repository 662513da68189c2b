#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <memory>

#include "engine/platform/AtomicFileWriter.h"

// A file writer whose disk takes `room` bytes and then reports itself full, as a real one does:
// the write that meets the end takes what fits, the next fails with ENOSPC.
inline stage::AtomicFileWriter diskWithRoomFor(std::size_t room) {
    auto left = std::make_shared<std::size_t>(room);
    return stage::AtomicFileWriter([left](int fd, const std::uint8_t* bytes, std::size_t count) -> ssize_t {
        if (*left == 0) {
            errno = ENOSPC;
            return -1;
        }
        const std::size_t taken = std::min(count, *left);
        *left -= taken;
        return ::write(fd, bytes, taken);
    });
}
