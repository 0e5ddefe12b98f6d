// Numbers read from text files and arguments (scenarios, class files, script,
// options): finite and within a bound, so that nothing read can put NaN or
// infinity into the world and every value survives being written back as text.
#pragma once

#include <string>

namespace host {

// Largest magnitude accepted: 1e12 (a position of 1e12 m is beyond 6 AU,
// far outside this world; with 3 decimals it still prints in 16 digits).
constexpr double kMaxTextNumber = 1e12;

enum class NumberRead { Ok, Unreadable, OutOfRange };

// True when v is finite and |v| <= kMaxTextNumber.
bool saneNumber(double v);

// Reads count numbers separated by blanks from the start of text into out;
// text after them is not looked at. out is written only on Ok.
NumberRead readNumbers(const char* text, double* out, int count);

// The whole of text (surrounding blanks allowed) is one sane number.
bool readNumber(const std::string& text, double* out);

// A number printed with a fixed count of decimals; a value that rounds to zero
// prints without a minus sign.
std::string fixedNumber(double v, int decimals);

// The value fixedNumber's text reads back as.
double keptNumber(double v, int decimals);

// As fixedNumber, but a value that is not zero and would print as zero is
// written with that many significant digits (exponent form), so that it does
// not read back as zero. For levels, where zero and a trace differ: an empty
// tank, a thruster that is off.
std::string levelNumber(double v, int decimals);

} // namespace host
