// oapi: position, velocity, size and mass of objects (vessels and the planet).
#include "host/world/world.h"

using host::World;

static host::Vessel* vesselOf(OBJHANDLE h) {
    World* w = World::current();
    return w ? w->findVessel(h) : nullptr;
}

static bool isPlanet(OBJHANDLE h) {
    World* w = World::current();
    return w && h == host::toHandle(&w->planet());
}

// The planet is not in the vessel list and gets the zero vector, which is right because positions
// count from its centre. An unknown handle gives zeros too, so callers can't tell the two apart by
// the result.
void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos) {
    if (!pos) return;
    host::Vessel* v = vesselOf(hObj);
    *pos = v ? v->pos : _V(0, 0, 0);
}

void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel) {
    if (!vel) return;
    host::Vessel* v = vesselOf(hObj);
    *vel = v ? v->vel : _V(0, 0, 0);
}

double oapiGetSize(OBJHANDLE hObj) {
    // isPlanet is true only when there is a world, so World::current() can be used here without a
    // test.
    if (isPlanet(hObj)) return World::current()->planet().radius;
    host::Vessel* v = vesselOf(hObj);
    return v ? v->size : 0.0;
}

double oapiGetMass(OBJHANDLE hObj) {
    if (isPlanet(hObj)) return World::current()->planet().mass();
    host::Vessel* v = vesselOf(hObj);
    return v ? v->mass() : 0.0;
}
