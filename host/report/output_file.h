// Output files written whole: a failed write never leaves half a file where a
// good one was, and every write error is reported.
#pragma once

#include <string>

namespace host {

// Writes data to path. A regular file (or a new one) is written to a
// temporary file in the same folder and renamed into place only when every
// byte is written; anything else at path (a device, a pipe) is written in
// place. False with *error ("cannot write PATH: reason") on any failure.
bool writeWholeFile(const std::string& path, const std::string& data, std::string* error = nullptr);

} // namespace host
