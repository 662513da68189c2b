#include "engine/platform/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

// The file is plain text, one setting a line between a header and an end marker:
//
//   velvetlantern-store 1
//   bool sound%20on true
//   float music 0.75
//   end
//
// Keys are percent-escaped so that spaces and line breaks in them cannot break a line apart.
// Floats are written in their shortest form that reads back to the same bits. The end marker
// lets a file cut short by a crash be told apart from a complete one.

namespace stage {
namespace {

constexpr std::string_view kHeader = "velvetlantern-store 1";
constexpr std::string_view kEnd = "end";

bool isPlainKeyByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte == '-' || byte == '.';
}

std::string escapeKey(const std::string& key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(key.size());
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (isPlainKeyByte(byte)) {
            escaped.push_back(c);
        } else {
            escaped.push_back('%');
            escaped.push_back(kHex[byte >> 4]);
            escaped.push_back(kHex[byte & 0xF]);
        }
    }
    return escaped;
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isPlainKeyByte(byte)) {
            key.push_back(text[i]);
            continue;
        }
        if (text[i] != '%' || i + 2 >= text.size()) return std::nullopt;
        const auto high = hexDigit(text[i + 1]);
        const auto low = hexDigit(text[i + 2]);
        if (!high || !low) return std::nullopt;
        key.push_back(static_cast<char>((*high << 4) | *low));
        i += 2;
    }
    return key;
}

std::string formatFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> parseFloat(std::string_view text) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// Splits "type key value" at single spaces; the key may be empty, nothing may be missing.
bool parseEntry(std::string_view line, std::map<std::string, KeyValueStore::Value>& values) {
    const std::size_t typeEnd = line.find(' ');
    if (typeEnd == std::string_view::npos) return false;
    const std::size_t keyEnd = line.find(' ', typeEnd + 1);
    if (keyEnd == std::string_view::npos) return false;
    const std::string_view type = line.substr(0, typeEnd);
    const auto key = unescapeKey(line.substr(typeEnd + 1, keyEnd - typeEnd - 1));
    const std::string_view text = line.substr(keyEnd + 1);
    if (!key) return false;
    if (type == "bool") {
        const auto value = parseBool(text);
        if (!value) return false;
        values[*key] = *value;
        return true;
    }
    if (type == "float") {
        const auto value = parseFloat(text);
        if (!value) return false;
        values[*key] = *value;
        return true;
    }
    return false;
}

std::optional<std::map<std::string, KeyValueStore::Value>> parseDocument(const std::string& document) {
    std::map<std::string, KeyValueStore::Value> values;
    std::string_view rest = document;
    bool first = true;
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        if (lineEnd == std::string_view::npos) return std::nullopt;  // every line ends in '\n'
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + 1);
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
        } else if (line == kEnd) {
            return rest.empty() ? std::optional(std::move(values)) : std::nullopt;
        } else if (!parseEntry(line, values)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::string formatDocument(const std::map<std::string, KeyValueStore::Value>& values) {
    std::string document;
    document.append(kHeader).push_back('\n');
    for (const auto& [key, value] : values) {
        if (const bool* flag = std::get_if<bool>(&value)) {
            document.append("bool ").append(escapeKey(key)).append(*flag ? " true" : " false");
        } else {
            document.append("float ")
                .append(escapeKey(key))
                .append(" ")
                .append(formatFloat(std::get<float>(value)));
        }
        document.push_back('\n');
    }
    document.append(kEnd).push_back('\n');
    return document;
}

std::string errorText() {
    return std::strerror(errno);
}

struct WriteFailure {
    std::string reason;
    bool created;  // whether the file was opened, so that a half-written one gets removed
};

// Writes the whole document to `path` and forces it to the disk.
std::optional<WriteFailure> writeDurably(const std::string& path, const std::string& document) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return WriteFailure{"cannot create " + path + ": " + errorText(), false};
    std::optional<WriteFailure> failure;
    if (std::fwrite(document.data(), 1, document.size(), file) != document.size() || std::fflush(file) != 0) {
        failure = WriteFailure{"cannot write " + path + ": " + errorText(), true};
    } else if (::fsync(fileno(file)) != 0) {
        failure = WriteFailure{"cannot sync " + path + ": " + errorText(), true};
    }
    if (std::fclose(file) != 0 && !failure)
        failure = WriteFailure{"cannot close " + path + ": " + errorText(), true};
    return failure;
}

// Makes the rename itself durable. Best effort: the data is already safe in the file.
void syncDirectoryOf(const std::string& path) {
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

KeyValueStore::KeyValueStore(std::string filePath) : m_filePath(std::move(filePath)) {
    load();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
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

bool KeyValueStore::flush() {
    const std::string temporary = m_filePath + ".tmp";
    if (const auto failure = writeDurably(temporary, formatDocument(m_values))) {
        if (failure->created) std::remove(temporary.c_str());
        logLine("store", failure->reason);
        return false;
    }
    if (std::rename(temporary.c_str(), m_filePath.c_str()) != 0) {
        const std::string reason = errorText();
        std::remove(temporary.c_str());
        logLine("store", "cannot replace " + m_filePath + ": " + reason);
        return false;
    }
    syncDirectoryOf(m_filePath);
    return true;
}

void KeyValueStore::load() {
    std::error_code error;
    if (!std::filesystem::exists(m_filePath, error)) {
        if (error) logLine("store", "cannot look for " + m_filePath + ": " + error.message());
        return;  // a first run: nothing saved yet
    }
    std::ifstream in(m_filePath, std::ios::binary);
    std::ostringstream contents;
    if (in.is_open()) contents << in.rdbuf();
    auto values = parseDocument(contents.str());
    if (!values) {
        logLine("store", m_filePath + " is unreadable or damaged; starting from the defaults");
        return;
    }
    m_values = std::move(*values);
}

}  // namespace stage
