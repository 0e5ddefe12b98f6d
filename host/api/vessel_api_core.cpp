// VESSEL: construction, identity and body parameters.
#include "host/api/vessel_access.h"
#include "host/physics/ground_contact.h"
#include "host/world/world.h"

using host::recordOf;

// The first interface built for a vessel is its own (a module's object under
// construction is found by the host before ovcInit returns).
VESSEL::VESSEL(OBJHANDLE hVessel, int fmodel)
    : hVessel_(hVessel), flightmodel_((short)fmodel), version_(0) {
    // An interface built later on the same handle does not replace the first. With no current
    // world, or a handle the world does not know, the object is still built but no record points
    // to it.
    if (host::World* w = host::World::current())
        if (host::Vessel* v = w->findVessel(hVessel); v && !v->iface) v->iface = this;
}

int VESSEL::Version() const {
    // The constructor sets 0, then VESSEL2 sets 1 and VESSEL3 sets 2. Base constructors run first,
    // so the most derived of the three decides the value.
    return version_;
}

OBJHANDLE VESSEL::GetHandle() const {
    return hVessel_;
}
char* VESSEL::GetName() const {
    // This points into the record's own string, so it holds only until the name changes or the
    // vessel goes. A caller must not write past its present length.
    return recordOf(hVessel_).name.data();
}
char* VESSEL::GetClassNameA() const {
    return recordOf(hVessel_).className.data();
}
int VESSEL::GetFlightModel() const {
    return flightmodel_;
}
bool VESSEL::GetEnableFocus() const {
    return recordOf(hVessel_).enableFocus;
}

void VESSEL::SetEnableFocus(bool enable) const {
    host::Vessel& v = recordOf(hVessel_);
    v.enableFocus = enable;
}

void VESSEL::SetSize(double size) const {
    recordOf(hVessel_).size = size;
}
double VESSEL::GetSize() const {
    return recordOf(hVessel_).size;
}
void VESSEL::SetEmptyMass(double m) const {
    recordOf(hVessel_).emptyMass = m;
}
double VESSEL::GetEmptyMass() const {
    return recordOf(hVessel_).emptyMass;
}
double VESSEL::GetMass() const {
    return recordOf(hVessel_).mass();
}
void VESSEL::SetPMI(const VECTOR3& pmi) const {
    recordOf(hVessel_).pmi = pmi;
}
void VESSEL::GetPMI(VECTOR3& pmi) const {
    pmi = recordOf(hVessel_).pmi;
}
void VESSEL::SetCrossSections(const VECTOR3& cs) const {
    recordOf(hVessel_).crossSections = cs;
}
void VESSEL::GetCrossSections(VECTOR3& cs) const {
    cs = recordOf(hVessel_).crossSections;
}

void VESSEL::SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const {
    host::Vessel& v = recordOf(hVessel_);
    // The z axis takes one value for each direction, while x and y take a single value for both.
    v.cwZPos = cw_z_pos;
    v.cwZNeg = cw_z_neg;
    v.cwX = cw_x;
    v.cwY = cw_y;
}

void VESSEL::SetRotDrag(const VECTOR3& rd) const {
    recordOf(hVessel_).rotDrag = rd;
}
void VESSEL::SetPitchMomentScale(double s) const {
    recordOf(hVessel_).pitchMomentScale = s;
}
void VESSEL::SetBankMomentScale(double s) const {
    recordOf(hVessel_).bankMomentScale = s;
}
void VESSEL::SetTrimScale(double s) const {
    recordOf(hVessel_).trimScale = s;
}
void VESSEL::SetLiftCoeffFunc(LiftCoeffFunc lcf) const {
    // The function is kept for later use, so the module that holds it must stay loaded as long as
    // the vessel uses it.
    recordOf(hVessel_).liftCoeffFunc = lcf;
}

void VESSEL::SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const {
    host::Vessel& v = recordOf(hVessel_);
    v.touchdown[0] = pt1;
    v.touchdown[1] = pt2;
    v.touchdown[2] = pt3;
    // Stiffness follows from the empty mass at this moment. SetEmptyMass does not work it out
    // again, so the mass should be set before the points. Damping is a tenth of the stiffness:
    // 200000 gives 20000.
    v.touchdownStiffness = host::defaultTouchdownStiffness(v.emptyMass);
    v.touchdownDamping = 0.1 * v.touchdownStiffness;
}

void VESSEL::SetSurfaceFrictionCoeff(double mu_lng, double mu_lat) const {
    host::Vessel& v = recordOf(hVessel_);
    v.frictionLng = mu_lng;
    v.frictionLat = mu_lat;
}

void VESSEL::SetMaxWheelbrakeForce(double f) const {
    // Zero is the floor, so a negative force is stored as no braking at all.
    recordOf(hVessel_).maxWheelbrakeForce = f > 0.0 ? f : 0.0;
}

// A permanent level stays until changed; otherwise it acts for this frame only.
void VESSEL::SetWheelbrakeLevel(double level, int which, bool permanent) {
    host::Vessel& v = recordOf(hVessel_);
    const double l = level < 0.0 ? 0.0 : level > 1.0 ? 1.0 : level;
    // The two kinds of level live in separate arrays, so a passing one never overwrites the
    // permanent one.
    double* target = permanent ? v.wheelbrakeLevel : v.wheelbrakeOverride;
    // A which of 0 sets both sides, 1 sets index 0 and 2 sets index 1; other values set nothing.
    for (int side = 0; side < 2; ++side)
        if (which == 0 || which == side + 1) target[side] = l;
}

double VESSEL::GetWheelbrakeLevel(int which) const {
    const host::Vessel& v = recordOf(hVessel_);
    // The larger of the two levels counts, so an override can add braking but not ease a permanent
    // level: permanent 0.6 with override 0.2 reads 0.6.
    auto level = [&v](int side) {
        return v.wheelbrakeLevel[side] > v.wheelbrakeOverride[side] ? v.wheelbrakeLevel[side]
                                                                    : v.wheelbrakeOverride[side];
    };
    if (which == 1 || which == 2) return level(which - 1);
    // Any which other than 1 or 2 gives the mean of both sides: 1.0 and 0.5 read as 0.75.
    return 0.5 * (level(0) + level(1));
}

void VESSEL::SetCameraOffset(const VECTOR3& co) const {
    recordOf(hVessel_).cameraOffset = co;
}
void VESSEL::GetCameraOffset(VECTOR3& co) const {
    co = recordOf(hVessel_).cameraOffset;
}
void VESSEL::SetCameraDefaultDirection(const VECTOR3& cd) const {
    recordOf(hVessel_).cameraDirection = cd;
}
void VESSEL::EnableTransponder(bool enable) const {
    recordOf(hVessel_).transponder = enable;
}
