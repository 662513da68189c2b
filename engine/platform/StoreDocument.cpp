/*
 * Turns the settings map into text and back: a header line, one "type key value" line for each
 * setting, then an end line. Keys are escaped on writing so that spaces and line breaks inside
 * them cannot upset that layout, which lets the reader split at plain spaces and newlines. A bad
 * line is counted and passed over, so it costs no other setting, and the end line tells a whole
 * document from a cut one.
 */
#include "engine/platform/StoreDocument.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/NumberText.h"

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
        // Unsigned, because a negative char shifted right would index before kHex. The byte 0xE9
        // becomes "%E9", and a space "%20".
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
        // Both digits must be there: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41" passes
        // and gives 'A'.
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
    const auto result = writeShortest(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> parseFloat(std::string_view text) {
    float value = 0.0f;
    const auto result = readNumber(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "1.5x" is refused rather than read as 1.5.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<StoreValue> parseValue(std::string_view type, std::string_view text) {
    if (type == "bool") {
        if (const auto value = parseBool(text)) return StoreValue(*value);
    } else if (type == "float") {
        if (const auto value = parseFloat(text)) return StoreValue(*value);
    }
    return std::nullopt;
}

// Splits "type key value" at single spaces; the key may be empty, nothing may be missing.
bool parseEntry(std::string_view line, StoreValues& values) {
    const std::size_t typeEnd = line.find(' ');
    if (typeEnd == std::string_view::npos) return false;
    // In "float volume 0.5" the spaces are at 5 and 12, so the key is the 6 characters from 6 and
    // the value starts at 13.
    const std::size_t keyEnd = line.find(' ', typeEnd + 1);
    if (keyEnd == std::string_view::npos) return false;
    const auto key = unescapeKey(line.substr(typeEnd + 1, keyEnd - typeEnd - 1));
    const auto value = parseValue(line.substr(0, typeEnd), line.substr(keyEnd + 1));
    if (!key || !value) return false;
    // Reached only when key and value both parsed, so a bad line changes nothing; of two lines
    // with the same key the later one wins.
    values[*key] = *value;
    return true;
}

}  // namespace

std::string writeStoreDocument(const StoreValues& values) {
    std::string document;
    document.append(kHeader).push_back('\n');
    for (const auto& [key, value] : values) {
        if (const bool* flag = std::get_if<bool>(&value)) {
            document.append("bool ").append(escapeKey(key)).append(*flag ? " true" : " false");
        } else {
            // Whatever is not a bool is taken for a float; with a third type in StoreValue,
            // std::get would throw here.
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

StoreDocument readStoreDocument(std::string_view text) {
    StoreDocument document;
    bool first = true;
    // Only lines closed by a newline are read. A last piece without one is neither parsed nor
    // counted as bad: "float volume 0.75" cut to "float volume 0.7" would otherwise pass for a
    // real value.
    for (std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = text.find('\n')) {
        const std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd + 1);
        if (std::exchange(first, false)) {
            if (line == kHeader) continue;
            ++document.badLines;  // no header, or another one: still keep what reads as a setting
            parseEntry(line, document.values);
            continue;
        }
        if (line == kEnd) {
            // Text after the end line makes the document incomplete and adds one bad line, however
            // many lines follow.
            document.complete = text.empty();
            if (!text.empty()) ++document.badLines;  // whatever follows the end is not ours
            break;
        }
        if (!parseEntry(line, document.values)) ++document.badLines;
    }
    return document;
}

}  // namespace stage
