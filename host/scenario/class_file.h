// Vessel class files: Config/Vessels/<ClassName>.cfg, "Key = value" lines,
// keys matched without regard to case, ';' starts a comment.
#pragma once

#include <string>
#include <vector>

#include "host/scenario/scenario_file.h"

namespace host {

struct Vessel;
struct Tank;
struct Thruster;

// Reads the class file of className under root into file (lines trimmed,
// empty ones left out). False when there is no such file.
bool readClassFile(const std::string& root, const std::string& className, ScenarioFile* file);

// The value of a key (comment removed, trimmed); false when absent. *line
// (if given) is the key's line in the file.
bool classValue(const ScenarioFile& file, const std::string& key, std::string* value,
                int* line = nullptr);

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
GenericPropulsion applyGenericKeys(Vessel& v, const ScenarioFile& file);

} // namespace host
