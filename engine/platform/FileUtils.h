#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stage {

// Finds asset files by name along a search path and knows the writable directory.
// Tests may add in-memory files, which shadow the search path.
class FileUtils {
public:
    void setSearchPaths(std::vector<std::string> paths);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    // Always ends with '/'; created on first use if missing.
    void setWritablePath(std::string path);
    [[nodiscard]] const std::string& writablePath() const { return m_writablePath; }

    void addMemoryFile(std::string name, std::vector<std::uint8_t> bytes);

    // Absolute names are taken as they are; others are looked up along the search path.
    // Returns an empty string when the file is found nowhere (or is only in memory).
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    // Reads a file found as above, memory files first. Nothing when it cannot be read.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) const;

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath = "./";
    std::map<std::string, std::vector<std::uint8_t>> m_memoryFiles;
};

}  // namespace stage
