// Objects of the world that handles point to: vessels, the planet and its
// surface bases.
#pragma once

#include <string>
#include <vector>

#include "OrbiterAPI.h"
#include "host/world/vessel_handles.h"

namespace host {

struct Object {
    enum class Kind { Planet, Vessel, Base };
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    std::string name;
    OBJHANDLE handle = nullptr; // vessels: a slot handle (vessel_handles.h); else null
};

// A runway of a base: its ends' longitude and latitude (radians), its length
// and width (m) and its heading from END1 to END2 (radians from true north).
struct Runway {
    double end1Lng = 0, end1Lat = 0, end2Lng = 0, end2Lat = 0;
    double length = 0, width = 0, heading = 0;
};

// A surface base of the planet (Config/Earth/Base/NAME.cfg).
struct Base : Object {
    Base() : Object(Kind::Base) {}
    double lng = 0.0, lat = 0.0; // radians
    std::vector<Runway> runways;
};

inline OBJHANDLE toHandle(Object* o) {
    if (o && o->handle) return o->handle;
    return reinterpret_cast<OBJHANDLE>(o);
}

} // namespace host
