/*
 * Keeps the tanks, thrusters, groups, attachment points and docks a vessel owns, each in a list of
 * unique_ptr. A record therefore keeps its address while its list grows, and the raw pointers
 * between records, as well as the handles cast back here, rely on that. Adding returns the new
 * record's address. Removing a tank or thruster first clears the pointers the vessel's other
 * records hold to it, then frees it. Lookups search the vessel's own lists, so a pointer from
 * another vessel is not found.
 */
#include "host/world/vessel_records.h"

#include <algorithm>

namespace host {

// Compares addresses only and never reads through p, so null or another vessel's record simply
// gives -1.
template <class T> static int indexIn(const std::vector<std::unique_ptr<T>>& list, const T* p) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == p) return (int)i;
    return -1;
}

// Destroys the record, so p dangles afterwards; later entries move down and their indices drop by
// one.
template <class T> static void eraseFrom(std::vector<std::unique_ptr<T>>& list, const T* p) {
    list.erase(std::remove_if(list.begin(), list.end(), [p](auto& u) { return u.get() == p; }),
               list.end());
}

// ---- Vessel helpers

Tank* Vessel::primaryTank() const {
    if (defaultTank) return defaultTank;
    return tanks.empty() ? nullptr : tanks.front().get();
}

// Sums every tank, including those no thruster draws from, because mass() needs the whole load.
double Vessel::propellantMass() const {
    double m = 0.0;
    for (auto& t : tanks)
        m += t->mass;
    return m;
}

Attachment* Vessel::pointOnParent() const {
    for (auto& p : parentPoints)
        if (p->other) return p.get();
    return nullptr;
}

Vessel* Vessel::attachedParent() const {
    Attachment* p = pointOnParent();
    return p ? p->other : nullptr;
}

ThrusterGroup* Vessel::groupOfType(THGROUP_TYPE type) const {
    for (auto& g : groups)
        if (g->type == type) return g.get();
    return nullptr;
}

// The mean counts idle thrusters too: levels 1 and 0.5 give 0.75. An empty group gives 0 instead
// of dividing by zero.
double Vessel::groupLevel(const ThrusterGroup& g) const {
    if (g.thrusters.empty()) return 0.0;
    double sum = 0.0;
    for (auto* t : g.thrusters)
        sum += t->level;
    return sum / g.thrusters.size();
}

// ---- tanks

Tank* addTank(Vessel& v, double maxMass, double mass, double efficiency) {
    auto t = std::make_unique<Tank>();
    t->maxMass = maxMass;
    // A negative mass means full. With maxMass 500, -1 gives 500, 800 is cut to 500 and 200 stays
    // 200.
    t->mass = mass < 0 ? maxMass : std::min(mass, maxMass);
    t->efficiency = efficiency;
    v.tanks.push_back(std::move(t));
    return v.tanks.back().get();
}

void removeTank(Vessel& v, Tank* tank) {
    if (indexOfTank(v, tank) < 0) return;
    // Must come before the erase, or these thrusters would point at freed memory. Their levels are
    // left as they are.
    for (auto& th : v.thrusters)
        if (th->tank == tank) th->tank = nullptr;
    // With no default, primaryTank() falls back to the first tank left.
    if (v.defaultTank == tank) v.defaultTank = nullptr;
    eraseFrom(v.tanks, tank);
}

int indexOfTank(const Vessel& v, const Tank* tank) {
    return indexIn(v.tanks, tank);
}

// ---- thrusters and groups

Thruster* addThruster(Vessel& v, const VECTOR3& pos, const VECTOR3& dir, double max0, Tank* tank,
                      double isp0, double ispRef, double pRef) {
    auto t = std::make_unique<Thruster>();
    t->pos = pos;
    t->dir = dir;
    t->max0 = max0;
    // A tank the vessel does not own is dropped; the thruster is still created, without a source.
    t->tank = indexOfTank(v, tank) >= 0 ? tank : nullptr;
    t->isp0 = isp0;
    t->ispRef = ispRef;
    t->pRef = pRef;
    v.thrusters.push_back(std::move(t));
    return v.thrusters.back().get();
}

bool removeThruster(Vessel& v, Thruster* th) {
    if (indexOfThruster(v, th) < 0) return false;
    for (auto& g : v.groups)
        g->thrusters.erase(std::remove(g->thrusters.begin(), g->thrusters.end(), th),
                           g->thrusters.end());
    v.exhausts.erase(std::remove_if(v.exhausts.begin(), v.exhausts.end(),
                                    [th](auto& e) { return e->thruster == th; }),
                     v.exhausts.end());
    // Reentry streams survive: their thruster is null, while th is known here to be one of the
    // vessel's.
    v.streams.erase(std::remove_if(v.streams.begin(), v.streams.end(),
                                   [th](auto& s) { return s->thruster == th; }),
                    v.streams.end());
    // A pilot override of this frame must not restore a deleted thruster.
    auto& overridden = v.pilot.overridden;
    overridden.erase(std::remove_if(overridden.begin(), overridden.end(),
                                    [th](const OverriddenLevel& o) { return o.thruster == th; }),
                     overridden.end());
    // Freed last, once no group, exhaust, stream or override refers to it.
    eraseFrom(v.thrusters, th);
    return true;
}

int indexOfThruster(const Vessel& v, const Thruster* th) {
    return indexIn(v.thrusters, th);
}

void setThrusterLevel(Vessel& v, Thruster* th, double level) {
    level = std::clamp(level, 0.0, 1.0);
    // A thruster without a tank skips this test and keeps the requested level.
    if (th->tank && th->tank->mass <= 0.0) level = 0.0;
    th->level = level;
    // Only ever raised here: a level of 0 says nothing about the other thrusters.
    if (level > 0.0) v.thrustersMayRun = true;
}

ThrusterGroup* addGroup(Vessel& v, Thruster* const* th, int n, THGROUP_TYPE type) {
    auto g = std::make_unique<ThrusterGroup>();
    g->type = type;
    // Null or foreign entries are skipped, so the group may hold fewer than n thrusters, or none.
    for (int i = 0; i < n; ++i)
        if (th && indexOfThruster(v, th[i]) >= 0) g->thrusters.push_back(th[i]);
    v.groups.push_back(std::move(g));
    refreshThrusterFactors(v);
    return v.groups.back().get();
}

bool removeGroup(Vessel& v, ThrusterGroup* g, bool deleteThrusters) {
    if (indexIn(v.groups, g) < 0) return false;
    // Copied because erasing the group destroys its own list before the thrusters are deleted.
    std::vector<Thruster*> members = g->thrusters;
    eraseFrom(v.groups, g);
    if (deleteThrusters)
        for (auto* t : members)
            removeThruster(v, t);
    // Surviving members must lose the factor this group gave them.
    refreshThrusterFactors(v);
    return true;
}

void refreshThrusterFactors(Vessel& v) {
    if (v.factors.groups.empty()) return; // nothing was ever scaled
    // Starting again from 1 keeps repeated calls from compounding. A thruster in two groups with
    // thrust factors 0.98 and 1.05 then ends at 1.029 every time.
    for (auto& t : v.thrusters)
        t->thrustFactor = t->ispFactor = 1.0;
    for (const VesselFactors::Group& f : v.factors.groups)
        for (const auto& g : v.groups)
            if (g->type == f.type)
                for (Thruster* t : g->thrusters) {
                    t->thrustFactor *= f.thrust;
                    t->ispFactor *= f.isp;
                }
}

void setGroupLevel(Vessel& v, ThrusterGroup* g, double level) {
    for (auto* t : g->thrusters)
        setThrusterLevel(v, t, level);
}

void setAttitudeRotLevel(Vessel& v, int axis, double level) {
    static const THGROUP_TYPE pos[3] = {THGROUP_ATT_PITCHUP, THGROUP_ATT_YAWLEFT,
                                        THGROUP_ATT_BANKRIGHT};
    static const THGROUP_TYPE neg[3] = {THGROUP_ATT_PITCHDOWN, THGROUP_ATT_YAWRIGHT,
                                        THGROUP_ATT_BANKLEFT};
    if (axis < 0 || axis > 2) return;
    // Stored as given, before any clamping, and even when the vessel has no matching group.
    v.rotLevel.data[axis] = level;
    // Both groups are written on each call, so reversing leaves no old thrust: axis 1 at -0.4 sets
    // YAWLEFT to 0 and YAWRIGHT to 0.4. Only the first group of each type is driven.
    if (ThrusterGroup* g = v.groupOfType(pos[axis])) setGroupLevel(v, g, level > 0 ? level : 0.0);
    if (ThrusterGroup* g = v.groupOfType(neg[axis])) setGroupLevel(v, g, level < 0 ? -level : 0.0);
}

ThrusterGroup* findGroup(const Vessel& v, THGROUP_HANDLE h) {
    auto* g = reinterpret_cast<ThrusterGroup*>(h);
    // The cast pointer is returned only after it is found in the list, so callers may read through
    // it.
    return indexIn(v.groups, g) >= 0 ? g : nullptr;
}

// ---- attachments and docks

Attachment* addAttachment(Vessel& v, bool toParent, const VECTOR3& pos, const VECTOR3& dir,
                          const VECTOR3& rot, const std::string& id, bool loose) {
    auto a = std::make_unique<Attachment>();
    a->owner = &v;
    a->toParent = toParent;
    a->pos = pos;
    a->dir = dir;
    a->rot = rot;
    a->id = id;
    a->loose = loose;
    auto& list = toParent ? v.parentPoints : v.childPoints;
    list.push_back(std::move(a));
    return list.back().get();
}

Attachment* findAttachment(const Vessel& v, ATTACHMENTHANDLE h) {
    auto* a = reinterpret_cast<Attachment*>(h);
    if (!a) return nullptr;
    if (indexIn(v.parentPoints, a) >= 0 || indexIn(v.childPoints, a) >= 0) return a;
    return nullptr;
}

// The two lists are numbered separately, so a parent point and a child point can share an index;
// -1 means neither list has it.
int indexOfAttachment(const Vessel& v, const Attachment* a) {
    int i = indexIn(v.parentPoints, a);
    return i >= 0 ? i : indexIn(v.childPoints, a);
}

Dock* addDock(Vessel& v, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) {
    auto d = std::make_unique<Dock>();
    d->owner = &v;
    d->pos = pos;
    d->dir = dir;
    d->rot = rot;
    v.docks.push_back(std::move(d));
    return v.docks.back().get();
}

Dock* findDock(const Vessel& v, DOCKHANDLE h) {
    auto* d = reinterpret_cast<Dock*>(h);
    return indexIn(v.docks, d) >= 0 ? d : nullptr;
}

int indexOfDock(const Vessel& v, const Dock* d) {
    return indexIn(v.docks, d);
}

bool mateDocks(Dock* a, Dock* b) {
    // A port holds one mate; a vessel never docks to itself. Overwriting a
    // mate would leave its partner pointing at this port.
    if (!a || !b || a->owner == b->owner || a->mate || b->mate || a->matePort || b->matePort)
        return false;
    // Each port records both the other vessel and its port, so the link can be followed from
    // either side.
    a->mate = b->owner;
    a->matePort = b;
    b->mate = a->owner;
    b->matePort = a;
    return true;
}

} // namespace host
