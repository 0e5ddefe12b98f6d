// A planet that does not turn and whose axis stands on the global +y axis:
// the planet and global frames are one. For tests of laws that do not depend
// on the planet's rotation (drag, lift, contact), stated in simple coordinates.
#pragma once

#include <cmath>

#include "host/physics/planet.h"

inline void holdStill(host::Planet& p) {
    p.siderealPeriod = INFINITY;
    p.precessionPeriod = INFINITY;
    p.obliquity = 0.0;
    p.rotationOffset = 0.0;
    p.precessionLng0 = 0.0;
    p.setDate(p.date());
}

inline host::Planet stillPlanet() {
    host::Planet p;
    holdStill(p);
    return p;
}
