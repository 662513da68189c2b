/*
 * Appends JSON to one string and works out the commas itself. Opening a container, writing a key
 * and writing a value all go through separate() first, which consults a stack of flags, one per
 * open container, and a mark left by key(). The caller must pair begins with ends and follow a key
 * with its value; the order is not checked.
 */
#include "desktop/JsonWriter.h"

#include <cmath>
#include <cstdio>

JsonWriter& JsonWriter::beginObject() {
    // Runs before the push, so that the comma and the filled mark go to the enclosing container.
    separate();
    m_text += '{';
    m_hasItems.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    m_text += '}';
    // Needs an open container: pop_back on an empty vector is undefined.
    m_hasItems.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    m_text += '[';
    m_hasItems.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_text += ']';
    m_hasItems.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendQuoted(m_text, name);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendQuoted(m_text, text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    appendReal(m_text, number);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    m_text += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    m_text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_text += "null";
    return *this;
}

// In {"a":1,"b":2} the first key turns the flag true, 1 only clears m_afterKey, and the second key
// finds the flag true and adds the comma.
void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_hasItems.empty()) return;
    if (m_hasItems.back()) m_text += ',';
    m_hasItems.back() = true;
}

void JsonWriter::appendReal(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", number);
    const std::string_view printed(buffer);
    // For example, -0.0004 prints as "-0.000" and is written as 0.000.
    out += printed == "-0.000" ? std::string_view("0.000") : printed;
}

void JsonWriter::appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, bytes from 0x80 up would be negative where char is signed, and
                // UTF-8 text would be escaped as control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}
