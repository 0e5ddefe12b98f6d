// Runs the hostsim program of this build and reads what it wrote.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct HostsimResult {
    int status = -1;      // exit status
    std::string out, err; // standard output and error
};

// Runs hostsim with these arguments (the first is usually the scenario).
HostsimResult runHostsim(const std::vector<std::string>& args);

// A fresh path in the test's temporary folder (the file does not exist).
std::string tempPath(const std::string& name);

// Whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// Event lines of one type from an event log file.
std::vector<std::string> eventLines(const std::string& path, const std::string& type);

// A number field of one vessel in an inspection document, NaN when absent.
double inspected(const std::string& json, const std::string& vessel, const std::string& field);

// Lines of a saved scenario's block for one vessel, without "Name:Class" and "END".
std::vector<std::string> vesselBlock(const std::string& scenarioText, const std::string& name);

// Width and height from a PNG file's header; false when the data is no PNG.
bool pngSize(const std::string& data, unsigned* w, unsigned* h);

} // namespace e2e
