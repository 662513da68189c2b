/*
 * Keeps settings in a map in memory and carries them to and from one file. Construction loads the
 * file; after that the getters and setters touch only the map, and flush() renders the whole map
 * as one document for the StoreWriter. Failed writes surface later through reportFailures(), which
 * flush() and sync() share and which sets the flag that sync() returns and clears. The destructor
 * syncs but does not flush, so sets made after the last flush() are not saved.
 */
#include "engine/platform/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundStoreWriter.h"
#include "engine/platform/FileStoreWriter.h"
#include "engine/platform/FileUtils.h"

namespace stage {
namespace {

std::string settingsCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " setting" : " settings");
}

}  // namespace

// The path is copied into both arguments, not moved: their evaluation order is unspecified, and a
// move could leave the other one with an empty path.
KeyValueStore::KeyValueStore(std::string filePath, AtomicFileWriter writer)
    : KeyValueStore(filePath, std::make_unique<BackgroundStoreWriter>(
                                  std::make_unique<FileStoreWriter>(filePath, std::move(writer)))) {}

KeyValueStore::KeyValueStore(std::string filePath, std::unique_ptr<StoreWriter> writer)
    : m_filePath(std::move(filePath)), m_writer(std::move(writer)) {
    load();
}

KeyValueStore::~KeyValueStore() {
    sync();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    // A key stored with the other type gives the default; a float 1 is not converted to true.
    const bool* value = std::get_if<bool>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    m_values[key] = value;
    if (m_observer) m_observer(key, value);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    m_values[key] = value;
    if (m_observer) m_observer(key, value);
}

void KeyValueStore::flush() {
    m_writer->write(writeStoreDocument(m_values));
    reportFailures();
}

bool KeyValueStore::sync() {
    m_writer->sync();
    reportFailures();
    // A failure that an earlier flush() already logged still makes this sync false; the exchange
    // clears it, so the next sync starts afresh.
    return !std::exchange(m_failedSinceSync, false);
}

void KeyValueStore::reportFailures() {
    for (const std::string& failure : m_writer->takeFailures()) {
        logLine("store", failure);
        m_failedSinceSync = true;
    }
}

void KeyValueStore::load() {
    std::error_code error;
    // With the error code, exists() reports a failed lookup here instead of throwing; either way
    // the state stays Missing.
    if (!std::filesystem::exists(m_filePath, error)) {
        if (error) logLine("store", "cannot look for " + m_filePath + ": " + error.message());
        return;  // a first run: nothing saved yet
    }
    std::string reason;
    const std::optional<std::vector<std::uint8_t>> bytes =
        readFileWithin(m_filePath, {kMaxStoreFileBytes, {}}, reason);
    if (!bytes) {
        m_fileState = FileState::Refused;
        logLine("store", "cannot read " + m_filePath + " (" + reason + "); starting from the defaults");
        return;
    }
    StoreDocument document =
        readStoreDocument(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    m_values = std::move(document.values);
    // Bad lines are tested first, so a file that is both damaged and cut short counts as Damaged.
    if (document.badLines > 0) {
        m_fileState = FileState::Damaged;
        logLine("store", m_filePath + " is damaged (" + std::to_string(document.badLines) +
                             " unreadable lines); kept the " + settingsCount(m_values.size()) +
                             " it could read");
    } else if (!document.complete) {
        // An empty file also ends up here, with no bad lines and 0 settings.
        m_fileState = FileState::CutShort;
        logLine("store", m_filePath + " was cut short; kept the " + settingsCount(m_values.size()) +
                             " before the cut");
    } else {
        m_fileState = FileState::Complete;
    }
}

}  // namespace stage
