// Vessel class files: Config/Vessels/<ClassName>.cfg, "Key = value" lines,
// keys matched without regard to case, ';' starts a comment. A class file is
// read and parsed once into its keys and lists; a ClassFileCache keeps the
// parsed files of one root.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/scenario/scenario_file.h"

namespace host {

struct Vessel;
struct Tank;
struct Thruster;

// A line of a class file without its comment, and its line number.
struct ClassLine {
    std::string text;
    int line = 0;
};

struct ClassFile {
    // The trimmed, non-empty lines as clbkSetClassCaps reads them.
    ScenarioFile file;
    // Each key (lower case) with its last value (comment removed, trimmed).
    std::unordered_map<std::string, ClassLine> keys;
    // The lines between BEGIN_ATTACHMENT and END_ATTACHMENT, and of the dock list.
    std::vector<ClassLine> attachments, docks;

    // The value of a key; false when absent. *line (if given) is its line.
    bool value(const std::string& key, std::string* value, int* line = nullptr) const;
};

// Parsed class files by path. A file is read on first use and kept; a missing
// file is looked for again each time.
class ClassFileCache {
  public:
    // The class file of className under root (the name matched without regard
    // to case when the exact one is missing); null when there is none. A file
    // that exists but cannot be read is null too, with *error (if given) set
    // to the path and the reason.
    const ClassFile* find(const std::string& root, const std::string& className,
                          std::string* error = nullptr);
    // Takes text as the class file of className under root, read as if from
    // that file (its path in warnings), in place of what the folder holds.
    // False when the class name leaves the root.
    bool add(const std::string& root, const std::string& className, const std::string& text);
    size_t size() const { return files_.size(); }

  private:
    std::map<std::string, std::unique_ptr<ClassFile>> files_;
    // Class paths as named that were found under another case: the file's path.
    std::map<std::string, std::string> aliases_;
};

// A class or module name stays inside the simulator root: not empty, not
// absolute, no drive, no ".." part ('/' and '\' both separate). Subfolders
// such as "Quorvel/Quorvel_Centaur" are fine.
bool insideRoot(const std::string& name);

// The host's propulsion made from generic keys, dropped when the module sets
// up its own.
struct GenericPropulsion {
    Tank* tank = nullptr;
    std::vector<Thruster*> thrusters;
};

// Applies the generic keys (Size, Mass, MaxFuel, Isp, MaxMainThrust,
// MaxHoverThrust, PMI, CrossSections, EnableFocus, attachment and dock lists).
GenericPropulsion applyGenericKeys(Vessel& v, const ClassFile& file);

} // namespace host
