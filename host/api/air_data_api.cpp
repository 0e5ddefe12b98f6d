// VESSEL air data, attitude angles and orbital elements, and the oapi
// heading and altitude queries.
#include "host/physics/air_data.h"
#include "host/physics/frames.h"
#include "host/physics/orbital_elements.h"
#include "host/physics/vessel_loads.h"
#include "host/api/vessel_access.h"
#include "host/world/world.h"

using host::recordOf;

namespace {

// Goes through recordOf, not through a lookup in the current world as liveVessel does, so it
// serves only the VESSEL methods, which hold their own handle.
const host::AirData& airOf(OBJHANDLE h) {
    return host::vesselAirData(recordOf(h));
}

const host::AttitudeAngles& anglesOf(OBJHANDLE h) {
    return host::vesselAttitude(recordOf(h));
}

// Looks the handle up in the current world, so the oapi queries below can answer false for a
// missing world or an unknown handle instead of reading a record.
host::Vessel* liveVessel(OBJHANDLE h) {
    host::World* w = host::World::current();
    return w ? w->findVessel(h) : nullptr;
}

} // namespace

double VESSEL::GetAltitude() const {
    // Positions count from the planet's centre, so this is the height above a sphere of the
    // planet's radius, with no terrain in it: 6771000 m out with a radius of 6371000 m gives
    // 400000 m. Below that sphere the result is negative.
    const host::Vessel& v = recordOf(hVessel_);
    return length(v.pos) - host::planetFor(v).radius;
}

double VESSEL::GetAirspeed() const {
    return airOf(hVessel_).airspeed;
}

// The magnitude of the whole vector from vesselGroundVelocity, so it carries no sign or direction.
double VESSEL::GetGroundspeed() const {
    return length(host::vesselGroundVelocity(recordOf(hVessel_)));
}

bool VESSEL::GetShipAirspeedVector(VECTOR3& v) const {
    v = airOf(hVessel_).shipAirspeed;
    return true;
}

bool VESSEL::GetHorizonAirspeedVector(VECTOR3& v) const {
    v = host::vesselHorizonAirspeed(recordOf(hVessel_));
    return true;
}

double VESSEL::GetAOA() const {
    return airOf(hVessel_).aoa();
}
double VESSEL::GetSlipAngle() const {
    return airOf(hVessel_).slip();
}
double VESSEL::GetPitch() const {
    return anglesOf(hVessel_).pitch;
}
double VESSEL::GetBank() const {
    return anglesOf(hVessel_).bank;
}
// The yaw angle relative to the local horizon: the heading, 0 .. 2 pi.
double VESSEL::GetYaw() const {
    return anglesOf(hVessel_).heading;
}
double VESSEL::GetMachNumber() const {
    return airOf(hVessel_).mach;
}
double VESSEL::GetAtmPressure() const {
    return airOf(hVessel_).atm.pressure;
}
double VESSEL::GetAtmDensity() const {
    return airOf(hVessel_).atm.density;
}
double VESSEL::GetAtmTemperature() const {
    return airOf(hVessel_).atm.temperature;
}
double VESSEL::GetDynPressure() const {
    return airOf(hVessel_).dynPressure;
}

// Osculating elements about the planet (the only reference body); the
// epoch is the present, whatever mjd_ref and frame say.
bool VESSEL::GetElements(OBJHANDLE, ELEMENTS& el, ORBITPARAM* prm, double, int) const {
    // The object handle and the two last arguments are unnamed because they have no effect. The
    // result is that of elementsFromState, and prm is handed on as it comes, null included.
    const host::Vessel& v = recordOf(hVessel_);
    return host::elementsFromState(v.pos, v.vel, host::planetFor(v).mu, el, prm);
}

void VESSEL::HorizonRot(const VECTOR3& loc, VECTOR3& hor) const {
    const host::Vessel& v = recordOf(hVessel_);
    // Two steps: the vessel's rotation matrix takes loc from the vessel frame to the global frame,
    // then the transposed horizon matrix takes it into the horizon frame. The transpose of a
    // rotation is its inverse, which is why tmul is used here and not mul.
    hor = tmul(host::vesselHorizon(v), mul(v.rot, loc));
}

OAPIFUNC bool oapiGetHeading(OBJHANDLE hVessel, double* heading) {
    host::Vessel* v = liveVessel(hVessel);
    // On failure *heading keeps its old value, so callers must look at the result before using it.
    if (!v || !heading) return false;
    *heading = host::vesselAttitude(*v).heading;
    return true;
}

// Uses the same formula as VESSEL::GetAltitude, so the two must change together to keep agreeing.
// On failure *alt is left as it was.
OAPIFUNC bool oapiGetAltitude(OBJHANDLE hVessel, double* alt) {
    host::Vessel* v = liveVessel(hVessel);
    if (!v || !alt) return false;
    *alt = length(v->pos) - host::planetFor(*v).radius;
    return true;
}
