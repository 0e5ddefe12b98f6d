// Vessel handles. An OBJHANDLE of a vessel carries a slot in a process-wide
// table and the slot's generation, so a lookup is one indexed read and the
// handle of a deleted vessel is recognised as such even after its slot holds
// a new vessel. Handles of other objects (the planet) are their addresses;
// vessel handles are odd, addresses are not.
#pragma once

#include <cstdint>

#include "OrbiterAPI.h"

class VESSEL;

namespace host {

struct Vessel;

// A new live handle for the record; the record keeps it until released.
OBJHANDLE acquireVesselHandle(Vessel* v);
void releaseVesselHandle(OBJHANDLE h);

inline bool isVesselHandle(OBJHANDLE h) {
    return (reinterpret_cast<uintptr_t>(h) & 1u) != 0;
}

// The live vessel behind a handle, or null.
Vessel* vesselOfHandle(OBJHANDLE h);

// The interface a vessel's module gave it, and back from it to the vessel.
void bindVesselInterface(Vessel* v, VESSEL* iface);
void unbindVesselInterface(const VESSEL* iface);
Vessel* vesselOfInterface(const VESSEL* iface);

} // namespace host
