// Small text helpers of the script and option readers.
#pragma once

#include <string>
#include <string_view>

namespace runner {

std::string trimmed(const std::string& s);
std::string_view trimmed(std::string_view s);
// Splits off the first blank-separated word of rest; rest keeps the trimmed
// remainder. Each call costs the length of the word and the blanks around it,
// so reading a whole line word by word is linear in the line.
std::string nextWord(std::string_view& rest);
// A whole number, finite and within the bound of numbers read from text.
bool parseNumber(const std::string& s, double* out);

} // namespace runner
