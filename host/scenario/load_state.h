// The state record a scenario block fills while a vessel loads: the
// VESSELSTATUS2 handed to clbkLoadStateEx plus the lists behind it.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"

namespace host {

struct ScenarioFile;

struct PendingAttach {
    int childPoint = 0;  // index among the loading vessel's toparent points
    int parentPoint = 0; // index among the parent's child points
    std::string parent;
    int line = 0; // in the scenario file, for warnings
};

struct PendingDock {
    int port = 0, remotePort = 0;
    std::string remote;
    int line = 0;
};

struct LoadState {
    VESSELSTATUS2 vs{}; // first member: the pointer modules receive
    std::vector<VESSELSTATUS2::FUELSPEC> fuel;
    std::vector<VESSELSTATUS2::THRUSTSPEC> thrust;
    std::vector<PendingAttach> attach;
    std::vector<PendingDock> docks;
    ScenarioFile* file = nullptr; // for warnings with file and line
    // Points vs's lists at the vectors above.
    void bindLists();
};

} // namespace host
