// Small text helpers of the script and option readers.
#pragma once

#include <string>

namespace runner {

std::string trimmed(const std::string& s);
// Splits off the first blank-separated word of rest; rest keeps the trimmed remainder.
std::string nextWord(std::string& rest);
// A whole number, finite and within the bound of numbers read from text.
bool parseNumber(const std::string& s, double* out);

} // namespace runner
