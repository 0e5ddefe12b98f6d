// The host's record of one vessel. Plain public fields: the API layer stores
// what modules set up, the physics reads and advances the state, tests and the
// inspector read everything. Handles given to modules point at these records
// (OBJHANDLE -> Vessel, THRUSTER_HANDLE -> Thruster, and so on).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VesselAPI.h"
#include "host/physics/air_data.h"
#include "host/world/object.h"
#include "host/world/pilot_input.h"

namespace host {

class World;
struct ModuleLibrary;
struct MeshTemplate;
struct Vessel;

struct MeshEntry {
    MeshTemplate* mesh = nullptr; // null when the template is missing
    VECTOR3 offset{};
    WORD visibility = MESHVIS_EXTERNAL;
};

struct Tank {
    double maxMass = 0.0;
    double mass = 0.0;
    double efficiency = 1.0;
};

struct Thruster {
    VECTOR3 pos{};
    VECTOR3 dir{};
    double max0 = 0.0;      // vacuum thrust, N
    double isp0 = 0.0;      // vacuum specific impulse, m/s
    double ispRef = 0.0;    // specific impulse at pRef (0: none)
    double pRef = 101400.0; // reference pressure, Pa
    Tank* tank = nullptr;   // null: no propellant source
    double level = 0.0;     // 0..1
    // The vessel's factors for the groups this thruster is in (VesselFactors):
    // they scale max0, and isp0 with ispRef, wherever thrust and flow are taken.
    double thrustFactor = 1.0, ispFactor = 1.0;
};

struct ThrusterGroup {
    THGROUP_TYPE type = THGROUP_USER;
    std::vector<Thruster*> thrusters;
};

struct Texture {
    std::string name;
    enum class Kind { Exhaust, Particle, Reentry } kind = Kind::Exhaust;
};

struct Exhaust {
    UINT id = 0; // value returned by AddExhaust, never reused on the vessel
    Thruster* thruster = nullptr;
    double lscale = 0.0, wscale = 0.0;
    bool ownGeometry = false; // pos/dir given explicitly, else the thruster's
    VECTOR3 pos{}, dir{};
    Texture* texture = nullptr;
};

struct Stream {
    Thruster* thruster = nullptr; // null for a reentry stream
    bool reentry = false;
    bool ownPos = false;
    VECTOR3 pos{};
    bool hasParams = false;
    PARTICLESTREAMSPEC params{};
};

struct Airfoil {
    AIRFOIL_ORIENTATION align = LIFT_VERTICAL;
    VECTOR3 ref{};
    AirfoilCoeffFunc cf = nullptr;
    double c = 0.0, S = 0.0, A = 0.0;
};

struct ControlSurface {
    AIRCTRL_TYPE type = AIRCTRL_ELEVATOR;
    double area = 0.0, dCl = 0.0;
    VECTOR3 ref{};
    int axis = AIRCTRL_AXIS_AUTO;
    UINT anim = (UINT)-1;
    double delay = 1.0; // s for a full unit of level: the surface's rate is 1/delay
};

struct DragElement {
    const double* drag = nullptr; // read live every step
    double factor = 0.0;
    VECTOR3 ref{};
};

struct AnimComponent {
    UINT anim = 0;
    double state0 = 0.0, state1 = 1.0;
    MGROUP_TRANSFORM* trans = nullptr; // owned by the module
    AnimComponent* parent = nullptr;
};

struct Animation {
    double defaultState = 0.0;
    double state = 0.0;
    std::vector<std::unique_ptr<AnimComponent>> components;
};

struct Attachment {
    Vessel* owner = nullptr;
    bool toParent = false; // true: a point by which the owner hangs on a parent
    VECTOR3 pos{}, dir{}, rot{};
    std::string id;
    bool loose = false;
    Vessel* other = nullptr;    // the vessel attached at this point
    Attachment* mate = nullptr; // that vessel's point
};

struct Dock {
    Vessel* owner = nullptr;
    VECTOR3 pos{}, dir{}, rot{};
    Vessel* mate = nullptr;
    Dock* matePort = nullptr;
};

struct AppliedForce {
    VECTOR3 force{}; // vessel frame, N
    VECTOR3 at{};    // vessel frame, m
};

// Forces of the last physics step, vessel frame (filled by the physics).
struct ForceSummary {
    VECTOR3 total{}, weight{}, thrust{}, lift{}, drag{}, torque{};
};

// Factors put on what the module sets, for a dispersed flight: they act on
// every value it sets, at load or later (staging re-sets the empty mass and
// rebuilds the thrusters), where the physics reads it. The module's own
// readings (GetEmptyMass, GetThrusterMax0) stay what it set.
struct VesselFactors {
    double emptyMass = 1.0;
    double lift = 1.0, drag = 1.0; // of the airfoils, drag elements and body
    struct Group {
        THGROUP_TYPE type = THGROUP_MAIN;
        double thrust = 1.0, isp = 1.0;
    };
    std::vector<Group> groups; // by group type, each type at most once
};

struct Vessel : Object {
    Vessel() : Object(Kind::Vessel) {
        rot = arotRot = _M(1, 0, 0, 0, 1, 0, 0, 0, 1);
        handle = acquireVesselHandle(this);
        serial = reinterpret_cast<uintptr_t>(handle);
    }
    ~Vessel() override { releaseVesselHandle(handle); }
    Vessel(const Vessel&) = delete;
    Vessel& operator=(const Vessel&) = delete;

    // Identity and lifetime.
    World* world = nullptr;
    uint64_t serial = 0; // the handle's bits: never reused within the process
    std::string className;
    VESSEL* iface = nullptr;
    VESSEL2* callbacks = nullptr;    // iface as a VESSEL2, if it is one (cast once at creation)
    ModuleLibrary* module = nullptr; // null: plain vessel, iface owned by the host
    // The interface as VESSEL2 or VESSEL3, null when it is an older class.
    // VESSEL has no virtual functions, so the class's version tells, not a cast.
    VESSEL2* iface2() const {
        return iface && iface->Version() >= 1 ? static_cast<VESSEL2*>(iface) : nullptr;
    }
    VESSEL3* iface3() const {
        return iface && iface->Version() >= 2 ? static_cast<VESSEL3*>(iface) : nullptr;
    }
    int flightModel = 1;
    bool enableFocus = true;
    bool participating = false; // takes part in the current frame
    size_t frameIndex = 0;      // place in the world's vessel list, kept as the list changes
    uint64_t listOrder = 0;     // rises with each vessel listed: list order, whatever the gaps
    bool pendingDelete = false;
    OBJHANDLE deleteFocusAlt = nullptr;

    // State. Global frame = planet-centred, non-rotating, ecliptic (planet.h).
    VECTOR3 pos{};
    VECTOR3 vel{};
    MATRIX3 rot; // vessel frame -> global
    // The Euler angles rot was last built from (rot == arotRot): a state record
    // read back gives exactly those angles, so a copy gets exactly this rot.
    VECTOR3 arot{};
    MATRIX3 arotRot{};
    VECTOR3 angVel{}; // vessel frame, rad/s
    bool landed = false;
    double lng = 0.0, lat = 0.0, hdg = 0.0; // landed place, rad
    // The resting pose last worked out for a landed place: the place, heading,
    // touchdown points and planet radius it came from, and the pose.
    struct RestPose {
        double from[13] = {};
        VECTOR3 pos{};
        MATRIX3 rot{};
        bool valid = false;
    } restPose;
    int flightStatus() const { return landed ? 1 : 0; }
    // How the physics took the last frame: on the osculating orbit above the
    // stabilisation limit, and in how many steps (0: it did not move freely).
    bool orbitStabilised = false;
    unsigned frameSteps = 0;

    // Body.
    double size = 1.0;
    double emptyMass = 1000.0;
    VECTOR3 pmi = _V(1, 1, 1);
    VECTOR3 crossSections = _V(1, 1, 1);
    double cwZPos = 0.1, cwZNeg = 0.1, cwX = 0.3, cwY = 0.3;
    VECTOR3 rotDrag{};
    double pitchMomentScale = 0.0, bankMomentScale = 0.0, trimScale = 0.0;
    LiftCoeffFunc liftCoeffFunc = nullptr;
    VECTOR3 touchdown[3] = {_V(0, -1, 1), _V(-1, -1, -1), _V(1, -1, -1)};
    double frictionLng = 0.1, frictionLat = 0.5;
    // Spring and damper of each touchdown point (0: from the empty mass).
    double touchdownStiffness = 0.0, touchdownDamping = 0.0; // N/m, N s/m
    VECTOR3 cameraOffset{};
    VECTOR3 cameraDirection = _V(0, 0, 1);
    bool transponder = false;

    // Visuals.
    std::vector<MeshEntry> meshes;
    std::vector<std::unique_ptr<Exhaust>> exhausts;
    UINT nextExhaustId = 0;
    std::vector<std::unique_ptr<Stream>> streams;
    Texture* reentryTexture = nullptr;
    double reentryPLimit = 6e7, reentryLScale = 1.0, reentryWScale = 1.0;

    // Propulsion.
    std::vector<std::unique_ptr<Tank>> tanks;
    Tank* defaultTank = nullptr; // null: the first tank
    std::vector<std::unique_ptr<Thruster>> thrusters;
    std::vector<std::unique_ptr<ThrusterGroup>> groups;
    // False only when every thruster's level is 0, so the physics need not
    // visit idle thrusters: set by setThrusterLevel, cleared by the physics.
    bool thrustersMayRun = false;
    unsigned navmodes = 0; // bit n set: navmode n active
    VECTOR3 rotLevel{};    // last SetAttitudeRotLevel per axis
    PilotInput pilot;

    // Aerodynamics.
    std::vector<std::unique_ptr<Airfoil>> airfoils;
    std::vector<std::unique_ptr<ControlSurface>> controlSurfaces;
    double controlLevels[6] = {0, 0, 0, 0, 0, 0}; // per AIRCTRL_TYPE
    // The levels and surface count the surfaces' animations were last driven
    // with: unchanged, the animations need no new states.
    double drivenLevels[6] = {NAN, NAN, NAN, NAN, NAN, NAN};
    size_t drivenSurfaces = 0;
    // The animations control surfaces drive (bit per index; 'surfaceAnimBeyond'
    // when one is 64 or above): a module setting one of these makes the
    // surfaces drive them again, setting any other leaves them be.
    uint64_t surfaceAnims = 0;
    bool surfaceAnimBeyond = false;
    std::vector<std::unique_ptr<DragElement>> dragElements;

    // Animations (index = id).
    std::vector<Animation> animations;

    // Attachments and docking ports.
    std::vector<std::unique_ptr<Attachment>> parentPoints; // toparent = true
    std::vector<std::unique_ptr<Attachment>> childPoints;  // toparent = false
    std::vector<std::unique_ptr<Dock>> docks;

    // Wheel brakes on the left and right touchdown points: the level set by
    // SetWheelbrakeLevel, the brake keys' level for this frame only (cleared
    // when the next frame's pilot input begins); the larger of the two acts.
    double wheelbrakeLevel[2] = {0, 0};
    double wheelbrakeOverride[2] = {0, 0};
    double maxWheelbrakeForce = 1e5; // N per brake

    // Ground contact state kept by the physics.
    bool groundContact = false; // touched down and not clear of the ground since
    double clearTime = 0.0;     // s with no point on the ground
    double restTime = 0.0;      // s at rest on the points

    // Air data and attitude of the present state (physics/vessel_loads.h).
    mutable AirDataCache airCache;

    // Forces: added by AddForce for the next step, and the last step's summary.
    std::vector<AppliedForce> addedForces;
    ForceSummary lastForces;

    VesselFactors factors;

    // Helpers on the records above.
    Tank* primaryTank() const;
    double propellantMass() const;
    double mass() const { return emptyMass * factors.emptyMass + propellantMass(); }
    Vessel* attachedParent() const;    // the parent this vessel hangs on, or null
    Attachment* pointOnParent() const; // own toparent point in use, or null
    ThrusterGroup* groupOfType(THGROUP_TYPE type) const;
    double groupLevel(const ThrusterGroup& g) const; // mean of the thrusters' levels
};

// Starts loading what the vessels a few places ahead in a list being walked
// will need: in a large world the passes over the list wait on memory, and
// what is asked for early arrives together. In stages, each reading only what
// an earlier call asked for: the record four places ahead, then two places
// ahead the interface object and the tank list, then one place ahead the tanks.
inline void prefetchAhead(const std::vector<std::unique_ptr<Vessel>>& list, size_t i) {
    const size_t n = list.size();
    if (i + 4 < n) {
        const char* p = reinterpret_cast<const char*>(list[i + 4].get());
        for (size_t offset = 0; offset < sizeof(Vessel); offset += 64)
            __builtin_prefetch(p + offset);
    }
    if (i + 2 < n && list[i + 2]) { // null: a gap a removal left
        const Vessel& v = *list[i + 2];
        __builtin_prefetch(v.iface);
        __builtin_prefetch(v.tanks.data());
    }
    if (i + 1 < n && list[i + 1])
        for (const auto& t : list[i + 1]->tanks)
            __builtin_prefetch(t.get());
}

inline Vessel* asVessel(Object* o) {
    return o && o->kind == Object::Kind::Vessel ? static_cast<Vessel*>(o) : nullptr;
}

} // namespace host
