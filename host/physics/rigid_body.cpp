#include "host/physics/rigid_body.h"

#include <cmath>

#include "host/physics/frames.h"

namespace host {

VECTOR3 gravityAcceleration(const VECTOR3& pos, double mu) {
    const double r = length(pos);
    if (r <= 0.0) return _V(0, 0, 0);
    return pos * (-mu / (r * r * r));
}

MATRIX3 rotateBody(const MATRIX3& rot, const VECTOR3& angVel, double dt) {
    const double w = length(angVel);
    const double angle = w * dt;
    if (angle <= 0.0) return rot;
    // Rodrigues for a rotation by -angle about the unit axis k:
    // cos(angle) I - sin(angle) [k]x + (1 - cos(angle)) k k^T.
    const VECTOR3 k = angVel / w;
    const double s = -std::sin(angle), c = std::cos(angle), c1 = 1.0 - c;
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

    // Rotation: the angular momentum in the global frame L = R (I w) changes
    // only by the torque (with the sign conventions of rotateBody it is
    // conserved without one), so it is advanced first and the body turned by
    // the rate it gives at mid-step; then the implicit damping.
    const VECTOR3& I = loads.inertia;
    if (I.x > 0.0 && I.y > 0.0 && I.z > 0.0) {
        const VECTOR3 w = s.angVel;
        const VECTOR3 l = mul(s.rot, _V(I.x * w.x, I.y * w.y, I.z * w.z) + loads.torque * dt);
        auto rateAt = [&](const MATRIX3& rot) {
            const VECTOR3 lb = tmul(rot, l);
            return _V(lb.x / I.x, lb.y / I.y, lb.z / I.z);
        };
        // The mid-step rate is the one the mid-step attitude gives (a few
        // fixed-point rounds): the step is then symmetric in time, which keeps
        // the energy of a free tumble from drifting.
        // A round that gives back the same rate is a fixed point: the later
        // rounds would repeat it exactly.
        VECTOR3 wMid = rateAt(s.rot);
        for (int i = 0; i < 4; ++i) {
            const VECTOR3 next = rateAt(rotateBody(s.rot, wMid, 0.5 * dt));
            const bool settled = next.x == wMid.x && next.y == wMid.y && next.z == wMid.z;
            wMid = next;
            if (settled) break;
        }
        s.rot = rotateBody(s.rot, wMid, dt);
        s.angVel = rateAt(s.rot);
    } else {
        s.rot = rotateBody(s.rot, s.angVel, dt);
    }
    s.angVel.x /= 1.0 + loads.rotDamping.x * dt;
    s.angVel.y /= 1.0 + loads.rotDamping.y * dt;
    s.angVel.z /= 1.0 + loads.rotDamping.z * dt;
}

} // namespace host
