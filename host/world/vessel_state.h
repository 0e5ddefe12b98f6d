// Vessel state records (VESSELSTATUS, VESSELSTATUS2) in both directions.
#pragma once

#include "host/world/vessel.h"

namespace host {

// Euler angles of the vessel's orientation (the ones it was set from while
// the rotation is unchanged), and setting the orientation from them.
VECTOR3 eulerAngles(const Vessel& v);
void setEulerAngles(Vessel& v, const VECTOR3& arot);

void readStatus(const Vessel& v, VESSELSTATUS& s);
// Fills the state fields of a version-2 record; fuel and thruster lists only
// when the caller provided the arrays (flag VS_FUELLIST / VS_THRUSTLIST, with
// nfuel / nthruster giving their capacity).
void readStatus(const Vessel& v, VESSELSTATUS2& s);
void applyStatus(Vessel& v, const VESSELSTATUS& s);
void applyStatus(Vessel& v, const VESSELSTATUS2& s);

// Engine levels as SetEngineLevel/GetEngineLevel see them.
void setEngineLevel(Vessel& v, ENGINETYPE eng, double level);
double engineLevel(const Vessel& v, ENGINETYPE eng);

} // namespace host
