// How long one physics sub-step of a vessel may be: a frame at high time
// acceleration is divided into sub-steps no longer than this, so that dense
// air, ground contact, fast rotation and attitude control stay stable while
// a coasting orbit takes long steps.
#pragma once

#include "host/world/vessel.h"

namespace host {

struct Planet;

// Longest sub-step for a free vessel in its present state, s.
double subStepLimit(const Vessel& v, const Planet& planet);

// Parts of that limit: the rotation's (a tenth of a radian per sub-step)
// and the air's (HUGE_VAL where neither rule limits).
double turnStepLimit(const VECTOR3& angVel);
double airStepLimit(const Vessel& v, const AirData& air);
// True when a touchdown point is on the ground or may reach it within h.
bool groundWithinReach(const Vessel& v, const Planet& planet, const AirData& air, double h);
// A thruster runs or a force was added for this step.
bool anyThrust(const Vessel& v);

} // namespace host
