#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes screenshot files on a thread of its own, one after another in the order given, so that
// the run goes on while the disk syncs them: a screenshot costs the run its drawing and encoding,
// never a wait for the disk. Each file is still replaced whole, as AtomicFileWriter does.
class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    void write(std::string path, std::vector<std::uint8_t> bytes);
    // Waits until every file given so far is written; returns "PATH: why" for each that could
    // not be, once.
    std::vector<std::string> finish();

private:
    struct File {
        std::string path;
        std::vector<std::uint8_t> bytes;
    };

    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<File> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::vector<std::string> m_failures;
    std::thread m_thread;
};
