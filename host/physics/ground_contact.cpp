#include "host/physics/ground_contact.h"

#include <algorithm>
#include <cmath>

#include "host/physics/attachment_geometry.h"
#include "host/physics/ground.h"

namespace host {
namespace {

constexpr double kMaxContactStep = 0.02; // s

double stiffnessOf(const Vessel& v) {
    return v.touchdownStiffness > 0.0 ? v.touchdownStiffness
                                      : defaultTouchdownStiffness(v.emptyMass);
}

double dampingOf(const Vessel& v) {
    return v.touchdownStiffness > 0.0 ? v.touchdownDamping : 0.1 * stiffnessOf(v);
}

// The smallest mass a point's spring acts on: the vessel's own, or less when
// a point far from the centre turns it about its lightest axis.
double pointMass(const Vessel& v) {
    const double mass = v.mass();
    double reach2 = 0.0;
    for (const VECTOR3& p : v.touchdown)
        reach2 = std::max(reach2, dotp(p, p));
    const double inertia = std::min({v.pmi.x, v.pmi.y, v.pmi.z}) * mass;
    return reach2 > 0.0 && inertia > 0.0 ? std::min(mass, inertia / reach2) : mass;
}

// Mass a force along 'dir' at 'point' (vessel frame) acts on: the vessel's,
// less what turning it about its centre gives way.
double effectiveMass(const Vessel& v, const VECTOR3& point, const VECTOR3& dir) {
    const double mass = v.mass();
    if (mass <= 0.0) return 0.0;
    const VECTOR3 arm = crossp(point, dir);
    double inverse = 1.0 / mass;
    for (int a = 0; a < 3; ++a)
        if (v.pmi.data[a] > 0.0) inverse += arm.data[a] * arm.data[a] / (v.pmi.data[a] * mass);
    return 1.0 / inverse;
}

// Force along one ground direction opposing the speed there, at most 'limit'
// and at most what stops 'mass' within h.
double frictionAlong(double speed, double limit, double mass, double h) {
    const double stop = mass * std::fabs(speed) / h;
    const double f = std::min(limit, stop);
    return speed > 0.0 ? -f : speed < 0.0 ? f : 0.0;
}

} // namespace

double defaultTouchdownStiffness(double emptyMass) {
    return 20.0 * std::max(emptyMass, 1.0);
}

double wheelbrakeLevelOf(const Vessel& v, int side) {
    return std::clamp(std::max(v.wheelbrakeLevel[side], v.wheelbrakeOverride[side]), 0.0, 1.0);
}

double touchdownReach(const Vessel& v) {
    double most = 0.0;
    for (const VECTOR3& p : v.touchdown)
        most = std::max(most, dotp(p, p));
    return std::sqrt(most);
}

ContactLoads groundContactLoads(const Vessel& v, const Planet& planet, double h) {
    ContactLoads c;
    if (h <= 0.0) return c;
    const double planetRadius = planet.radius;
    // Higher above the ground than any point reaches from the centre: no contact.
    if (length(v.pos) - planetRadius > touchdownReach(v)) return c;
    const double k = stiffnessOf(v), damping = dampingOf(v);
    VECTOR3 place[3];
    double depth[3];
    for (int i = 0; i < 3; ++i) {
        place[i] = v.pos + mul(v.rot, v.touchdown[i]);
        const double r = length(place[i]);
        depth[i] = r > 0.0 ? planetRadius - r : -1.0;
        if (depth[i] >= 0.0) ++c.touching;
    }
    if (c.touching == 0) return c;
    // Friction at all points in contact acts in the same step: each point
    // stops at most its share of the mass it moves, turning included, so that
    // together they never throw a point back past rest (which would rock a
    // small vessel on its points for ever).
    const double shares = c.touching;
    const VECTOR3 forward = mul(v.rot, touchdownFrame(v.touchdown).forward);
    for (int i = 0; i < 3; ++i) {
        if (depth[i] < 0.0) continue;
        const VECTOR3 up = place[i] / length(place[i]);
        // The point's velocity relative to the turning ground under it.
        const VECTOR3 vel = carriedVelocity(v.vel, v.rot, v.angVel, v.touchdown[i]) -
                            planet.groundVelocity(place[i]);
        const double normal = std::max(0.0, k * depth[i] - damping * dotp(vel, up));
        VECTOR3 ahead = forward - up * dotp(forward, up);
        if (length(ahead) < 1e-9)
            ahead = crossp(up, std::fabs(up.y) < 0.9 ? _V(0, 1, 0) : _V(1, 0, 0));
        ahead = unit(ahead);
        const VECTOR3 side = crossp(up, ahead);
        // Brakes on the left and right points, never beyond the tyres' grip.
        const double brake = i == 0 ? 0.0 : wheelbrakeLevelOf(v, i - 1) * v.maxWheelbrakeForce;
        const double grip = std::max(v.frictionLng, v.frictionLat) * normal;
        const double alongLimit = std::min(v.frictionLng * normal + brake, grip);
        const double aheadMass = effectiveMass(v, v.touchdown[i], tmul(v.rot, ahead)) / shares;
        const double sideMass = effectiveMass(v, v.touchdown[i], tmul(v.rot, side)) / shares;
        const VECTOR3 force =
            up * normal + ahead * frictionAlong(dotp(vel, ahead), alongLimit, aheadMass, h) +
            side * frictionAlong(dotp(vel, side), v.frictionLat * normal, sideMass, h);
        const VECTOR3 local = tmul(v.rot, force);
        c.force += local;
        c.torque += crossp(local, v.touchdown[i]);
    }
    return c;
}

bool forcesMoveIt(const Vessel& v, const VesselLoads& loads) {
    const VECTOR3 up = unit(v.pos);
    const VECTOR3 push = mul(v.rot, loads.nonGravity());
    const double lift = dotp(push, up);
    const double weight = -dotp(mul(v.rot, loads.weight), up);
    if (lift > weight) return true;
    const double normal = weight - lift;
    const double brakes =
        (wheelbrakeLevelOf(v, 0) + wheelbrakeLevelOf(v, 1)) * v.maxWheelbrakeForce;
    const double hold =
        std::min(v.frictionLng * normal + brakes, std::max(v.frictionLng, v.frictionLat) * normal);
    return length(push - up * lift) > hold;
}

double contactStepLimit(const Vessel& v) {
    const double k = stiffnessOf(v), damping = dampingOf(v);
    const double m = pointMass(v);
    if (m <= 0.0) return kMaxContactStep;
    double h = kMaxContactStep;
    if (k > 0.0) h = std::min(h, 0.3 / std::sqrt(3.0 * k / m));
    if (damping > 0.0) h = std::min(h, 0.5 * m / (3.0 * damping));
    return std::max(h, 1e-5);
}

} // namespace host
