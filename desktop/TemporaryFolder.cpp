/*
 * Makes a uniquely named folder and ties its life to one object. An empty m_path means that
 * nothing is owned, and remove() and restore() then do nothing.
 */
#include "desktop/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

std::optional<TemporaryFolder> TemporaryFolder::create(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return std::nullopt;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) return std::nullopt;
    return TemporaryFolder(std::string(name.data()));
}

TemporaryFolder::~TemporaryFolder() {
    remove();
}

// Emptying the other path keeps its destructor from deleting the folder that has moved here.
TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : m_path(std::exchange(other.m_path, std::string())) {}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
    if (this == &other) return *this;
    remove();
    m_path = std::exchange(other.m_path, std::string());
    return *this;
}

// m_path is kept, so restore() can make the same folder again.
void TemporaryFolder::remove() {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void TemporaryFolder::restore() {
    if (m_path.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directory(m_path, ignored);
}
