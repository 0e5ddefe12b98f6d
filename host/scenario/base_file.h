// Surface base files: Config/<Planet>/Base/NAME.cfg. A first line
// "BASE-V2.0", "Name = ..." and "Location = LON LAT" (degrees), and between
// BEGIN_OBJECTLIST and END_OBJECTLIST object blocks, each a keyword line and
// lines up to END. Of the objects only RUNWAY is read (END1 x y z, END2 x y z
// in the base frame, metres; WIDTH w, 60 m without one); the rest is scenery
// and skipped. Keys and keywords are matched without regard to case; ';'
// starts a comment.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace host {

// A runway as the file gives it: both ends in the base frame (x towards
// south, y up, z towards east; metres) and its width.
struct BaseFileRunway {
    double end1[3] = {0, 0, 0};
    double end2[3] = {0, 0, 0};
    double width = 60.0;
    int line = 0; // its RUNWAY line
};

struct BaseFile {
    std::string path;
    std::string name;
    double lngDeg = 0.0, latDeg = 0.0; // Location
    std::vector<BaseFileRunway> runways;
};

constexpr double kDefaultRunwayWidth = 60.0; // m

// Receives a warning: where ("file:line") and what.
using BaseWarning = std::function<void(const std::string& where, const std::string& what)>;

// Reads one base file. A fault that leaves the base without a name or a place
// (bad header, missing or bad Name or Location) skips the base: false. A bad
// runway is skipped on its own. Each fault is warned about with its line.
bool readBaseFile(std::istream& in, const std::string& path, BaseFile* out,
                  const BaseWarning& warn);

// The base files (*.cfg) of a folder in file-name order; files that fail are
// left out. A missing folder holds no bases.
std::vector<BaseFile> readBaseFolder(const std::string& folder, const BaseWarning& warn);

} // namespace host
