/*
 * Renders events as JSON text and keeps each one twice, as a finished line and as an entry with
 * its fields. EventLog::add appends to both lists in one call, which keeps their indices in step.
 * Filtering and file output work from the finished lines, while Event::text searches the fields.
 */
#include "host/report/event_log.h"

#include "host/report/output_file.h"
#include "host/report/utf8_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace host {

// Names may hold any bytes; JSON text is UTF-8, so ill-formed bytes become U+FFFD.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // The bytes must be unsigned: as negative chars, those from 0x80 up would pass the c < 0x20
    // test and be escaped one by one.
    for (unsigned char c : validUtf8(s)) {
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
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

// Shortest text that reads back to the same double; non-finite values are null.
std::string jsonNumber(double v) {
    if (!std::isfinite(v)) return "null";
    // Catches negative zero too, which to_chars would write as "-0".
    if (v == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars adds no terminating zero, so the end pointer has to bound the text.
    return std::string(buf, res.ptr);
}

// Returns the first match and passes over a number field of the same key. The static empty string
// keeps the returned reference valid when nothing matches.
const std::string& Event::text(const std::string& key) const {
    static const std::string none;
    for (const EventField& f : fields)
        if (f.key == key && f.kind == EventField::Kind::Text) return f.text;
    return none;
}

void EventLog::add(double t, const std::string& type, const std::vector<EventField>& fields) {
    std::string line = "{\"t\":" + jsonNumber(t) + ",\"type\":" + jsonString(type);
    for (const auto& f : fields) {
        line += "," + jsonString(f.key) + ":";
        switch (f.kind) {
        case EventField::Kind::Text:
            line += jsonString(f.text);
            break;
        case EventField::Kind::Number:
            line += jsonNumber(f.number);
            break;
        case EventField::Kind::Null:
            line += "null";
            break;
        }
    }
    lines_.push_back(line + "}");
    entries_.push_back({t, type, fields});
}

std::vector<std::string> EventLog::ofType(const std::string& type) const {
    std::vector<std::string> out;
    // Built with jsonString just as in add, closing quote included, so "land" does not match
    // "landing". Quotes within text values are escaped and cannot form the tag.
    const std::string tag = "\"type\":" + jsonString(type);
    for (const auto& l : lines_)
        if (l.find(tag) != std::string::npos) out.push_back(l);
    return out;
}

std::string EventLog::text() const {
    std::string out;
    for (const auto& l : lines_)
        out += l + "\n";
    return out;
}

// Hands over the whole log on each call, not just the lines added since the last one.
bool EventLog::write(const std::string& path, std::string* error) const {
    return writeWholeFile(path, text(), error);
}

} // namespace host
