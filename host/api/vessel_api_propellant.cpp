// VESSEL: propellant resources.
#include <algorithm>

#include "host/api/vessel_access.h"
#include "host/world/vessel_records.h"

using host::recordOf;
using host::Tank;

// Manages a vessel's propellant tanks. Handles are tank addresses, and tankOf looks them up in the
// vessel's list before they are used, so an unknown one reads as 0.0 or changes nothing. The fuel
// mass calls take no handle and work on the tank the record names as primary.
static PROPELLANT_HANDLE handleOf(Tank* t) {
    return reinterpret_cast<PROPELLANT_HANDLE>(t);
}

static Tank* tankOf(const host::Vessel& v, PROPELLANT_HANDLE ph) {
    auto* t = reinterpret_cast<Tank*>(ph);
    return host::indexOfTank(v, t) >= 0 ? t : nullptr;
}

PROPELLANT_HANDLE VESSEL::CreatePropellantResource(double maxmass, double mass,
                                                   double efficiency) const {
    return handleOf(host::addTank(recordOf(hVessel_), maxmass, mass, efficiency));
}

void VESSEL::DelPropellantResource(PROPELLANT_HANDLE& ph) const {
    host::Vessel& v = recordOf(hVessel_);
    if (Tank* t = tankOf(v, ph)) host::removeTank(v, t);
    // The caller's handle is nulled even if no tank matched it, so it cannot be used again.
    ph = nullptr;
}

void VESSEL::ClearPropellantResources() const {
    host::Vessel& v = recordOf(hVessel_);
    // Each tank goes through removeTank, as in a single deletion, instead of the list being
    // emptied at once. The loop ends only because removeTank takes the tank off the list.
    while (!v.tanks.empty())
        host::removeTank(v, v.tanks.back().get());
}

void VESSEL::SetDefaultPropellantResource(PROPELLANT_HANDLE ph) const {
    host::Vessel& v = recordOf(hVessel_);
    // A null or unknown handle leaves the vessel with no default tank.
    v.defaultTank = tankOf(v, ph);
}

PROPELLANT_HANDLE VESSEL::GetPropellantHandleByIndex(DWORD idx) const {
    host::Vessel& v = recordOf(hVessel_);
    return idx < v.tanks.size() ? handleOf(v.tanks[idx].get()) : nullptr;
}

DWORD VESSEL::GetPropellantCount() const {
    return (DWORD)recordOf(hVessel_).tanks.size();
}

double VESSEL::GetPropellantMass(PROPELLANT_HANDLE ph) const {
    Tank* t = tankOf(recordOf(hVessel_), ph);
    return t ? t->mass : 0.0;
}

void VESSEL::SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const {
    // The mass is held between empty and full: for a tank of 500, a request for 800 stores 500 and
    // -5 stores 0.
    if (Tank* t = tankOf(recordOf(hVessel_), ph)) t->mass = std::clamp(mass, 0.0, t->maxMass);
}

double VESSEL::GetPropellantMaxMass(PROPELLANT_HANDLE ph) const {
    Tank* t = tankOf(recordOf(hVessel_), ph);
    return t ? t->maxMass : 0.0;
}

double VESSEL::GetFuelMass() const {
    Tank* t = recordOf(hVessel_).primaryTank();
    return t ? t->mass : 0.0;
}

double VESSEL::GetMaxFuelMass() const {
    Tank* t = recordOf(hVessel_).primaryTank();
    return t ? t->maxMass : 0.0;
}

void VESSEL::SetFuelMass(double m) const {
    if (Tank* t = recordOf(hVessel_).primaryTank()) t->mass = std::clamp(m, 0.0, t->maxMass);
}

double VESSEL::GetTotalPropellantMass() const {
    return recordOf(hVessel_).propellantMass();
}
