// VESSEL: state records, frames and vessel creation.
#include "host/api/vessel_access.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

using host::recordOf;

void VESSEL::GetStatus(VESSELSTATUS& status) const {
    host::readStatus(recordOf(hVessel_), status);
}

// The untyped pointer is read as a VESSELSTATUS2, so the caller must pass that layout; null is
// ignored.
void VESSEL::GetStatusEx(void* status) const {
    if (status) host::readStatus(recordOf(hVessel_), *static_cast<VESSELSTATUS2*>(status));
}

void VESSEL::DefSetState(const VESSELSTATUS* status) const {
    if (status) host::applyStatus(recordOf(hVessel_), *status);
}

void VESSEL::DefSetStateEx(const void* status) const {
    if (status) host::applyStatus(recordOf(hVessel_), *static_cast<const VESSELSTATUS2*>(status));
}

int VESSEL::GetFlightStatus() const {
    return recordOf(hVessel_).flightStatus();
}

bool VESSEL::OrbitStabilised() const {
    return recordOf(hVessel_).orbitStabilised;
}

OBJHANDLE VESSEL::GetSurfaceRef() const {
    host::Vessel& v = recordOf(hVessel_);
    // A vessel that belongs to no world has no planet to refer to and gets null.
    return v.world ? host::toHandle(&v.world->planet()) : nullptr;
}

OBJHANDLE VESSEL::GetGravityRef() const {
    return GetSurfaceRef();
}
void VESSEL::GetGlobalPos(VECTOR3& pos) const {
    pos = recordOf(hVessel_).pos;
}
void VESSEL::GetGlobalVel(VECTOR3& vel) const {
    vel = recordOf(hVessel_).vel;
}

// Resolves a reference handle within the vessel's own world, trying the planet before the vessels;
// without a world the answer is null.
static host::Object* objectOf(const host::Vessel& v, OBJHANDLE h) {
    if (!v.world) return nullptr;
    if (h == host::toHandle(&v.world->planet())) return &v.world->planet();
    return v.world->findVessel(h);
}

void VESSEL::GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const {
    host::Vessel& v = recordOf(hVessel_);
    host::Object* o = objectOf(v, hRef);
    host::Vessel* other = o ? host::asVessel(o) : nullptr;
    // The difference points from the reference to this vessel, along the global axes: 7 against 5
    // gives +2. With no other vessel to subtract, the global position stands, which is also the
    // position relative to the planet at the origin.
    pos = other ? v.pos - other->pos : v.pos;
}

void VESSEL::GetRelativeVel(OBJHANDLE hRef, VECTOR3& vel) const {
    host::Vessel& v = recordOf(hVessel_);
    host::Object* o = objectOf(v, hRef);
    host::Vessel* other = o ? host::asVessel(o) : nullptr;
    // Plain difference in the global frame; no rotation of the planet or the vessels enters it.
    vel = other ? v.vel - other->vel : v.vel;
}

void VESSEL::GetRotationMatrix(MATRIX3& R) const {
    R = recordOf(hVessel_).rot;
}
void VESSEL::GetAngularVel(VECTOR3& avel) const {
    avel = recordOf(hVessel_).angVel;
}
// Const covers only the interface object, which holds a handle; the record behind it does change,
// at once and without any torque.
void VESSEL::SetAngularVel(const VECTOR3& avel) const {
    recordOf(hVessel_).angVel = avel;
}

void VESSEL::Local2Global(const VECTOR3& local, VECTOR3& global) const {
    const host::Vessel& v = recordOf(hVessel_);
    // Rotates first, then shifts: the offset is in vessel axes, the position in global ones.
    global = v.pos + mul(v.rot, local);
}

void VESSEL::Global2Local(const VECTOR3& global, VECTOR3& local) const {
    const host::Vessel& v = recordOf(hVessel_);
    // Undoes Local2Global in reverse order. The transpose stands in for the inverse, which holds
    // only while rot is a pure rotation.
    local = tmul(v.rot, global - v.pos);
}

// The planet sits at the global origin, so relative = global.
void VESSEL::Local2Rel(const VECTOR3& local, VECTOR3& rel) const {
    Local2Global(local, rel);
}

// For directions: the position is left out, so the length is kept.
void VESSEL::GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const {
    rglob = mul(recordOf(hVessel_).rot, rloc);
}

OBJHANDLE VESSEL::Create(const char* name, const char* classname,
                         const VESSELSTATUS& status) const {
    host::Vessel& v = recordOf(hVessel_);
    // Checked before the world is asked, so a refused call creates nothing; callers must expect a
    // null handle.
    if (!v.world || !name || !classname) return nullptr;
    host::Vessel* created = v.world->createVessel(name, classname, &status, 1);
    return created ? host::toHandle(created) : nullptr;
}
