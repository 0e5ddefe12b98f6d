#include "host/scenario/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {

bool saneNumber(double v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxTextNumber;
}

NumberRead readNumbers(const char* text, double* out, int count) {
    if (!text) return NumberRead::Unreadable;
    double values[16];
    if (count < 0 || count > 16) return NumberRead::Unreadable;
    const char* p = text;
    bool sane = true;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        values[i] = std::strtod(p, &end);
        if (end == p) return NumberRead::Unreadable;
        // Numbers are separated by blanks: "1.5x" is not a number.
        if (*end && !std::isspace((unsigned char)*end) && i + 1 < count)
            return NumberRead::Unreadable;
        if (!saneNumber(values[i])) sane = false;
        p = end;
    }
    if (!sane) return NumberRead::OutOfRange;
    for (int i = 0; i < count; ++i)
        out[i] = values[i];
    return NumberRead::Ok;
}

bool readNumber(const std::string& text, double* out) {
    const char* s = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s) return false;
    while (*end && std::isspace((unsigned char)*end))
        ++end;
    if (*end || !saneNumber(v)) return false;
    *out = v;
    return true;
}

std::string fixedNumber(double v, int decimals) {
    // Room for any double in full (309 digits before the point), never cut.
    char buf[400];
    if (decimals < 0 || decimals > 20) decimals = 6;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

double keptNumber(double v, int decimals) {
    return std::strtod(fixedNumber(v, decimals).c_str(), nullptr);
}

std::string levelNumber(double v, int decimals) {
    std::string s = fixedNumber(v, decimals);
    if (v == 0.0 || s.find_first_of("123456789") != std::string::npos) return s;
    // As many significant digits as the fixed form has decimals: enough to
    // keep the trace, and a level scaled and scaled back (fuel mass over
    // capacity) still prints the same.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", decimals < 1 ? 1 : decimals, v);
    return buf;
}

} // namespace host
