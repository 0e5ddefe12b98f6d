/*
 * Cuts text into words at blanks for readers that take a line piece by piece, where an empty
 * remainder means that no argument is left.
 */
#include "runner/script_words.h"

#include "host/scenario/number_text.h"

namespace runner {

namespace {
constexpr std::string_view kBlanks = " \t\r\n";
}

// The result points into the characters of s and must not outlive them; the string overload
// returns a copy.
std::string_view trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

std::string trimmed(const std::string& s) {
    return std::string(trimmed(std::string_view(s)));
}

// From "key  J" the first call returns "key" and leaves "J"; the second returns "J" and leaves
// nothing.
std::string nextWord(std::string_view& rest) {
    const auto b = rest.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) {
        rest = {};
        return "";
    }
    rest.remove_prefix(b);
    const auto sp = rest.find_first_of(" \t");
    const std::string w(rest.substr(0, sp));
    rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp);
    const auto next = rest.find_first_not_of(kBlanks);
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    return w;
}

bool parseNumber(const std::string& s, double* out) {
    return host::readNumber(s, out);
}

} // namespace runner
