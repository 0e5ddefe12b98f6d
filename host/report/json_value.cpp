/*
 * Builds a tree of JSON values and turns it into indented text. Objects grow through operator[],
 * dump starts the recursive write at indent 0, and write asks flat whether an array fits on one
 * line. Children get an indent two larger, except in one-line arrays.
 */
#include "host/report/json_value.h"

#include "host/report/event_log.h"

namespace host {

Json& Json::operator[](const std::string& key) {
    // Any earlier kind is replaced, so a default (null) value becomes an object on its first key;
    // array items it held stay stored but are no longer written.
    kind_ = Kind::Object;
    for (auto& m : members_)
        if (m.first == key) return m.second;
    members_.emplace_back(key, Json());
    // The reference holds only until another key is added, which may move the members.
    return members_.back().second;
}

bool Json::flat() const {
    if (kind_ != Kind::Array) return kind_ != Kind::Object || members_.empty();
    // Even an empty array or object inside counts as nested, so [[]] is spread over lines.
    for (auto& i : items_)
        if (i.kind_ == Kind::Array || i.kind_ == Kind::Object) return false;
    return true;
}

std::string Json::dump() const {
    std::string out;
    write(out, 0);
    return out + "\n";
}

void Json::write(std::string& out, int indent) const {
    const std::string pad(indent + 2, ' '), end(indent, ' ');
    switch (kind_) {
    case Kind::Null:
        out += "null";
        break;
    case Kind::Bool:
        out += bool_ ? "true" : "false";
        break;
    case Kind::Number:
        out += jsonNumber(number_);
        break;
    case Kind::String:
        out += jsonString(string_);
        break;
    case Kind::Array:
        if (items_.empty()) {
            out += "[]";
        } else if (flat()) {
            out += "[";
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ", ";
                items_[i].write(out, indent);
            }
            out += "]";
        } else {
            out += "[\n";
            for (size_t i = 0; i < items_.size(); ++i) {
                out += pad;
                items_[i].write(out, indent + 2);
                out += i + 1 < items_.size() ? ",\n" : "\n";
            }
            out += end + "]";
        }
        break;
    case Kind::Object:
        if (members_.empty()) {
            out += "{}";
            break;
        }
        out += "{\n";
        for (size_t i = 0; i < members_.size(); ++i) {
            out += pad + jsonString(members_[i].first) + ": ";
            members_[i].second.write(out, indent + 2);
            out += i + 1 < members_.size() ? ",\n" : "\n";
        }
        out += end + "}";
        break;
    }
}

} // namespace host
