#include "host/physics/pilot_control.h"

#include <algorithm>

#include "host/physics/navmodes.h"
#include "host/world/vessel_records.h"

namespace host {
namespace {

// Per axis: the group a positive input drives, and the one a negative input drives.
struct AxisGroups {
    THGROUP_TYPE pos, neg;
};
// Pilot rotation inputs are pitch up, yaw right, bank right.
constexpr AxisGroups kRotation[3] = {{THGROUP_ATT_PITCHUP, THGROUP_ATT_PITCHDOWN},
                                     {THGROUP_ATT_YAWRIGHT, THGROUP_ATT_YAWLEFT},
                                     {THGROUP_ATT_BANKRIGHT, THGROUP_ATT_BANKLEFT}};
// Translation inputs are right, up, forward.
constexpr AxisGroups kTranslation[3] = {{THGROUP_ATT_RIGHT, THGROUP_ATT_LEFT},
                                        {THGROUP_ATT_UP, THGROUP_ATT_DOWN},
                                        {THGROUP_ATT_FORWARD, THGROUP_ATT_BACK}};

// The surface each rotation input moves, and the aerodynamic-control-mode bit
// that lets it.
struct SurfaceInput {
    AIRCTRL_TYPE type;
    int modeBit;
};
constexpr SurfaceInput kSurfaces[3] = {
    {AIRCTRL_ELEVATOR, 1}, {AIRCTRL_RUDDER, 2}, {AIRCTRL_AILERON, 4}};

void overrideGroup(Vessel& v, THGROUP_TYPE type, double level) {
    ThrusterGroup* g = v.groupOfType(type);
    if (!g) return;
    auto& list = v.pilot.overridden;
    for (Thruster* t : g->thrusters) {
        auto it = std::find_if(list.begin(), list.end(),
                               [t](const OverriddenLevel& o) { return o.thruster == t; });
        if (it == list.end()) it = list.insert(list.end(), OverriddenLevel{t, t->level, 0.0});
        setThrusterLevel(v, t, level);
        it->applied = t->level;
    }
}

void overrideAxes(Vessel& v, const double (&input)[3], const AxisGroups (&groups)[3]) {
    for (int i = 0; i < 3; ++i) {
        if (input[i] == 0.0) continue;
        overrideGroup(v, groups[i].pos, std::max(input[i], 0.0));
        overrideGroup(v, groups[i].neg, std::max(-input[i], 0.0));
    }
}

// The slowest surface of a type sets how fast that type's level moves.
double surfaceDelay(const Vessel& v, AIRCTRL_TYPE type) {
    double delay = 0.0;
    bool any = false;
    for (const auto& c : v.controlSurfaces)
        if (c->type == type) {
            delay = any ? std::max(delay, c->delay) : c->delay;
            any = true;
        }
    return any ? delay : 1.0;
}

void moveSurfaces(Vessel& v, double h) {
    const PilotInput& p = v.pilot;
    for (int i = 0; i < 3; ++i) {
        const int type = kSurfaces[i].type;
        const bool piloted = (p.adCtrlMode & kSurfaces[i].modeBit) && p.rotation[i] != 0.0;
        const double target = piloted ? p.rotation[i] : p.surfaceSet[type];
        double& level = v.controlLevels[type];
        if (level == target) continue;
        const double delay = surfaceDelay(v, kSurfaces[i].type);
        const double step = delay > 0.0 ? h / delay : 2.0;
        level = std::clamp(target, level - step, level + step);
    }
}

// The pilot's inputs do not change within a frame. Once this frame's
// overrides are in place and nothing has moved an overridden thruster since
// (a navigation mode, an empty tank), applying them again would give the
// same levels.
bool overridesStand(const PilotInput& p) {
    return !p.overridden.empty() &&
           std::all_of(p.overridden.begin(), p.overridden.end(),
                       [](const OverriddenLevel& o) { return o.thruster->level == o.applied; });
}

} // namespace

void controlStep(Vessel& v, double h) {
    navmodeStep(v, h);
    const PilotInput& p = v.pilot;
    if (!overridesStand(p)) {
        if (p.rcsMode == kRcsRotation) overrideAxes(v, p.rotation, kRotation);
        if (p.rcsMode == kRcsTranslation) overrideAxes(v, p.translation, kTranslation);
        if (p.fullMain) overrideGroup(v, THGROUP_MAIN, 1.0);
        if (p.fullRetro) overrideGroup(v, THGROUP_RETRO, 1.0);
    }
    moveSurfaces(v, h);
}

void endPilotFrame(Vessel& v) {
    PilotInput& p = v.pilot;
    for (const OverriddenLevel& o : p.overridden)
        if (o.thruster->level == o.applied) setThrusterLevel(v, o.thruster, o.saved);
    p.overridden.clear();
    for (int i = 0; i < 3; ++i)
        p.rotation[i] = p.translation[i] = 0.0;
    p.fullMain = p.fullRetro = false;
    v.wheelbrakeOverride[0] = v.wheelbrakeOverride[1] = 0.0;
}

} // namespace host
