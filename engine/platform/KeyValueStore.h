#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace stage {

// Durable boolean and float settings in one file. Reading a missing or corrupt file gives the
// defaults (logged once, tag "store"); flush() replaces the file atomically (temporary file,
// fsync, rename), so a crash during a flush leaves the previous file intact.
class KeyValueStore {
public:
    using Value = std::variant<bool, float>;
    // Told of every set, e.g. for the headless driver's event log.
    using Observer = std::function<void(const std::string& key, const Value& value)>;

    explicit KeyValueStore(std::string filePath);

    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    // Returns false (and logs once) when the file could not be written.
    bool flush();

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    [[nodiscard]] const std::string& filePath() const { return m_filePath; }

private:
    void load();

    std::string m_filePath;
    std::map<std::string, Value> m_values;
    Observer m_observer;
};

}  // namespace stage
