#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Builds compact JSON text with numbers in one fixed format, so that two runs that did the same
// things write the same bytes: real numbers with three decimals (never "-0.000"), integers as
// integers. Keys and values are written in the order given.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(float number) { return value(static_cast<double>(number)); }
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(unsigned number) { return value(static_cast<std::int64_t>(number)); }
    JsonWriter& value(bool flag);
    JsonWriter& null();

    [[nodiscard]] const std::string& text() const { return m_text; }

    // "%.3f", with a negative zero written as zero and non-finite values as null.
    static void appendReal(std::string& out, double number);
    static void appendQuoted(std::string& out, std::string_view text);

private:
    void separate();

    std::string m_text;
    // Per open container: whether something has been written into it yet.
    std::vector<bool> m_hasItems;
    bool m_afterKey = false;
};
