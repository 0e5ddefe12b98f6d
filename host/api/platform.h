// Outside libraries loaded through the platform layer in one world.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "HostPlatform.h"

namespace host {

class World;

struct HostLibrary {
    std::string base; // lower-case file name without folder and suffix, e.g. "hailpost"
    std::string path; // absolute path
    void* handle = nullptr;
    int refs = 0; // 0: released, no longer found by name
    // Exports resolved so far (found or not): modules resolve the same few
    // names on every send and poll, and the library stays mapped.
    std::vector<std::pair<std::string, void*>> exports;
};

// "Modules\\hailpost", "OrbiterSound.dll" -> lower-case base name and the
// root-relative path with this platform's suffix.
std::string libraryBaseName(const std::string& name);
std::string libraryRelativePath(const std::string& name);
// Whether s ends with suffix (given in lower case), whatever the case of s.
bool endsWithNoCase(const std::string& s, const std::string& suffix);

// Loads a library into the world (counted); null when missing or disabled.
HostLibrary* loadHostLibrary(World& world, const std::string& name);
// The library of that name loaded by the host in this world, or null.
HostLibrary* findHostLibrary(World& world, const std::string& name);

} // namespace host
