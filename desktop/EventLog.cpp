/*
 * Logs what happens in a run as JSON, one object to a line, each beginning with its time and kind.
 * The event methods do nothing unless the log is open; otherwise they add their own fields to the
 * object begin() started and pass the text to write(), which gives it to the sink if there is one
 * and to the file if not.
 */
#include "desktop/EventLog.h"

#include "desktop/JsonWriter.h"

namespace {

// Hands the object back still open: the caller adds its fields and must call endObject() before
// taking the text.
JsonWriter begin(double t, std::string_view kind) {
    JsonWriter json;
    json.beginObject().key("t").value(t).key("kind").value(kind);
    return json;
}

}  // namespace

EventLog::~EventLog() {
    if (m_file != nullptr) std::fclose(m_file);
}

bool EventLog::open(const std::string& path) {
    if (m_file != nullptr) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    m_path = path;
    return m_file != nullptr;
}

// Closes the file before deleting it. After a failed open() there is no file held, so nothing is
// removed.
void EventLog::discard() {
    if (m_file == nullptr) return;
    std::fclose(m_file);
    m_file = nullptr;
    std::remove(m_path.c_str());
}

void EventLog::scene(double t, std::string_view name) {
    if (!isOpen()) return;
    JsonWriter json = begin(t, "scene");
    json.key("name").value(name).endObject();
    write(json.text());
}

void EventLog::sound(double t, const stage::AudioCall& call) {
    if (!isOpen()) return;
    JsonWriter json = begin(t, "sound");
    json.key("op").value(call.op).key("file");
    // An empty name is written as null, so the key is present in every sound line.
    if (call.file.empty()) {
        json.null();
    } else {
        json.value(call.file);
    }
    json.key("loop").value(call.loop).key("id").value(call.id).key("value").value(call.value).endObject();
    write(json.text());
}

void EventLog::bridge(double t, std::string_view method, const std::optional<std::string>& argument) {
    if (!isOpen()) return;
    JsonWriter json = begin(t, "bridge");
    json.key("method").value(method).key("arg");
    if (argument) {
        json.value(*argument);
    } else {
        json.null();
    }
    json.endObject();
    write(json.text());
}

void EventLog::store(double t, std::string_view key, const stage::KeyValueStore::Value& value) {
    if (!isOpen()) return;
    JsonWriter json = begin(t, "store");
    json.key("key").value(key).key("value");
    if (const bool* flag = std::get_if<bool>(&value)) {
        json.value(*flag);
    } else {
        // Any value that is not a bool must be a float, as std::get throws otherwise.
        json.value(std::get<float>(value));
    }
    json.endObject();
    write(json.text());
}

void EventLog::log(double t, std::string_view text) {
    if (!isOpen()) return;
    JsonWriter json = begin(t, "log");
    json.key("text").value(text).endObject();
    write(json.text());
}

void EventLog::write(const std::string& line) {
    if (m_sink) {
        // The sink gets the line without the newline that the file gets.
        m_sink(line);
        return;
    }
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
}
