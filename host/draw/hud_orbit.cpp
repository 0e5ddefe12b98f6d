// Orbit mode: attitude against the orbital plane, the direction from
// prograde, and the prograde and retrograde markers.
#include "host/draw/standard_hud.h"
#include "host/physics/air_data.h"
#include "host/physics/frames.h"
#include "host/world/vessel.h"

namespace host {

void drawOrbitHud(const Vessel& v, HudPen& pen) {
    pen.text(10, 5, "ORBIT EARTH");
    // The orbital frame in the non-rotating frame: prograde ahead, the orbit
    // normal (the left-handed angular momentum) up.
    const VECTOR3 normal = crossp(v.vel, v.pos);
    if (length(v.vel) <= 0.0 || length(normal) <= 0.0) return;
    const VECTOR3 prograde = unit(v.vel), up = unit(normal);
    const MATRIX3 reference = fromColumns(crossp(up, prograde), up, prograde);
    const AttitudeAngles att = attitudeIn(reference, v.rot);
    pen.pitchLadder(att.pitch * DEG, att.bank * DEG);
    pen.zeroLineRibbon(att.pitch * DEG, att.bank * DEG, att.heading * DEG);

    const VECTOR3 ahead = tmul(v.rot, prograde);
    double x, y;
    const bool pro = pen.project(ahead, &x, &y);
    if (pro) pen.towardsMarker(x, y);
    if (pen.project(-ahead, &x, &y)) pen.awayMarker(x, y);
    if (!pro) pen.pointer(ahead, "PG");
}

} // namespace host
