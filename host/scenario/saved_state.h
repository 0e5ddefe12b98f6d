// The state a vessel comes back with when its default lines are read again.
#pragma once

#include "host/world/child_placement.h"

namespace host {

// Decimals of the default lines.
constexpr int kPosDecimals = 3;     // RPOS, m
constexpr int kVelDecimals = 4;     // RVEL, m/s
constexpr int kAngleDecimals = 3;   // AROT, degrees
constexpr int kSpinDecimals = 4;    // VROT, degrees/s
constexpr int kSurfaceDecimals = 7; // POS, degrees
constexpr int kHeadingDecimals = 2; // HEADING, degrees
constexpr int kLevelDecimals = 6;   // PRPLEVEL, THLEVEL, 0..1

// A free vessel with its numbers cut to the decimals its lines keep, a landed
// one standing at its surface place as POS and HEADING keep it, an attached
// one held by its parent as the parent comes back. An attached vessel's lines
// are written from this state: written from its state in flight, they would
// be placed differently when read back, because the parent's lines keep
// fewer digits than the parent's state has.
BodyState savedState(const Vessel& v);

} // namespace host
