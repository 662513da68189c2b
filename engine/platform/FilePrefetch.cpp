#include "engine/platform/FilePrefetch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace stage {

FilePrefetch::FilePrefetch(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        if (entries->is_regular_file(error)) m_files.push_back(entries->path().string());
    }
    // The names in a fixed order, so that two runs ask for the same files in the same steps.
    std::sort(m_files.begin(), m_files.end());
}

void FilePrefetch::step(std::size_t count) {
    for (; count > 0 && !isDone(); --count) {
        const int fd = ::open(m_files[m_next++].c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
#ifdef POSIX_FADV_WILLNEED
        if (::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED) == 0) ++m_advised;
#endif
        ::close(fd);
    }
}

}  // namespace stage
