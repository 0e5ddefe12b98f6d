// Vessel module libraries: each opened once per process and kept open.
#pragma once

#include <string>

#include "VesselAPI.h"

namespace host {

typedef VESSEL* (*OvcInitFunc)(OBJHANDLE hVessel, int flightmodel);
typedef void (*OvcExitFunc)(VESSEL* vessel);

struct ModuleLibrary {
    std::string path;
    void* handle = nullptr;
    OvcInitFunc init = nullptr;
    OvcExitFunc exit = nullptr;
};

// The module at an absolute path, opened on first use; null when the library
// cannot be opened. *error receives the reason.
ModuleLibrary* openModuleLibrary(const std::string& path, std::string* error);

// Opens any shared library once per process (kept open); null on failure.
void* openSharedLibrary(const std::string& path, std::string* error);

} // namespace host
