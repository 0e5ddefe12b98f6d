// Output files written whole: a failed write never leaves half a file where a
// good one was, and every write error is reported.
#pragma once

#include <string>

namespace host {

// Writes data to path. A regular file (or a new one) is written to a
// temporary file in the same folder and renamed into place only when every
// byte is written; anything else at path (a device, a pipe) is written in
// place. A symbolic link is written through: its target gets the data and
// the link stays. False with *error ("cannot write PATH: reason") on any
// failure.
bool writeWholeFile(const std::string& path, const std::string& data, std::string* error = nullptr);

// The path writeWholeFile writes for path: symbolic links at its end followed
// (also to a target that does not exist yet). path itself when it is no link
// or the links cannot be read.
std::string outputTarget(const std::string& path);

// Removes the temporary file of a write in progress, if there is one. Safe to
// call from a signal handler (it only calls unlink), so that an interrupted
// run leaves no temporary file behind.
void removePendingOutput() noexcept;

} // namespace host
