// VESSEL: thrusters, thruster groups, engine and attitude levels, navmodes.
#include <algorithm>
#include <cmath>

#include "host/api/vessel_access.h"
#include "host/physics/navmodes.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"

using host::recordOf;
using host::Thruster;
using host::ThrusterGroup;

// Manages a vessel's thrusters and thruster groups, and passes on engine, attitude and navmode
// commands. Handles are record addresses that are looked up on the vessel before use, so an
// unknown one gives false or 0.0 or changes nothing. Levels are set through host helpers, while
// maximum thrust and impulse are written straight into the thruster. A group can be reached by
// handle or by type, and both ways end in the same helpers.
static THRUSTER_HANDLE handleOf(Thruster* t) {
    return reinterpret_cast<THRUSTER_HANDLE>(t);
}
static THGROUP_HANDLE handleOf(ThrusterGroup* g) {
    return reinterpret_cast<THGROUP_HANDLE>(g);
}

// The pointer is only compared with the vessel's own thrusters before it is handed back, so
// callers may follow any result that is not null.
static Thruster* thrusterOf(const host::Vessel& v, THRUSTER_HANDLE th) {
    auto* t = reinterpret_cast<Thruster*>(th);
    return host::indexOfThruster(v, t) >= 0 ? t : nullptr;
}

THRUSTER_HANDLE VESSEL::CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0,
                                       PROPELLANT_HANDLE hp, double isp0, double isp_ref,
                                       double p_ref) const {
    host::Vessel& v = recordOf(hVessel_);
    return handleOf(host::addThruster(v, pos, dir, maxth0, reinterpret_cast<host::Tank*>(hp), isp0,
                                      isp_ref, p_ref));
}

bool VESSEL::DelThruster(THRUSTER_HANDLE& th) const {
    host::Vessel& v = recordOf(hVessel_);
    Thruster* t = thrusterOf(v, th);
    // On failure the caller's handle is left alone; it is nulled only after a real removal.
    if (!t) return false;
    host::removeThruster(v, t);
    th = nullptr;
    return true;
}

void VESSEL::ClearThrusterDefinitions() const {
    host::Vessel& v = recordOf(hVessel_);
    // What can refer to a thruster goes before the thrusters themselves, so nothing is left
    // pointing at freed records. All flames go, including those stored without a thruster.
    v.groups.clear();
    v.exhausts.clear();
    // Re-entry streams are made without a thruster, so they stay on the vessel.
    v.streams.erase(
        std::remove_if(v.streams.begin(), v.streams.end(), [](auto& s) { return !s->reentry; }),
        v.streams.end());
    v.thrusters.clear();
    v.pilot.overridden.clear();
}

DWORD VESSEL::GetThrusterCount() const {
    return (DWORD)recordOf(hVessel_).thrusters.size();
}

THRUSTER_HANDLE VESSEL::GetThrusterHandleByIndex(DWORD idx) const {
    host::Vessel& v = recordOf(hVessel_);
    return idx < v.thrusters.size() ? handleOf(v.thrusters[idx].get()) : nullptr;
}

void VESSEL::SetThrusterLevel(THRUSTER_HANDLE th, double level) const {
    host::Vessel& v = recordOf(hVessel_);
    if (Thruster* t = thrusterOf(v, th)) host::setThrusterLevel(v, t, level);
}

double VESSEL::GetThrusterLevel(THRUSTER_HANDLE th) const {
    Thruster* t = thrusterOf(recordOf(hVessel_), th);
    return t ? t->level : 0.0;
}

void VESSEL::SetThrusterMax0(THRUSTER_HANDLE th, double maxth0) const {
    if (Thruster* t = thrusterOf(recordOf(hVessel_), th)) t->max0 = maxth0;
}

double VESSEL::GetThrusterMax0(THRUSTER_HANDLE th) const {
    Thruster* t = thrusterOf(recordOf(hVessel_), th);
    return t ? t->max0 : 0.0;
}

// One impulse for all pressures.
void VESSEL::SetThrusterIsp(THRUSTER_HANDLE th, double isp) const {
    if (Thruster* t = thrusterOf(recordOf(hVessel_), th)) {
        t->isp0 = isp;
        // A zero here stands for no second impulse. pRef keeps its old value, so going back to two
        // impulses means using the longer form, which sets all three fields.
        t->ispRef = 0.0;
    }
}

void VESSEL::SetThrusterIsp(THRUSTER_HANDLE th, double isp0, double isp_ref, double p_ref) const {
    if (Thruster* t = thrusterOf(recordOf(hVessel_), th)) {
        t->isp0 = isp0;
        t->ispRef = isp_ref;
        t->pRef = p_ref;
    }
}

double VESSEL::GetThrusterIsp0(THRUSTER_HANDLE th) const {
    Thruster* t = thrusterOf(recordOf(hVessel_), th);
    return t ? t->isp0 : 0.0;
}

THGROUP_HANDLE VESSEL::CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE thgt) const {
    // The handles are thruster pointers under another type, so the array can be passed on as it
    // is. It must hold at least nth of them.
    return handleOf(
        host::addGroup(recordOf(hVessel_), reinterpret_cast<Thruster* const*>(th), nth, thgt));
}

bool VESSEL::DelThrusterGroup(THGROUP_HANDLE thg, bool delth) {
    host::Vessel& v = recordOf(hVessel_);
    ThrusterGroup* g = host::findGroup(v, thg);
    // The group is found by its handle here and by its type in the next overload; a group that is
    // not on this vessel gives false before anything is removed.
    if (!g) return false;
    host::removeGroup(v, g, delth);
    return true;
}

bool VESSEL::DelThrusterGroup(THGROUP_TYPE thgt, bool delth) {
    host::Vessel& v = recordOf(hVessel_);
    ThrusterGroup* g = v.groupOfType(thgt);
    if (!g) return false;
    host::removeGroup(v, g, delth);
    return true;
}

// The older form: a null handle stands for the group of the given type.
bool VESSEL::DelThrusterGroup(THGROUP_HANDLE& thg, THGROUP_TYPE thgt, bool delth) {
    // The two shorter forms do the work. If neither finds a group, the caller's handle stays as it
    // was, and it is nulled only once the group is gone.
    if (!(thg ? DelThrusterGroup(thg, delth) : DelThrusterGroup(thgt, delth))) return false;
    thg = nullptr;
    return true;
}

THGROUP_HANDLE VESSEL::GetThrusterGroupHandle(THGROUP_TYPE thgt) const {
    // If the vessel has no group of this type, the null passes through the cast and comes back as
    // a null handle.
    return handleOf(recordOf(hVessel_).groupOfType(thgt));
}

void VESSEL::SetThrusterGroupLevel(THGROUP_HANDLE thg, double level) const {
    host::Vessel& v = recordOf(hVessel_);
    if (ThrusterGroup* g = host::findGroup(v, thg)) host::setGroupLevel(v, g, level);
}

void VESSEL::SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const {
    host::Vessel& v = recordOf(hVessel_);
    if (ThrusterGroup* g = v.groupOfType(thgt)) host::setGroupLevel(v, g, level);
}

double VESSEL::GetThrusterGroupLevel(THGROUP_HANDLE thg) const {
    host::Vessel& v = recordOf(hVessel_);
    ThrusterGroup* g = host::findGroup(v, thg);
    // The level is worked out by the record from the group. A result of 0.0 can mean a group at
    // rest or no such group.
    return g ? v.groupLevel(*g) : 0.0;
}

double VESSEL::GetThrusterGroupLevel(THGROUP_TYPE thgt) const {
    host::Vessel& v = recordOf(hVessel_);
    ThrusterGroup* g = v.groupOfType(thgt);
    // As with the handle form, a type without a group reads as 0.0.
    return g ? v.groupLevel(*g) : 0.0;
}

void VESSEL::SetEngineLevel(ENGINETYPE eng, double level) const {
    host::setEngineLevel(recordOf(hVessel_), eng, level);
}

double VESSEL::GetEngineLevel(ENGINETYPE eng) const {
    return host::engineLevel(recordOf(hVessel_), eng);
}

void VESSEL::SetAttitudeRotLevel(int axis, double level) const {
    host::setAttitudeRotLevel(recordOf(hVessel_), axis, level);
}

void VESSEL::SetAttitudeRotLevel(const VECTOR3& th) const {
    // The components go to axes 0, 1 and 2 in turn. A zero is sent as well: (0, 0.5, 0) sets axis
    // 1 to 0.5 and also sets axes 0 and 2 to zero.
    for (int i = 0; i < 3; ++i)
        SetAttitudeRotLevel(i, th.data[i]);
}

bool VESSEL::ActivateNavmode(int mode) {
    return host::setNavmode(recordOf(hVessel_), mode, true);
}

// True when the mode was active.
bool VESSEL::DeactivateNavmode(int mode) {
    host::Vessel& v = recordOf(hVessel_);
    // This has to be read before the mode is switched off, or the answer would no longer tell how
    // it stood.
    const bool was = host::navmodeActive(v, mode);
    host::setNavmode(v, mode, false);
    return was;
}

bool VESSEL::ToggleNavmode(int mode) {
    host::Vessel& v = recordOf(hVessel_);
    // The request is the opposite of the present state: an active mode is asked to stop, an idle
    // one to start. The result is what setNavmode returns, as in ActivateNavmode, and not a fresh
    // reading of the mode.
    return host::setNavmode(v, mode, !host::navmodeActive(v, mode));
}

bool VESSEL::GetNavmodeState(int mode) {
    return host::navmodeActive(recordOf(hVessel_), mode);
}
