// oapi: the planet's surface bases.
#include "host/world/world.h"

using host::World;

// The world when hPlanet is its planet, else null.
static World* worldOfPlanet(OBJHANDLE hPlanet) {
    World* w = World::current();
    // Also null for a null handle or without a world, so the three callers below need only one
    // test.
    return w && hPlanet && hPlanet == host::toHandle(&w->planet()) ? w : nullptr;
}

OBJHANDLE oapiGetBaseByName(OBJHANDLE hPlanet, char* name) {
    World* w = worldOfPlanet(hPlanet);
    if (!w || !name) return nullptr;
    host::Base* b = w->findBase(std::string(name));
    return b ? host::toHandle(b) : nullptr;
}

OBJHANDLE oapiGetBaseByIndex(OBJHANDLE hPlanet, DWORD index) {
    World* w = worldOfPlanet(hPlanet);
    // The index is unsigned, so the upper bound is enough: with three bases, 0 to 2 are valid.
    if (!w || index >= w->bases().size()) return nullptr;
    return host::toHandle(w->bases()[index].get());
}

DWORD oapiGetBaseCount(OBJHANDLE hPlanet) {
    World* w = worldOfPlanet(hPlanet);
    return w ? (DWORD)w->bases().size() : 0;
}

void oapiGetBaseEquPos(OBJHANDLE hBase, double* lng, double* lat, double* rad) {
    World* w = World::current();
    host::Base* b = w ? w->findBase(hBase) : nullptr;
    // Each output pointer may be null on its own. An unknown base sets the given ones to zero, so
    // nothing stays uninitialised; for a known one rad is the planet's radius, as no separate
    // height is read from the base.
    if (lng) *lng = b ? b->lng : 0.0;
    if (lat) *lat = b ? b->lat : 0.0;
    if (rad) *rad = b ? w->planet().radius : 0.0;
}
