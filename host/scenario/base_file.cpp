/*
 * Turns surface base text into BaseFile records, from one stream or from a folder of .cfg files.
 * BaseReader strips comments, demands the header, then runs a small state machine: outside the
 * list, inside it, or inside an object block. That state decides what a line means, so a Name line
 * within the list sets no base name. A bad runway costs just itself, while a fault in header, Name
 * or Location costs the base. Folder reading sorts the paths and keeps the first base of each
 * name.
 */
#include "host/scenario/base_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "host/scenario/input_file.h"
#include "host/scenario/number_text.h"
#include "host/scenario/scenario_file.h"

namespace host {
namespace {

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (auto& c : s)
        c = (char)std::tolower((unsigned char)c);
    return s;
}

std::string firstWord(const std::string& s) {
    const auto end = s.find_first_of(" \t");
    return lower(s.substr(0, end));
}

// The text after the first word, trimmed.
std::string restOf(const std::string& s) {
    const auto end = s.find_first_of(" \t");
    return end == std::string::npos ? std::string() : trim(s.substr(end));
}

class BaseReader {
  public:
    BaseReader(const std::string& path, BaseFile* out, const BaseWarning& warn)
        : path_(path), out_(out), warn_(warn) {}

    bool read(std::istream& in) {
        out_->path = path_;
        std::string raw;
        int n = 0;
        bool header = false;
        while (std::getline(in, raw)) {
            // Counted before blank lines are dropped, so that warnings carry the line number of
            // the file itself.
            ++n;
            const auto semi = raw.find(';');
            const std::string line = trim(semi == std::string::npos ? raw : raw.substr(0, semi));
            if (line.empty()) continue;
            if (!header) {
                // The header is the first line with anything left after comment removal, so blank
                // and comment lines may come before it.
                if (lower(line) != "base-v2.0") {
                    warn(n, "first line is '" + line + "', not BASE-V2.0; base skipped");
                    return false;
                }
                header = true;
                continue;
            }
            if (!take(line, n)) return false;
        }
        if (!header) {
            warn(1, "empty base file, no BASE-V2.0 line; base skipped");
            return false;
        }
        // A block cut off by the end of the file leaves the list open too; one
        // warning says so.
        if (inBlock_)
            warn(blockLine_, "'" + blockWord_ + "' block without END" + runwaySkipped());
        else if (inList_)
            warn(listLine_, "BEGIN_OBJECTLIST without END_OBJECTLIST");
        if (nameLine_ == 0) {
            warn(1, "no Name line; base skipped");
            return false;
        }
        if (locationLine_ == 0) {
            warn(1, "no Location line; base skipped");
            return false;
        }
        return true;
    }

  private:
    void warn(int line, const std::string& what) {
        // Calling an empty std::function would throw, so a caller without a callback gets silence.
        if (warn_) warn_(path_ + ":" + std::to_string(line), what);
    }

    std::string runwaySkipped() const { return runway_ ? "; runway skipped" : ""; }

    // One line after the header; false when the base is to be skipped.
    bool take(const std::string& line, int n) {
        const std::string word = firstWord(line);
        // The block is tested before the list because a block opens inside a list, with both flags
        // set; the reverse order would take END for a new object.
        if (inBlock_) {
            if (word == "end" && restOf(line).empty()) {
                finishBlock();
            } else if (word == "end_objectlist") {
                // The list's end also closes a block that lacks END. Its runway is dropped because
                // finishBlock is not called, while the base itself reads on.
                warn(blockLine_, "'" + blockWord_ + "' block without END" + runwaySkipped());
                inBlock_ = inList_ = false;
            } else if (runway_) {
                runwayLine(word, line, n);
            }
            return true;
        }
        if (inList_) {
            if (word == "end_objectlist") {
                inList_ = false;
            } else {
                // Any other line here opens a block, whatever its keyword, so that scenery is
                // consumed up to its END. The runway state is reset so that nothing of an earlier
                // block leaks into this one.
                inBlock_ = true;
                blockLine_ = n;
                blockWord_ = line.substr(0, line.find_first_of(" \t"));
                runway_ = word == "runway";
                runwayBad_ = false;
                haveEnd1_ = haveEnd2_ = false;
                current_ = BaseFileRunway{};
                current_.line = n;
            }
            return true;
        }
        if (word == "begin_objectlist") {
            inList_ = true;
            listLine_ = n;
            return true;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) return true; // scenery the host has no use for
        const std::string key = lower(trim(line.substr(0, eq)));
        const std::string value = trim(line.substr(eq + 1));
        if (key == "name") {
            if (value.empty()) {
                warn(n, "empty Name; base skipped");
                return false;
            }
            out_->name = value;
            nameLine_ = n;
        } else if (key == "location") {
            double v[2];
            // Longitude may be written from -180 to 180 or from 0 to 360 and is stored as written:
            // 270 stays 270. A latitude of 91 is refused.
            if (readNumbers(value.c_str(), v, 2) != NumberRead::Ok || std::fabs(v[0]) > 360.0 ||
                std::fabs(v[1]) > 90.0) {
                warn(n, "Location '" + value +
                            "' is not a longitude and a latitude in degrees; base skipped");
                return false;
            }
            out_->lngDeg = v[0];
            out_->latDeg = v[1];
            locationLine_ = n;
        }
        return true;
    }

    void runwayLine(const std::string& word, const std::string& line, int n) {
        // After the first fault the remaining lines up to END are consumed quietly, so they add no
        // further warnings.
        if (runwayBad_) return;
        double v[3];
        const std::string rest = restOf(line);
        if (word == "end1" || word == "end2") {
            if (readNumbers(rest.c_str(), v, 3) != NumberRead::Ok) {
                warn(n, "'" + line + "' needs three numbers; runway skipped");
                runwayBad_ = true;
                return;
            }
            double* end = word == "end1" ? current_.end1 : current_.end2;
            std::copy(v, v + 3, end);
            (word == "end1" ? haveEnd1_ : haveEnd2_) = true;
        } else if (word == "width") {
            if (readNumbers(rest.c_str(), v, 1) != NumberRead::Ok || v[0] <= 0.0) {
                warn(n, "'" + line + "' needs a width above 0 m; runway skipped");
                runwayBad_ = true;
                return;
            }
            current_.width = v[0];
        }
    }

    void finishBlock() {
        inBlock_ = false;
        if (!runway_ || runwayBad_) return;
        if (!haveEnd1_ || !haveEnd2_) {
            warn(blockLine_, std::string("RUNWAY without ") + (haveEnd1_ ? "END2" : "END1") +
                                 "; runway skipped");
            return;
        }
        // Height is left out of the comparison: ends (0, 0, 0) and (0, 5, 0) coincide on the
        // ground and give the runway no direction.
        const double dx = current_.end2[0] - current_.end1[0];
        const double dz = current_.end2[2] - current_.end1[2];
        if (dx == 0.0 && dz == 0.0) {
            warn(blockLine_, "RUNWAY whose ends coincide; runway skipped");
            return;
        }
        out_->runways.push_back(current_);
    }

    // path_ and warn_ refer to the caller's objects, which must outlive the reader; readBaseFile
    // keeps it within one call.
    const std::string& path_;
    BaseFile* out_;
    const BaseWarning& warn_;
    bool inList_ = false, inBlock_ = false, runway_ = false, runwayBad_ = false;
    bool haveEnd1_ = false, haveEnd2_ = false;
    int listLine_ = 0, blockLine_ = 0, nameLine_ = 0, locationLine_ = 0;
    std::string blockWord_;
    BaseFileRunway current_;
};

} // namespace

// The result is cleared first, so nothing of a former read remains. After false it may still hold
// a name or runways read before the fault, so callers should discard it.
bool readBaseFile(std::istream& in, const std::string& path, BaseFile* out,
                  const BaseWarning& warn) {
    *out = BaseFile{};
    BaseReader reader(path, out, warn);
    return reader.read(in);
}

std::vector<BaseFile> readBaseFolder(const std::string& folder, const BaseWarning& warn) {
    namespace fs = std::filesystem;
    std::vector<BaseFile> out;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return out;
    std::vector<std::string> paths;
    // The error_code overloads report failure through error instead of throwing. An error while
    // stepping ends the loop, and the paths gathered until then are still read.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code e;
        if (!it->is_regular_file(e) || lower(it->path().extension().string()) != ".cfg") continue;
        paths.push_back(it->path().string());
    }
    // File-name order, so that every run sees the bases in the same order.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        // Read as every input is: a regular file of bounded size, whole.
        std::string text, reason;
        if (readInputFile(path, &text, &reason) != InputRead::Ok) {
            if (warn)
                warn(path + ":0", "cannot be read" + (reason.empty() ? "" : " (" + reason + ")") +
                                      "; base skipped");
            continue;
        }
        std::istringstream in(text);
        BaseFile base;
        if (!readBaseFile(in, path, &base, warn)) continue;
        // Names are compared exactly, case included, and the first path in order wins: if a.cfg
        // and b.cfg both say "Name = Alpha", b.cfg is skipped.
        const bool taken = std::any_of(out.begin(), out.end(),
                                       [&](const BaseFile& b) { return b.name == base.name; });
        if (taken) {
            if (warn)
                warn(path + ":1", "a base named '" + base.name + "' exists already; base skipped");
            continue;
        }
        out.push_back(std::move(base));
    }
    return out;
}

} // namespace host
