#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace stage {
namespace {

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
    logLine("files", "rejected \"" + name + "\": names may not contain \"..\"");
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

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (!in.eof()) return std::nullopt;
    return bytes;
}

}  // namespace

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
    if (auto memory = m_memoryFiles.find(name); memory != m_memoryFiles.end()) return memory->second;

    const std::string path = findOnDisk(m_searchPaths, name);
    if (path.empty()) return std::nullopt;
    auto bytes = readWholeFile(path);
    if (!bytes) logLine("files", "cannot read " + path);
    return bytes;
}

}  // namespace stage
