#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/StoreWriter.h"

namespace stage {

// Runs another writer on a thread of its own, so that a flush never waits for the disk: write()
// only leaves the text for the thread, replacing any text still waiting, and sync() waits for the
// thread to finish. The thread starts with the first write; without threads (the thread cannot
// start) every write is made at once, on the caller's thread. The writer it runs is used by one
// thread at a time.
class BackgroundStoreWriter final : public StoreWriter {
public:
    explicit BackgroundStoreWriter(std::unique_ptr<StoreWriter> writer);
    // Writes what is still waiting, then stops the thread.
    ~BackgroundStoreWriter() override;
    BackgroundStoreWriter(const BackgroundStoreWriter&) = delete;
    BackgroundStoreWriter& operator=(const BackgroundStoreWriter&) = delete;

    void write(std::string document) override;
    void sync() override;
    [[nodiscard]] std::vector<std::string> takeFailures() override;

private:
    void run();
    [[nodiscard]] bool startThread();
    void writeHere(std::string document);

    std::unique_ptr<StoreWriter> m_writer;
    std::mutex m_mutex;
    std::condition_variable m_work;  // a text is waiting, or the thread is to stop
    std::condition_variable m_idle;  // nothing waits and nothing is being written
    std::optional<std::string> m_waiting;
    std::vector<std::string> m_failures;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_threadFailed = false;
    std::thread m_thread;
};

}  // namespace stage
