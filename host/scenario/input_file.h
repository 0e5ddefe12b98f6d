// Reading a whole input file (scenario, class file, script) and finding a
// file name inside the simulator root as the simulator's file system does.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// The most an input file may hold: far beyond any real scenario (10,000
// vessels take a few megabytes), small enough to read into memory at once.
constexpr std::size_t kMaxInputFileBytes = 64u << 20;

enum class InputRead { Ok, Missing, Refused };

// Reads the regular file at path whole into *text. Anything else (a FIFO, a
// device, a folder) is refused without reading, and so is a file larger than
// kMaxInputFileBytes. Missing: there is no file by that name. Refused: *error
// says why ("not a regular file (a FIFO)", the system's reason, the size).
InputRead readInputFile(const std::string& path, std::string* text, std::string* error);

// The path of a file under root whose relative name matches relative ('/' and
// '\' separate), each part matched exactly first and else without regard to
// case among the entries of its folder (the first in name order). Empty when
// a part has no match. The name is not checked for ".." parts: see insideRoot.
std::string findInRoot(const std::string& root, const std::string& relative);

} // namespace host
