#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace stage {
namespace {

constexpr const char* kNotFound = "not found";
constexpr const char* kParentSegment = "names may not contain \"..\"";

std::string withTrailingSlash(std::string path) {
    // An empty entry means the working directory; a bare "/" would mean the root instead.
    if (path.empty()) return "./";
    if (path.back() != '/') path.push_back('/');
    return path;
}

bool isAbsolute(const std::string& name) {
    return !name.empty() && name.front() == '/';
}

bool hasParentSegment(const std::string& name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// Asset names must stay inside the asset folders; a ".." segment could walk out of them.
bool isAcceptableName(const std::string& name) {
    if (!hasParentSegment(name)) return true;
    logLine("files", "rejected \"" + name + "\": " + kParentSegment);
    return false;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string findOnDisk(const std::vector<std::string>& searchPaths, const std::string& name) {
    if (name.empty()) return {};
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    for (const std::string& directory : searchPaths) {
        std::string candidate = directory + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

constexpr std::size_t kReadChunk = std::size_t{1} << 20;
constexpr std::size_t kSmallestRead = 4096;

// How much to ask for next: the rest of the file as it was measured and one byte more, which
// shows its end; past that, half again what was read. A buffer of the largest read, cleared, for
// every small file would cost more than reading it.
std::size_t nextReadSize(std::size_t read, std::size_t measured) {
    const std::size_t wanted = read < measured ? measured - read + 1 : std::max(read / 2, kSmallestRead);
    return std::min(wanted, kReadChunk);
}

// Appends to `bytes` until the end of the file or until it holds `limit` bytes; `measured` is the
// file's size when it was opened.
bool readUpTo(int fd, std::vector<std::uint8_t>& bytes, std::size_t limit, std::size_t measured) {
    while (bytes.size() < limit) {
        const std::size_t start = bytes.size();
        bytes.resize(std::min(limit, start + nextReadSize(start, measured)));
        const ssize_t got = ::read(fd, bytes.data() + start, bytes.size() - start);
        bytes.resize(start + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
    }
    return true;
}

std::string tooLarge(std::size_t size, std::size_t limit) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " allowed";
}

bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

// The checks a file on disk passes before it is read whole, applied to bytes already in memory.
std::optional<std::string> refusal(const std::vector<std::uint8_t>& bytes, const ReadLimits& limits) {
    if (bytes.size() > limits.maxBytes) return tooLarge(bytes.size(), limits.maxBytes);
    if (!startsWith(bytes, limits.signature)) return std::string("not the kind of file expected");
    return std::nullopt;
}

// Reads the open file; a FIFO or device never gets here, so every read ends.
std::optional<std::vector<std::uint8_t>> readOpenFile(int fd, const ReadLimits& limits, std::string& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > limits.maxBytes) {
        error = tooLarge(size, limits.maxBytes);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size + 1);
    const bool read =
        readUpTo(fd, bytes, limits.signature.size(), size) &&
        (!startsWith(bytes, limits.signature) || readUpTo(fd, bytes, limits.maxBytes + 1, size));
    if (!read) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // The file may have grown since it was measured.
    if (auto refused = refusal(bytes, limits)) {
        error = std::move(*refused);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readFileWithin(const std::string& path, const ReadLimits& limits,
                                                        std::string& error) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    auto bytes = readOpenFile(fd, limits, error);
    ::close(fd);
    return bytes;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    for (std::string& path : paths) path = withTrailingSlash(std::move(path));
    m_searchPaths = std::move(paths);
}

void FileUtils::setWritablePath(std::string path) {
    path = withTrailingSlash(std::move(path));
    if (path == m_writablePath) return;
    m_writablePath = std::move(path);
    std::error_code error;
    std::filesystem::create_directories(m_writablePath, error);
    if (error || !std::filesystem::is_directory(m_writablePath, error)) {
        logLine("files", "cannot create writable directory " + m_writablePath +
                             (error ? ": " + error.message() : std::string()));
    }
}

void FileUtils::addMemoryFile(std::string name, std::vector<std::uint8_t> bytes) {
    m_memoryFiles[std::move(name)] = std::move(bytes);
}

void FileUtils::noteWriteFailure(const std::string& name, std::string reason) {
    if (reason.empty()) {
        m_writeFailures.erase(name);
    } else {
        m_writeFailures[name] = std::move(reason);
    }
}

std::string FileUtils::writeFailure(const std::string& name) const {
    const auto found = m_writeFailures.find(name);
    return found != m_writeFailures.end() ? found->second : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isAcceptableName(name)) return {};
    return findOnDisk(m_searchPaths, name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (!isAcceptableName(name)) return false;
    return m_memoryFiles.contains(name) || !findOnDisk(m_searchPaths, name).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& name) const {
    if (!isAcceptableName(name)) return std::nullopt;
    std::string error;
    auto bytes = readFile(name, ReadLimits{}, error);
    // A file that is simply not there is the caller's to report.
    if (!bytes && error != kNotFound) logLine("files", "cannot read " + name + ": " + error);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& name,
                                                             const ReadLimits& limits,
                                                             std::string& error) const {
    if (hasParentSegment(name)) {
        error = kParentSegment;
        return std::nullopt;
    }
    if (auto memory = m_memoryFiles.find(name); memory != m_memoryFiles.end()) {
        if (auto refused = refusal(memory->second, limits)) {
            error = std::move(*refused);
            return std::nullopt;
        }
        return memory->second;
    }
    const std::string path = findOnDisk(m_searchPaths, name);
    if (path.empty()) {
        error = kNotFound;
        return std::nullopt;
    }
    return readFileWithin(path, limits, error);
}

}  // namespace stage
