#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/StoreDocument.h"
#include "engine/platform/StoreWriter.h"

namespace stage {

// A settings file larger than this is not one the game wrote; it is refused unread.
inline constexpr std::size_t kMaxStoreFileBytes = std::size_t{1} << 20;

// The settings file's name in the writable folder.
inline constexpr const char* kStoreFileName = "settings.store";

// Durable boolean and float settings in one file. A damaged file keeps every setting on a good
// line; a missing, unreadable or oversized one gives the defaults. Anything but a complete file
// is logged once (tag "store"). flush() hands the settings to the writer and returns at once; by
// default the file is replaced on a thread of its own through a temporary one, so that no frame
// waits for the disk, and a crash or a full disk at any moment leaves the previous file or the
// new one whole. sync() waits for the disk, before the game ends or goes to the background.
class KeyValueStore {
public:
    using Value = StoreValue;
    // Told of every set, e.g. for the headless driver's event log.
    using Observer = std::function<void(const std::string& key, const Value& value)>;

    // What the file held when the store was opened.
    enum class FileState { Missing, Complete, CutShort, Damaged, Refused };

    // Writes through `writer` on a thread of its own.
    explicit KeyValueStore(std::string filePath, AtomicFileWriter writer = AtomicFileWriter());
    KeyValueStore(std::string filePath, std::unique_ptr<StoreWriter> writer);
    // Syncs first, so that the last flush is on disk.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    // Hands the settings as they are now to the writer; never waits for the disk. Writes that
    // failed since the last look are logged here, once each.
    void flush();
    // Waits until the last flush is on disk. False (each failure logged once) when a write failed
    // since the last sync.
    bool sync();

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    [[nodiscard]] const std::string& filePath() const { return m_filePath; }
    [[nodiscard]] FileState fileState() const { return m_fileState; }

private:
    void load();
    void reportFailures();

    std::string m_filePath;
    std::unique_ptr<StoreWriter> m_writer;
    bool m_failedSinceSync = false;
    StoreValues m_values;
    FileState m_fileState = FileState::Missing;
    Observer m_observer;
};

}  // namespace stage
