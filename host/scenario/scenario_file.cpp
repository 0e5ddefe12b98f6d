/*
 * Hands out the stored lines of a block one at a time and formats values as items of a scenario
 * being written. The oapi functions turn the handle back into a ScenarioFile and forward to it;
 * with a null handle, reading reports the end and writing does nothing.
 */
#include "host/scenario/scenario_file.h"

#include <cstdio>

namespace host {

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool ScenarioFile::nextLine(char*& line) {
    if (next >= lines.size()) return false;
    // The caller's pointer leads into this copy, so what it writes there leaves lines untouched;
    // the next call replaces the text.
    current = lines[next];
    currentLine = next < lineNumbers.size() ? lineNumbers[next] : 0;
    ++next;
    line = current.data();
    return true;
}

} // namespace host

using host::fileOf;

bool oapiReadScenario_nextline(FILEHANDLE file, char*& line) {
    if (!file) return false;
    return fileOf(file)->nextLine(line);
}

void oapiWriteLine(FILEHANDLE file, char* line) {
    if (file && line) fileOf(file)->writeLine(line);
}

void oapiWriteScenario_string(FILEHANDLE file, char* item, char* string) {
    if (!file || !item) return;
    fileOf(file)->writeItem(item, string ? string : "");
}

void oapiWriteScenario_int(FILEHANDLE file, char* item, int i) {
    if (!file || !item) return;
    fileOf(file)->writeItem(item, std::to_string(i));
}

void oapiWriteScenario_float(FILEHANDLE file, char* item, double d) {
    if (!file || !item) return;
    char buf[64];
    // %g keeps six significant digits: 1234567 is written as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", d);
    fileOf(file)->writeItem(item, buf);
}

void oapiWriteScenario_vec(FILEHANDLE file, char* item, const VECTOR3& vec) {
    if (!file || !item) return;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g %g %g", vec.x, vec.y, vec.z);
    fileOf(file)->writeItem(item, buf);
}
