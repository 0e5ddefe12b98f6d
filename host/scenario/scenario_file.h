// What a FILEHANDLE points to: the lines of a class file or of one vessel
// block being read, or the text of a scenario being written.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

struct ScenarioFile {
    // Reading: trimmed lines with their line numbers in the file.
    std::string path;
    std::vector<std::string> lines;
    std::vector<int> lineNumbers;
    size_t next = 0;
    std::string current; // the line last handed out (modules may write into it)
    int currentLine = 0;
    bool nextLine(char*& line);

    // Writing.
    std::string text;
    void writeLine(const std::string& line) { text += line + "\n"; }
    // A scenario item: two blanks, the key, one blank, the value.
    void writeItem(const std::string& item, const std::string& value) {
        writeLine("  " + item + " " + value);
    }
};

inline FILEHANDLE toHandle(ScenarioFile* f) {
    return reinterpret_cast<FILEHANDLE>(f);
}
inline ScenarioFile* fileOf(FILEHANDLE h) {
    return reinterpret_cast<ScenarioFile*>(h);
}

// Leading and trailing blanks, tabs and line ends removed.
std::string trim(const std::string& s);

} // namespace host
