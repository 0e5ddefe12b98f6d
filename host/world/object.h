// Objects of the world that handles point to: vessels and the planet.
#pragma once

#include <string>

#include "OrbiterAPI.h"

namespace host {

struct Object {
    enum class Kind { Planet, Vessel };
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    std::string name;
};

// The one gravitating body: planet-centred, not rotating, north pole along +y.
struct Planet : Object {
    Planet() : Object(Kind::Planet) { name = "Earth"; }
    double radius = 6371000.0;
    double mu = 3.986e14; // gravitational parameter, m^3/s^2
    double mass() const { return mu / G; }
};

inline OBJHANDLE toHandle(Object* o) {
    return reinterpret_cast<OBJHANDLE>(o);
}
inline Object* fromHandle(OBJHANDLE h) {
    return reinterpret_cast<Object*>(h);
}

} // namespace host
