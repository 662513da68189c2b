#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/StoreDocument.h"

namespace stage {

// A settings file larger than this is not one the game wrote; it is refused unread.
inline constexpr std::size_t kMaxStoreFileBytes = std::size_t{1} << 20;

// Durable boolean and float settings in one file. A damaged file keeps every setting on a good
// line; a missing, unreadable or oversized one gives the defaults. Anything but a complete file
// is logged once (tag "store"). flush() replaces the file through a temporary one, so a crash or
// a full disk during a flush leaves the previous file intact.
class KeyValueStore {
public:
    using Value = StoreValue;
    // Told of every set, e.g. for the headless driver's event log.
    using Observer = std::function<void(const std::string& key, const Value& value)>;

    // What the file held when the store was opened.
    enum class FileState { Missing, Complete, CutShort, Damaged, Refused };

    explicit KeyValueStore(std::string filePath, AtomicFileWriter writer = AtomicFileWriter());

    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    // Returns false (and logs once) when the file could not be written.
    bool flush();

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    [[nodiscard]] const std::string& filePath() const { return m_filePath; }
    [[nodiscard]] FileState fileState() const { return m_fileState; }

private:
    void load();

    std::string m_filePath;
    AtomicFileWriter m_writer;
    StoreValues m_values;
    FileState m_fileState = FileState::Missing;
    Observer m_observer;
};

}  // namespace stage
