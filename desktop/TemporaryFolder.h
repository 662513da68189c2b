#pragma once

#include <optional>
#include <string>

// A fresh folder of its own under the system's temporary one, removed with everything in it when
// this goes.
class TemporaryFolder {
public:
    // Nothing when no folder can be made there.
    [[nodiscard]] static std::optional<TemporaryFolder> create(const std::string& prefix);

    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }
    // Removes the folder now, for a process about to end without unwinding; restore() makes it
    // again (empty) should the process go on after all.
    void remove();
    void restore();

private:
    explicit TemporaryFolder(std::string path) : m_path(std::move(path)) {}

    std::string m_path;
};
