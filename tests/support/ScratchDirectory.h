#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

// A fresh directory under the system's temporary folder, named after the running test, removed
// with everything in it when it goes out of scope.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vl_") + test->test_suite_name() + "_" + test->name() + "_" +
                           std::to_string(::getpid()) + "_" + std::to_string(nextSerial());
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterised test names
        }
        m_path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    // The folder as the engine takes it, ending with '/'.
    [[nodiscard]] std::string folder() const { return m_path.string() + "/"; }
    [[nodiscard]] std::string operator/(const std::string& relative) const {
        return (m_path / relative).string();
    }

    // Writes a file below the directory, creating the folders on the way.
    void write(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }
    // The names of what the directory holds, sorted.
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    [[nodiscard]] std::string read(const std::string& relative) const {
        std::ifstream in(m_path / relative, std::ios::binary);
        std::ostringstream contents;
        if (in.is_open()) contents << in.rdbuf();
        return contents.str();
    }

private:
    // Tells apart two folders of one test.
    static int nextSerial() {
        static int serial = 0;
        return serial++;
    }

    std::filesystem::path m_path;
};
