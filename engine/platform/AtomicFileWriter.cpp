#include "engine/platform/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace stage {
namespace {

// Names already taken (by a leftover, or by a link someone planted) are skipped; this many in a
// row means something is wrong with the folder.
constexpr int kNameAttempts = 16;

std::string errorText() {
    return std::strerror(errno);
}

constexpr std::string_view kTemporarySuffix = ".tmp";

// Unique within this process; the process id keeps two runs apart: TARGET.PID-SERIAL.tmp
std::string temporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
           std::string(kTemporarySuffix);
}

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process that made a temporary file of ours, read from its name; 0 for any other name.
pid_t writerOfTemporary(std::string_view name) {
    if (!name.ends_with(kTemporarySuffix)) return 0;
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || !isDigits(name.substr(dash + 1))) return 0;
    name = name.substr(0, dash);
    const std::size_t dot = name.rfind('.');
    // A target name comes before the process id.
    if (dot == std::string_view::npos || dot == 0 || !isDigits(name.substr(dot + 1))) return 0;
    pid_t pid = 0;
    const std::string_view digits = name.substr(dot + 1);
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    return parsed.ec == std::errc() && pid > 0 ? pid : 0;
}

// A process that is gone cannot be writing; one we may not signal still runs.
bool isRunning(pid_t pid) {
    return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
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

int AtomicFileWriter::removeLeftovers(const std::string& folder) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return 0;
    DIR* entries = ::fdopendir(folderFd);
    if (entries == nullptr) {
        ::close(folderFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t writer = writerOfTemporary(entry->d_name);
        if (writer == 0 || isRunning(writer)) continue;
        // Looked at through the open folder, never through a link: a link named like ours, or
        // whatever it points to, is left alone.
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(entries);
    return removed;
}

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
