#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace stage {

// Asks the system to bring the files of a folder into its cache ahead of use, a few files a
// step, so that a scene built minutes into play reads its pictures from memory rather than
// waiting for a disk that may be busy. The system reads them in the background; the game's
// thread only names them. A file that cannot be opened is passed over.
class FilePrefetch {
public:
    // Lists the regular files directly in `folder`; none for a folder that cannot be read.
    explicit FilePrefetch(const std::string& folder);

    // Names the next `count` files to the system; nothing once every file has been named.
    void step(std::size_t count);
    [[nodiscard]] bool isDone() const { return m_next == m_files.size(); }
    // The files the system was asked to read so far.
    [[nodiscard]] std::size_t advised() const { return m_advised; }

private:
    std::vector<std::string> m_files;
    std::size_t m_next = 0;
    std::size_t m_advised = 0;
};

}  // namespace stage
