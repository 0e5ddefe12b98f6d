// A small JSON value for writing documents such as the inspector's view.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

class Json {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : kind_(Kind::Bool), bool_(b) {}
    Json(double d) : kind_(Kind::Number), number_(d) {}
    Json(int i) : kind_(Kind::Number), number_(i) {}
    Json(unsigned i) : kind_(Kind::Number), number_(i) {}
    Json(long i) : kind_(Kind::Number), number_((double)i) {}
    Json(unsigned long i) : kind_(Kind::Number), number_((double)i) {}
    Json(const char* s) : kind_(Kind::String), string_(s) {}
    Json(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Json(const VECTOR3& v) : kind_(Kind::Array) {
        for (double x : v.data)
            items_.push_back(Json(x));
    }
    static Json array() {
        Json j;
        j.kind_ = Kind::Array;
        return j;
    }
    static Json object() {
        Json j;
        j.kind_ = Kind::Object;
        return j;
    }

    // Object member (kept in insertion order) and array element.
    Json& operator[](const std::string& key);
    void push(Json v) { items_.push_back(std::move(v)); }

    // Indented text; arrays of plain values stay on one line.
    std::string dump() const;

  private:
    void write(std::string& out, int indent) const;
    bool flat() const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

} // namespace host
