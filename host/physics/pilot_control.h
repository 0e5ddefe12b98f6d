// What steers a vessel besides its module, one physics sub-step at a time:
// the navigation modes, the pilot's overrides of the present frame (held keys
// and stick) and the aerodynamic control surfaces following their targets.
#pragma once

#include "host/world/vessel.h"

namespace host {

// Navigation modes, then the frame's overrides of the thruster groups, then
// the control surfaces move towards their targets at their rate, over h.
void controlStep(Vessel& v, double h);

// Gives back the thruster levels the last frame's overrides replaced (where
// nothing else changed them since) and clears the frame's inputs.
void endPilotFrame(Vessel& v);

} // namespace host
