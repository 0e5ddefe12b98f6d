// Operations on a vessel's records shared by the API layer, class files and
// scenario files.
#pragma once

#include <string>

#include "host/world/vessel.h"

namespace host {

Tank* addTank(Vessel& v, double maxMass, double mass, double efficiency);
void removeTank(Vessel& v, Tank* tank);             // thrusters on it lose their source
int indexOfTank(const Vessel& v, const Tank* tank); // -1 when not the vessel's

Thruster* addThruster(Vessel& v, const VECTOR3& pos, const VECTOR3& dir, double max0, Tank* tank,
                      double isp0, double ispRef, double pRef);
bool removeThruster(Vessel& v, Thruster* th); // also from groups, exhausts, streams
int indexOfThruster(const Vessel& v, const Thruster* th);
void setThrusterLevel(Vessel& v, Thruster* th, double level); // clamped 0..1, 0 without fuel

ThrusterGroup* addGroup(Vessel& v, Thruster* const* th, int n, THGROUP_TYPE type);
bool removeGroup(Vessel& v, ThrusterGroup* g, bool deleteThrusters);
void setGroupLevel(Vessel& v, ThrusterGroup* g, double level);
ThrusterGroup* findGroup(const Vessel& v, THGROUP_HANDLE h); // null unless the vessel's
// Gives each thruster the product of the vessel's factors for the groups it
// is in (1 without any); runs whenever groups or factors change.
void refreshThrusterFactors(Vessel& v);
// Axis 0 pitch, 1 yaw, 2 bank: a positive level drives PITCHUP, YAWLEFT,
// BANKRIGHT, a negative one the opposite group; the other group of the pair
// goes to 0.
void setAttitudeRotLevel(Vessel& v, int axis, double level);

Attachment* addAttachment(Vessel& v, bool toParent, const VECTOR3& pos, const VECTOR3& dir,
                          const VECTOR3& rot, const std::string& id, bool loose);
Attachment* findAttachment(const Vessel& v, ATTACHMENTHANDLE h);
int indexOfAttachment(const Vessel& v, const Attachment* a); // within its own list
Dock* addDock(Vessel& v, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot);
Dock* findDock(const Vessel& v, DOCKHANDLE h);
int indexOfDock(const Vessel& v, const Dock* d);

// Attaches child by its toparent point cp to parent's child point pp; places
// the child and logs "attach". False when the points do not fit.
bool attachChild(Vessel& parent, Attachment* pp, Vessel& child, Attachment* cp);
// Releases the child at pp with the parent's velocity plus vel along the
// point's direction; logs "detach". False when nothing is attached there.
bool detachChild(Vessel& parent, Attachment* pp, double vel);
// Mates two ports (records only, no event). False, changing nothing, when
// either port is already mated or both belong to the same vessel.
bool mateDocks(Dock* a, Dock* b);
// Releases the ports of v (all when n == ALLDOCKS) except to `exclude`; logs
// "undock" and calls clbkDockEvent on both sides. Returns the number released.
int undock(Vessel& v, UINT n, const Vessel* exclude);

} // namespace host
