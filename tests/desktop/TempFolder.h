/*
 * Gives a test a private folder on disk, with helpers to build paths in it and to write and read
 * whole files as bytes. It has to be created while a test is running, because the name comes from
 * GoogleTest's current test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary one, named after the running test and removed
// with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vl-desktop-") + test->test_suite_name() + "-" + test->name() + "-" +
                           std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        m_path = std::filesystem::temp_directory_path() / name;
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] std::string operator/(const std::string& relative) const {
        return (m_path / relative).string();
    }

    void write(const std::string& relative, const std::string& contents) const {
        std::ofstream(m_path / relative, std::ios::binary) << contents;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    [[nodiscard]] std::string read(const std::string& relative) const {
        std::ifstream in(m_path / relative, std::ios::binary);
        std::ostringstream contents;
        if (in.is_open()) contents << in.rdbuf();
        return contents.str();
    }

private:
    std::filesystem::path m_path;
};
