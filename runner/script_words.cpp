#include "runner/script_words.h"

#include "host/scenario/number_text.h"

namespace runner {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string nextWord(std::string& rest) {
    rest = trimmed(rest);
    const auto sp = rest.find_first_of(" \t");
    std::string w = rest.substr(0, sp);
    rest = sp == std::string::npos ? "" : trimmed(rest.substr(sp));
    return w;
}

bool parseNumber(const std::string& s, double* out) {
    return host::readNumber(s, out);
}

} // namespace runner
