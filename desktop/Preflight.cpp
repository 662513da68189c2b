/*
 * Tries the paths a run will use and turns the first trouble found into a sentence. The checks go
 * from the general to the particular, so that a missing path or a folder in the wrong place gets
 * its own wording before the system's error text is used. Files are really opened, because that
 * asks the system the same question the run will ask later.
 */
#include "desktop/Preflight.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

std::string reasonOf(int error) {
    return std::strerror(error);
}

std::optional<std::string> folderProblem(const std::string& path, const std::string& from) {
    const std::string named = "the asset folder " + path + " (from " + from + ")";
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return named + " does not exist";
    if (!fs::is_directory(status)) return named + " is not a folder";
    // Opening the listing shows whether the folder can be read, and its first entry whether it
    // holds something.
    const fs::directory_iterator first(path, error);
    if (error) return named + " cannot be read: " + error.message();
    if (first == fs::directory_iterator()) return named + " is empty";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> scriptFileProblem(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return "cannot read the script " + path + ": there is no such file";
    if (fs::is_directory(status)) return "the script " + path + " is a folder, not a file";
    // Tested before open(), which on a named pipe would wait for a writer.
    if (!fs::is_regular_file(status)) return "the script " + path + " is not a regular file";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "cannot read the script " + path + ": " + reasonOf(errno);
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> assetFolderProblem(const AssetDirSources& sources) {
    // The option wins: when it is given, the environment's folder is not looked at, even if that
    // one is bad.
    if (!sources.option.empty()) return folderProblem(sources.option, "--assets");
    if (!sources.environment.empty()) return folderProblem(sources.environment, "$VELVETLANTERN_ASSETS");
    return std::nullopt;
}

std::optional<std::string> outputFileProblem(const std::string& path, const std::string& option) {
    const std::string named = "cannot write " + path + " (" + option + ")";
    std::error_code error;
    if (fs::is_directory(path, error)) return named + ": it is a folder";
    // An existing file is opened without being cut short; a new one is made and removed again.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL makes this succeed only if the file is created here, so created cannot become
        // true for a file that someone else made in between.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    // The error is the second open's if that was tried, otherwise the first's.
    if (fd < 0) return named + ": " + reasonOf(errno);
    ::close(fd);
    if (created) ::unlink(path.c_str());
    return std::nullopt;
}
