// oapi: the vessel list, creation, deletion, focus and bodies.
#include <cstring>

#include "host/world/world.h"

using host::World;

static World* world() {
    return World::current();
}

OBJHANDLE oapiGetVesselByName(char* name) {
    World* w = world();
    host::Vessel* v = w && name ? w->findVessel(std::string(name)) : nullptr;
    return v ? host::toHandle(v) : nullptr;
}

OBJHANDLE oapiGetVesselByIndex(int index) {
    World* w = world();
    // The sign is tested before the cast, because -1 as a size_t would become a huge index.
    host::Vessel* v = w && index >= 0 ? w->vesselAt((size_t)index) : nullptr;
    return v ? host::toHandle(v) : nullptr;
}

DWORD oapiGetVesselCount() {
    World* w = world();
    return w ? (DWORD)w->vesselCount() : 0;
}

VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel) {
    World* w = world();
    host::Vessel* v = w ? w->findVessel(hVessel) : nullptr;
    return v ? v->iface : nullptr;
}

bool oapiIsVessel(OBJHANDLE hVessel) {
    World* w = world();
    return w && w->findVessel(hVessel);
}

OBJHANDLE oapiCreateVessel(const char* name, const char* classname, const VESSELSTATUS& status) {
    World* w = world();
    if (!w || !name || !classname) return nullptr;
    // The last argument tells createVessel which call the untyped status pointer comes from: 1 for
    // the VESSELSTATUS given here, 2 for the pointer of oapiCreateVesselEx. Mixing them up would
    // have the status read with the wrong layout.
    host::Vessel* v = w->createVessel(name, classname, &status, 1);
    return v ? host::toHandle(v) : nullptr;
}

OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status) {
    World* w = world();
    if (!w || !name || !classname) return nullptr;
    host::Vessel* v = w->createVessel(name, classname, status, 2);
    return v ? host::toHandle(v) : nullptr;
}

bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget) {
    World* w = world();
    // This only hands a request to the world and returns its answer. An unknown handle reaches
    // requestDelete as a null vessel.
    return w && w->requestDelete(w->findVessel(hVessel), hAlternativeCameraTarget);
}

OBJHANDLE oapiGetFocusObject() {
    World* w = world();
    return w && w->focus() ? host::toHandle(w->focus()) : nullptr;
}

VESSEL* oapiGetFocusInterface() {
    World* w = world();
    return w && w->focus() ? w->focus()->iface : nullptr;
}

// Returns the previous focus vessel, or null when the focus did not change.
OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel) {
    World* w = world();
    if (!w) return nullptr;
    // The old focus must be read before setFocus replaces it. Null is also the result when the
    // focus did change but there was none before, so null alone does not prove a failure.
    host::Vessel* old = w->focus();
    if (!w->setFocus(w->findVessel(hVessel))) return nullptr;
    return old ? host::toHandle(old) : nullptr;
}

void oapiGetObjectName(OBJHANDLE hObj, char* name, int n) {
    if (!name || n <= 0) return;
    // The buffer is emptied first, so a missing world or an unknown handle leaves an empty string.
    // With n of zero or less it is not touched at all.
    name[0] = 0;
    World* w = world();
    if (!w || !hObj) return;
    const host::Object* o = nullptr;
    // The handle may be of three kinds, tried in turn: the planet, a base, a vessel. A new kind of
    // object needs its own branch here to have a name.
    if (hObj == host::toHandle(&w->planet()))
        o = &w->planet();
    else if (host::Base* b = w->findBase(hObj))
        o = b;
    else
        o = w->findVessel(hObj);
    if (!o) return;
    // strncpy writes no terminator when the name fills the space, so the next line sets one: with
    // n = 4, "Quorvel" becomes "Quo".
    std::strncpy(name, o->name.c_str(), (size_t)n - 1);
    name[n - 1] = 0;
}

OBJHANDLE oapiGetGbodyByName(char* name) {
    World* w = world();
    // The comparison is exact, upper and lower case included.
    if (!w || !name || w->planet().name != name) return nullptr;
    return host::toHandle(&w->planet());
}

OBJHANDLE oapiGetGbodyByIndex(int index) {
    World* w = world();
    // The planet is the only body, so index 0 is the only valid one, in step with the count of 1
    // below.
    return w && index == 0 ? host::toHandle(&w->planet()) : nullptr;
}

DWORD oapiGetGbodyCount() {
    return world() ? 1 : 0;
}
