// Moves a vessel's start state for a dispersed case: along its orbit, up,
// faster, steeper, onto another track, or turned.
#pragma once

#include <string>

#include "campaign/target.h"
#include "host/physics/planet.h"
#include "host/world/vessel.h"

namespace campaign {

// Adds value to the quantity (a StartXxx one) of a free-flying vessel; the
// velocity changes keep the attitude to the velocity, the time along the
// orbit keeps it to the orbit. False with *reason for a landed vessel.
bool moveStart(host::Vessel& v, const host::Planet& planet, Quantity q, double value,
               std::string* reason);

} // namespace campaign
