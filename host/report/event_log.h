// The event log: JSON Lines, one object per event, "t" and "type" first.
#pragma once

#include <string>
#include <vector>

namespace host {

struct EventField {
    enum class Kind { Text, Number, Null };
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    double number = 0.0;

    static EventField str(std::string k, std::string v) {
        return {std::move(k), Kind::Text, std::move(v), 0.0};
    }
    static EventField num(std::string k, double v) { return {std::move(k), Kind::Number, {}, v}; }
    static EventField null(std::string k) { return {std::move(k), Kind::Null, {}, 0.0}; }
};

// One logged event as it was added, for readers that need its fields.
struct Event {
    double t = 0.0;
    std::string type;
    std::vector<EventField> fields;
    // The value of a text field, or "" when the event has none of that name.
    const std::string& text(const std::string& key) const;
};

class EventLog {
  public:
    void add(double t, const std::string& type, const std::vector<EventField>& fields);
    const std::vector<std::string>& lines() const { return lines_; }
    // The same events with their fields, in the order of lines().
    const std::vector<Event>& entries() const { return entries_; }
    // Lines whose type is the given one.
    std::vector<std::string> ofType(const std::string& type) const;
    std::string text() const;
    bool write(const std::string& path, std::string* error = nullptr) const;

  private:
    std::vector<std::string> lines_;
    std::vector<Event> entries_;
};

// JSON text helpers shared with the inspector. A string is written as valid
// UTF-8 whatever bytes it holds: each ill-formed sequence becomes U+FFFD.
std::string jsonString(const std::string& s);
std::string jsonNumber(double v);

} // namespace host
