/*
 * Copies a vessel's state out to the two status record versions and back in. Applying a record
 * first makes the vessel landed or free, then sets fuel, then thrust, because setThrusterLevel()
 * turns off a thruster whose tank is empty. Attached children are placed last, once the vessel has
 * its new position. Both versions share the same helpers for orientation and for the free and
 * landed cases.
 */
#include "host/world/vessel_state.h"

#include <algorithm>
#include <cstring>

#include "host/world/child_placement.h"
#include "host/physics/orientation.h"
#include "host/physics/frames.h"
#include "host/world/vessel_records.h"
#include "host/world/world.h"

namespace host {

static Planet& planetOf(const Vessel& v) {
    // A vessel outside a world gets one shared default planet, so callers have a reference in
    // either case.
    static Planet fallback;
    return v.world ? v.world->planet() : fallback;
}

VECTOR3 eulerAngles(const Vessel& v) {
    // The comparison is bytewise, so any change to the rotation drops the stored angles and they
    // are computed afresh. While it holds, the caller gets back exactly the angles it set, without
    // rounding from a trip through the matrix.
    if (std::memcmp(&v.rot, &v.arotRot, sizeof v.rot) == 0) return v.arot;
    return eulerFromRotation(v.rot);
}

void setEulerAngles(Vessel& v, const VECTOR3& arot) {
    v.rot = rotationFromEuler(arot);
    v.arot = arot;
    // This copy marks which rotation the stored angles belong to, so it must be taken after rot is
    // set.
    v.arotRot = v.rot;
}

static void commonState(const Vessel& v, VECTOR3& rpos, VECTOR3& rvel, VECTOR3& vrot,
                        VECTOR3& arot) {
    rpos = v.pos;
    rvel = v.vel;
    vrot = v.angVel;
    arot = eulerAngles(v);
}

void readStatus(const Vessel& v, VESSELSTATUS& s) {
    std::memset(&s, 0, sizeof s);
    commonState(v, s.rpos, s.rvel, s.vrot, s.arot);
    const Tank* t = v.primaryTank();
    // Fuel is a fraction of capacity: 250 in a tank of 1000 gives 0.25. No tank, or one without
    // capacity, reads as 0.
    s.fuel = t && t->maxMass > 0 ? t->mass / t->maxMass : 0.0;
    // One signed number carries both engines: main 0 and retro 0.5 read as -0.5, which
    // setEngineLevel() splits again when the record is applied.
    s.eng_main = engineLevel(v, ENGINE_MAIN) - engineLevel(v, ENGINE_RETRO);
    s.eng_hovr = engineLevel(v, ENGINE_HOVER);
    s.rbody = toHandle(&planetOf(v));
    s.status = v.flightStatus();
    if (v.landed) s.vdata[0] = _V(v.lng, v.lat, v.hdg);
}

void readStatus(const Vessel& v, VESSELSTATUS2& s) {
    s.version = 2;
    s.rbody = toHandle(&planetOf(v));
    s.base = nullptr;
    s.port = 0;
    s.status = v.flightStatus();
    commonState(v, s.rpos, s.rvel, s.vrot, s.arot);
    s.surf_lng = v.landed ? v.lng : 0.0;
    s.surf_lat = v.landed ? v.lat : 0.0;
    s.surf_hdg = v.landed ? v.hdg : 0.0;
    // The flags and array pointers are the caller's input, so this version is filled field by
    // field instead of being zeroed first.
    if ((s.flag & VS_FUELLIST) && s.fuel) {
        DWORD n = 0;
        for (size_t i = 0; i < v.tanks.size() && n < s.nfuel; ++i) {
            const Tank& t = *v.tanks[i];
            s.fuel[n].idx = (DWORD)i;
            s.fuel[n].level = t.maxMass > 0 ? t.mass / t.maxMass : 0.0;
            ++n;
        }
        // The count goes in as capacity and comes out as entries written: three tanks with room
        // for two return 2.
        s.nfuel = n;
    } else {
        s.nfuel = 0;
    }
    if ((s.flag & VS_THRUSTLIST) && s.thruster) {
        DWORD n = 0;
        for (size_t i = 0; i < v.thrusters.size() && n < s.nthruster; ++i) {
            s.thruster[n].idx = (DWORD)i;
            s.thruster[n].level = v.thrusters[i]->level;
            ++n;
        }
        s.nthruster = n;
    } else {
        s.nthruster = 0;
    }
    s.ndockinfo = 0;
    s.xpdr = 0;
}

static void setFree(Vessel& v, const VECTOR3& rpos, const VECTOR3& rvel, const VECTOR3& vrot,
                    const VECTOR3& arot) {
    v.landed = false;
    v.pos = rpos;
    v.vel = rvel;
    v.angVel = vrot;
    setEulerAngles(v, arot);
}

static void setLanded(Vessel& v, double lng, double lat, double hdg) {
    v.landed = true;
    v.lng = lng;
    v.lat = lat;
    v.hdg = hdg;
    placeLanded(v, planetOf(v));
}

void applyStatus(Vessel& v, const VESSELSTATUS& s) {
    // Status 1 takes only the surface coordinates from the record; its position, velocity and
    // angles are not read.
    if (s.status == 1)
        setLanded(v, s.vdata[0].x, s.vdata[0].y, s.vdata[0].z);
    else
        setFree(v, s.rpos, s.rvel, s.vrot, s.arot);
    if (Tank* t = v.primaryTank()) t->mass = std::clamp(s.fuel, 0.0, 1.0) * t->maxMass;
    setEngineLevel(v, ENGINE_MAIN, s.eng_main);
    setEngineLevel(v, ENGINE_HOVER, s.eng_hovr);
    placeChildrenOf(v);
}

void applyStatus(Vessel& v, const VESSELSTATUS2& s) {
    if (s.status == 1)
        setLanded(v, s.surf_lng, s.surf_lat, s.surf_hdg);
    else
        setFree(v, s.rpos, s.rvel, s.vrot, s.arot);
    // The reset comes before the list, so tanks the list omits end up empty. Without the reset
    // flag they keep their mass.
    if (s.flag & VS_FUELRESET)
        for (auto& t : v.tanks)
            t->mass = 0.0;
    if ((s.flag & VS_FUELLIST) && s.fuel)
        for (DWORD i = 0; i < s.nfuel; ++i)
            if (s.fuel[i].idx < v.tanks.size()) {
                Tank& t = *v.tanks[s.fuel[i].idx];
                t.mass = std::clamp(s.fuel[i].level, 0.0, 1.0) * t.maxMass;
            }
    // Thrusters follow the same order, reset then list, and listed levels are checked against the
    // fuel set above.
    if (s.flag & VS_THRUSTRESET)
        for (auto& t : v.thrusters)
            t->level = 0.0;
    if ((s.flag & VS_THRUSTLIST) && s.thruster)
        for (DWORD i = 0; i < s.nthruster; ++i)
            if (s.thruster[i].idx < v.thrusters.size())
                setThrusterLevel(v, v.thrusters[s.thruster[i].idx].get(), s.thruster[i].level);
    if ((s.flag & VS_DOCKINFOLIST) && s.dockinfo && v.world)
        for (DWORD i = 0; i < s.ndockinfo; ++i) {
            Vessel* other = v.world->findVessel(s.dockinfo[i].rvessel);
            // An entry naming an unknown vessel or a port number out of range is skipped silently;
            // a refused mating is reported, and the remaining entries still apply.
            if (!other || s.dockinfo[i].idx >= v.docks.size() ||
                s.dockinfo[i].ridx >= other->docks.size())
                continue;
            if (!mateDocks(v.docks[s.dockinfo[i].idx].get(),
                           other->docks[s.dockinfo[i].ridx].get()))
                v.world->warn(v.name, "port " + std::to_string(s.dockinfo[i].idx) +
                                          " cannot dock to port " +
                                          std::to_string(s.dockinfo[i].ridx) + " of " +
                                          other->name + ": in use or the vessel's own");
        }
    placeChildrenOf(v);
}

void setEngineLevel(Vessel& v, ENGINETYPE eng, double level) {
    auto set = [&](THGROUP_TYPE t, double l) {
        if (ThrusterGroup* g = v.groupOfType(t)) setGroupLevel(v, g, l);
    };
    switch (eng) {
    case ENGINE_MAIN:
    case ENGINE_RETRO: {
        // Main and retro are one signed axis, so setting either engine also sets the other.
        // ENGINE_RETRO at 0.3 makes x -0.3, which gives main 0 and retro 0.3.
        const double x = eng == ENGINE_RETRO ? -level : level;
        set(THGROUP_MAIN, x > 0 ? x : 0.0);
        set(THGROUP_RETRO, x < 0 ? -x : 0.0);
        break;
    }
    case ENGINE_HOVER:
        set(THGROUP_HOVER, level);
        break;
    case ENGINE_ATTITUDE:
        break;
    }
}

double engineLevel(const Vessel& v, ENGINETYPE eng) {
    THGROUP_TYPE t = eng == ENGINE_MAIN    ? THGROUP_MAIN
                     : eng == ENGINE_RETRO ? THGROUP_RETRO
                     : eng == ENGINE_HOVER ? THGROUP_HOVER
                                           : THGROUP_USER;
    // The result is the mean level of the first group of that type, or 0 when the vessel has none.
    const ThrusterGroup* g = v.groupOfType(t);
    return g ? v.groupLevel(*g) : 0.0;
}

} // namespace host
