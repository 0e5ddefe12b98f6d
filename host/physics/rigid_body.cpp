#include "host/physics/rigid_body.h"

#include <cmath>

#include "host/physics/frames.h"

namespace host {

VECTOR3 gravityAcceleration(const VECTOR3& pos, double mu) {
    const double r = length(pos);
    if (r <= 0.0) return _V(0, 0, 0);
    return pos * (-mu / (r * r * r));
}

namespace {

// A turn by -angle about the unit axis k, in Rodrigues' terms:
// c I + s [k]x + c1 k k^T with s = -sin(angle), c = cos(angle), c1 = 1 - c.
struct Turn {
    VECTOR3 k{};
    double s = 0.0, c = 1.0, c1 = 0.0;
    bool none = true;
};

Turn turnOf(const VECTOR3& angVel, double dt) {
    Turn t;
    const double w = length(angVel);
    const double angle = w * dt;
    if (!(angle > 0.0)) return t;
    t.none = false;
    t.k = angVel * (1.0 / w);
    if (angle < 0.02) {
        // The series are exact to rounding here and cheaper than sin and
        // cos; 1 - cos from its own series keeps its small value accurate.
        const double a2 = angle * angle;
        t.s = -angle * (1.0 - a2 * (1.0 / 6) * (1.0 - a2 * (1.0 / 20) * (1.0 - a2 * (1.0 / 42))));
        t.c1 =
            0.5 * a2 * (1.0 - a2 * (1.0 / 12) * (1.0 - a2 * (1.0 / 30) * (1.0 - a2 * (1.0 / 56))));
        t.c = 1.0 - t.c1;
    } else {
        t.s = -std::sin(angle);
        t.c = std::cos(angle);
        t.c1 = 1.0 - t.c;
    }
    return t;
}

// Body coordinates after the turn of a fixed vector whose body coordinates
// before it were y: the transpose of the turn applied to y.
VECTOR3 afterTurn(const Turn& t, const VECTOR3& y) {
    if (t.none) return y;
    return y * t.c - crossp(t.k, y) * t.s + t.k * (t.c1 * dotp(t.k, y));
}

} // namespace

MATRIX3 rotateBody(const MATRIX3& rot, const VECTOR3& angVel, double dt) {
    const Turn t = turnOf(angVel, dt);
    if (t.none) return rot;
    const VECTOR3& k = t.k;
    const double s = t.s, c = t.c, c1 = t.c1;
    const MATRIX3 b = _M(c + c1 * k.x * k.x, c1 * k.x * k.y - s * k.z, c1 * k.x * k.z + s * k.y,
                         c1 * k.y * k.x + s * k.z, c + c1 * k.y * k.y, c1 * k.y * k.z - s * k.x,
                         c1 * k.z * k.x - s * k.y, c1 * k.z * k.y + s * k.x, c + c1 * k.z * k.z);
    return orthonormalised(mul(rot, b));
}

void integrateBody(BodyState& s, const BodyLoads& loads, double mu, double dt) {
    const double mass = loads.mass > 0.0 ? loads.mass : 1.0;
    const VECTOR3 aOther = mul(s.rot, loads.force) / mass;

    // Translation: kick-drift-kick with gravity re-evaluated at the new place.
    const VECTOR3 vHalf = s.vel + (gravityAcceleration(s.pos, mu) + aOther) * (0.5 * dt);
    s.pos = s.pos + vHalf * dt;
    s.vel = vHalf + (gravityAcceleration(s.pos, mu) + aOther) * (0.5 * dt);

    integrateRotation(s, loads, dt);
}

void integrateRotation(BodyState& s, const BodyLoads& loads, double dt) {
    // The angular momentum in the global frame L = R (I w) changes only by
    // the torque (with the sign conventions of rotateBody it is conserved
    // without one), so it is advanced first and the body turned by the rate
    // it gives at mid-step; then the implicit damping.
    const VECTOR3& I = loads.inertia;
    if (I.x > 0.0 && I.y > 0.0 && I.z > 0.0) {
        const VECTOR3 w = s.angVel;
        const VECTOR3 l = mul(s.rot, _V(I.x * w.x, I.y * w.y, I.z * w.z) + loads.torque * dt);
        const VECTOR3 perI = _V(1.0 / I.x, 1.0 / I.y, 1.0 / I.z);
        auto rateOf = [&](const VECTOR3& lb) {
            return _V(lb.x * perI.x, lb.y * perI.y, lb.z * perI.z);
        };
        // The mid-step rate is the one the mid-step attitude gives (a few
        // fixed-point rounds): the step is then symmetric in time, which keeps
        // the energy of a free tumble from drifting. The rounds turn only the
        // momentum's body coordinates, not the whole attitude.
        // Each round shrinks the change by about the mid-step turn angle; a
        // change of 1e-13 of the rate is the last that would still matter.
        const VECTOR3 lStart = tmul(s.rot, l);
        VECTOR3 wMid = rateOf(lStart);
        for (int i = 0; i < 4; ++i) {
            const VECTOR3 next = rateOf(afterTurn(turnOf(wMid, 0.5 * dt), lStart));
            const VECTOR3 change = next - wMid;
            wMid = next;
            if (dotp(change, change) <= 1e-26 * dotp(next, next)) break;
        }
        s.rot = rotateBody(s.rot, wMid, dt);
        s.angVel = rateOf(tmul(s.rot, l));
    } else {
        s.rot = rotateBody(s.rot, s.angVel, dt);
    }
    s.angVel.x /= 1.0 + loads.rotDamping.x * dt;
    s.angVel.y /= 1.0 + loads.rotDamping.y * dt;
    s.angVel.z /= 1.0 + loads.rotDamping.z * dt;
}

} // namespace host
