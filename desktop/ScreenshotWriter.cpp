/*
 * Queues screenshot files for one worker thread, which writes them in order with the lock
 * released. The mutex guards the queue, the flags and the failure list. m_wake tells the worker of
 * a new file or of stopping, and m_done tells finish() that the work has run out. Destruction
 * joins the worker only after it has emptied the queue.
 */
#include "desktop/ScreenshotWriter.h"

#include <utility>

#include "engine/platform/AtomicFileWriter.h"

ScreenshotWriter::~ScreenshotWriter() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void ScreenshotWriter::write(std::string path, std::vector<std::uint8_t> bytes) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back({std::move(path), std::move(bytes)});
    }
    if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
    m_wake.notify_one();
}

std::vector<std::string> ScreenshotWriter::finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    return std::exchange(m_failures, {});
}

void ScreenshotWriter::work() {
    const stage::AtomicFileWriter writer;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty()) return;  // stopping, with nothing left to write
        File file = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Set before unlocking: the queue can be empty while its last file is still being written,
        // and finish() must keep waiting then.
        m_writing = true;
        lock.unlock();
        std::string error;
        const bool written = writer.replace(file.path, file.bytes, error);
        lock.lock();
        if (!written) m_failures.push_back(file.path + ": " + error);
        m_writing = false;
        if (m_waiting.empty()) m_done.notify_all();
    }
}
