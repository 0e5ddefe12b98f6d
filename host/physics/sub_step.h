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

} // namespace host
