/*
 * Hands documents from the caller to one worker thread through a single slot guarded by a mutex. A
 * write fills the slot and wakes the worker, which empties it, writes with the lock released and
 * collects the inner writer's failures for takeFailures(). If no thread can be started, the caller
 * does the same work itself.
 */
#include "engine/platform/BackgroundStoreWriter.h"

#include <system_error>
#include <utility>

namespace stage {

BackgroundStoreWriter::BackgroundStoreWriter(std::unique_ptr<StoreWriter> writer)
    : m_writer(std::move(writer)) {}

BackgroundStoreWriter::~BackgroundStoreWriter() {
    if (!m_thread.joinable()) return;
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_one();
    m_thread.join();
}

void BackgroundStoreWriter::write(std::string document) {
    if (!m_thread.joinable() && !startThread()) {
        writeHere(std::move(document));
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(document);
    }
    m_work.notify_one();
}

bool BackgroundStoreWriter::startThread() {
    // One failed start is final: later writes go straight to writeHere() without another try.
    if (m_threadFailed) return false;
    try {
        m_thread = std::thread([this] { run(); });
        return true;
    } catch (const std::system_error&) {
        m_threadFailed = true;
        return false;
    }
}

void BackgroundStoreWriter::writeHere(std::string document) {
    m_writer->write(std::move(document));
    std::vector<std::string> failures = m_writer->takeFailures();
    const std::lock_guard lock(m_mutex);
    for (std::string& failure : failures) m_failures.push_back(std::move(failure));
}

void BackgroundStoreWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_waiting.has_value() || m_stopping; });
        // A text still waiting when the store closes is written before the thread ends.
        if (!m_waiting) return;
        std::string document = std::move(*m_waiting);
        m_waiting.reset();
        // Set before the lock is released: the slot is already empty, and sync() would otherwise
        // take the document in hand for finished.
        m_writing = true;
        lock.unlock();
        m_writer->write(std::move(document));
        std::vector<std::string> failures = m_writer->takeFailures();
        lock.lock();
        for (std::string& failure : failures) m_failures.push_back(std::move(failure));
        m_writing = false;
        // A text that arrived meanwhile keeps sync() waiting for the next round.
        if (!m_waiting) m_idle.notify_all();
    }
}

void BackgroundStoreWriter::sync() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_waiting && !m_writing; });
    // The thread sleeps until the next write(), which only this thread makes.
    m_writer->sync();
}

std::vector<std::string> BackgroundStoreWriter::takeFailures() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_failures, {});
}

}  // namespace stage
