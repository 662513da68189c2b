#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace stage {

// Replaces files so that neither a crash nor a full disk leaves half a file behind, and a
// symbolic link planted beside the target never redirects the write: the bytes go to a new
// temporary file in the target's folder, created without following links, which is synced and
// then renamed over the target. A failed write removes its temporary file and leaves the old
// target as it was.
class AtomicFileWriter {
public:
    // Writes some of the bytes to an open file and returns how many, or -1 with errno set, as
    // ::write does. Tests put a full disk in its place.
    using WriteCall = std::function<ssize_t(int fd, const std::uint8_t* bytes, std::size_t count)>;

    AtomicFileWriter();
    explicit AtomicFileWriter(WriteCall write);

    // False, with the reason in `error`, when the target could not be replaced.
    bool replace(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) const;

    // Removes from `folder` the temporary files that writes of processes no longer running left
    // behind when they died mid-write: regular files named as this writer names them, never a
    // link, a folder or anything in a folder below. Returns how many it removed.
    static int removeLeftovers(const std::string& folder);

private:
    bool writeAll(int fd, std::span<const std::uint8_t> bytes) const;

    WriteCall m_write;
};

}  // namespace stage
