#include "engine/platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace stage {
namespace {

// Names already taken (by a leftover, or by a link someone planted) are skipped; this many in a
// row means something is wrong with the folder.
constexpr int kNameAttempts = 16;

std::string errorText() {
    return std::strerror(errno);
}

// Unique within this process; the process id keeps two runs apart.
std::string temporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
}

// O_EXCL alone already refuses an existing name, links included; O_NOFOLLOW says so outright.
int createTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = temporaryNameFor(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable. Best effort: the data is already safe in the file.
void syncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter()
    : m_write(
          [](int fd, const std::uint8_t* bytes, std::size_t count) { return ::write(fd, bytes, count); }) {}

AtomicFileWriter::AtomicFileWriter(WriteCall write) : m_write(std::move(write)) {}

bool AtomicFileWriter::writeAll(int fd, std::span<const std::uint8_t> bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = m_write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that takes nothing without saying why would otherwise loop for ever.
            if (written == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFileWriter::replace(const std::string& path, std::span<const std::uint8_t> bytes,
                               std::string& error) const {
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + errorText();
        return false;
    }
    std::string failure;
    if (!writeAll(fd, bytes)) {
        failure = "cannot write " + path + ": " + errorText();
    } else if (::fsync(fd) != 0) {
        failure = "cannot sync " + path + ": " + errorText();
    }
    if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + path + ": " + errorText();
    // rename() replaces a link at the target itself rather than the file it points to.
    if (failure.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = "cannot replace " + path + ": " + errorText();
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
        error = std::move(failure);
        return false;
    }
    syncFolderOf(path);
    return true;
}

}  // namespace stage
