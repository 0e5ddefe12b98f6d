// Objects of the world that handles point to: vessels and the planet.
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "host/world/vessel_handles.h"

namespace host {

struct Object {
    enum class Kind { Planet, Vessel };
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    std::string name;
    OBJHANDLE handle = nullptr; // vessels: a slot handle (vessel_handles.h); else null
};

// The one gravitating body: planet-centred, not rotating, north pole along +y.
struct Planet : Object {
    Planet() : Object(Kind::Planet) { name = "Earth"; }
    double radius = 6371000.0;
    double mu = 3.986e14; // gravitational parameter, m^3/s^2
    double mass() const { return mu / G; }
};

inline OBJHANDLE toHandle(Object* o) {
    if (o && o->handle) return o->handle;
    return reinterpret_cast<OBJHANDLE>(o);
}

} // namespace host
