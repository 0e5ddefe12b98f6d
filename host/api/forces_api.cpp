// VESSEL force queries (vessel frame, the present state) and AddForce.
#include "host/physics/vessel_loads.h"
#include "host/api/vessel_access.h"

using host::recordOf;

namespace {

// Nothing is kept between calls: each query computes the loads anew from the vessel's present
// record, so asking for several forces in a row repeats that work.
host::ForceSummary forcesOf(OBJHANDLE h) {
    const host::Vessel& v = recordOf(h);
    return host::forceSummary(v, host::computeLoads(v));
}

} // namespace

bool VESSEL::GetForceVector(VECTOR3& F) const {
    F = forcesOf(hVessel_).total;
    return true;
}

bool VESSEL::GetWeightVector(VECTOR3& G) const {
    G = forcesOf(hVessel_).weight;
    return true;
}

bool VESSEL::GetThrustVector(VECTOR3& T) const {
    T = forcesOf(hVessel_).thrust;
    // T is written in either case; false means that the thrust is zero, not that the query failed.
    return length(T) > 0.0;
}

bool VESSEL::GetLiftVector(VECTOR3& L) const {
    L = forcesOf(hVessel_).lift;
    return true;
}

bool VESSEL::GetDragVector(VECTOR3& D) const {
    D = forcesOf(hVessel_).drag;
    return true;
}

// Acts during the next step only.
void VESSEL::AddForce(const VECTOR3& F, const VECTOR3& r) const {
    host::AppliedForce f;
    f.force = F;
    f.at = r;
    // Entries pile up rather than replace each other, so two calls with the same force leave two
    // entries. The method can be const because it changes the host's record, not the VESSEL
    // object.
    recordOf(hVessel_).addedForces.push_back(f);
}
