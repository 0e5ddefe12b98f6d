// The host's view of every vessel as one JSON document (hostsim --inspect).
#pragma once

#include <string>

namespace host {

class World;

std::string inspectJson(World& world);
bool writeInspect(World& world, const std::string& path, std::string* error = nullptr);

// The simulator's name of a thruster group type, e.g. "THGROUP_ATT_PITCHUP".
const char* groupTypeName(int type);

} // namespace host
