#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AssetProblems.h"
#include "engine/platform/AtomicFileWriter.h"

namespace stage {

// Larger files are taken for damaged ones rather than read, unless a caller allows more.
inline constexpr std::size_t kDefaultMaxFileBytes = std::size_t{64} << 20;

// What a file must be like before it is read whole: its size and first bytes are looked at
// first, so a huge file or one of the wrong kind costs next to nothing.
struct ReadLimits {
    std::size_t maxBytes = kDefaultMaxFileBytes;
    std::string_view signature;  // the bytes the file must start with; empty: any
};

// Reads the regular file at `path` within the limits. Nothing, and the reason in `error`, when
// it is missing, not a regular file, unreadable, too large or does not start with the signature.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> readFileWithin(const std::string& path,
                                                                      const ReadLimits& limits,
                                                                      std::string& error);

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

    // The asset files that turned out missing or damaged, each logged once.
    [[nodiscard]] AssetProblems& problems() { return m_problems; }

    // Why the game's last write of the named file in the writable folder failed, as the writer
    // noted it; empty once a write of it succeeded. For a host that reports on a file the game
    // wrote for it.
    void noteWriteFailure(const std::string& name, std::string reason);
    [[nodiscard]] std::string writeFailure(const std::string& name) const;

    // How files in the writable folder are replaced; tests put a full disk in its place.
    void setFileWriter(AtomicFileWriter writer) { m_writer = std::move(writer); }
    [[nodiscard]] const AtomicFileWriter& fileWriter() const { return m_writer; }

    // Absolute names are taken as they are; others are looked up along the search path.
    // Returns an empty string when the file is found nowhere (or is only in memory).
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    // Reads a file found as above, memory files first, within the default limits. Nothing when
    // it cannot be read.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) const;
    // The same within `limits`, with the reason for a failure in `error` instead of the log, for
    // callers that report under their own tag.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readFile(const std::string& name,
                                                                    const ReadLimits& limits,
                                                                    std::string& error) const;

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath = "./";
    std::map<std::string, std::vector<std::uint8_t>> m_memoryFiles;
    AtomicFileWriter m_writer;
    AssetProblems m_problems;
    std::map<std::string, std::string> m_writeFailures;
};

}  // namespace stage
