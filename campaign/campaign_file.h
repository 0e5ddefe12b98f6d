// A campaign file (TOML): the flight to disperse, how many cases, the seed,
// the dispersions and the requirements.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "campaign/target.h"

namespace campaign {

enum class Distribution { Normal, Uniform };

struct DispersionSpec {
    std::string what;
    Target target;
    Distribution distribution = Distribution::Normal;
    double a = 0.0, b = 0.0; // normal: mean, deviation; uniform: low, high
    bool cut = false;        // a normal cut at [low, high]
    double low = 0.0, high = 0.0;
    int line = 0;
};

struct Requirement {
    std::string what; // a measure's name
    bool hasMin = false, hasMax = false;
    double min = 0.0, max = 0.0;
    int line = 0;
};

struct Campaign {
    std::string path; // absolute
    std::string name; // the file's name without .toml
    std::string scenario, script;
    int scenarioLine = 0, scriptLine = 0;
    double until = 0.0, dt = 0.02;
    double timeout = 600.0; // s of wall time a case may take
    long cases = 0;
    uint64_t seed = 0;
    std::string vessel; // whose flight is measured; empty: the scenario's focus
    int vesselLine = 0;
    bool hasMinPass = false;
    double minPass = 0.0;
    std::vector<DispersionSpec> dispersions;
    std::vector<Requirement> requirements;
};

// Reads and checks a campaign file. Paths of the scenario and the script are
// taken relative to the campaign file's folder when they are there, else
// under root's Scenarios/. False with *error "FILE:LINE: reason".
bool readCampaign(const std::string& path, const std::string& root, Campaign* c,
                  std::string* error);

} // namespace campaign
