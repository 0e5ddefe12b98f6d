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
    // Rodrigues for a rotation by -angle about the unit axis k.
    const VECTOR3 k = angVel / w;
    const double s = -std::sin(angle), c1 = 1.0 - std::cos(angle);
    const MATRIX3 K = _M(0, -k.z, k.y, k.z, 0, -k.x, -k.y, k.x, 0);
    const MATRIX3 K2 = mul(K, K);
    MATRIX3 b = identityMatrix();
    for (int i = 0; i < 9; ++i)
        b.data[i] += s * K.data[i] + c1 * K2.data[i];
    return orthonormalised(mul(rot, b));
}

void integrateBody(BodyState& s, const BodyLoads& loads, double mu, double dt) {
    const double mass = loads.mass > 0.0 ? loads.mass : 1.0;
    const VECTOR3 aOther = mul(s.rot, loads.force) / mass;

    // Translation: kick-drift-kick with gravity re-evaluated at the new place.
    const VECTOR3 vHalf = s.vel + (gravityAcceleration(s.pos, mu) + aOther) * (0.5 * dt);
    s.pos = s.pos + vHalf * dt;
    s.vel = vHalf + (gravityAcceleration(s.pos, mu) + aOther) * (0.5 * dt);

    // Rotation: I w' = M + w x (I w), then implicit damping, then the turn.
    const VECTOR3& I = loads.inertia;
    const VECTOR3 w = s.angVel;
    const VECTOR3 iw = _V(I.x * w.x, I.y * w.y, I.z * w.z);
    const VECTOR3 m = loads.torque + crossp(w, iw);
    VECTOR3 wn = w;
    if (I.x > 0.0) wn.x += m.x / I.x * dt;
    if (I.y > 0.0) wn.y += m.y / I.y * dt;
    if (I.z > 0.0) wn.z += m.z / I.z * dt;
    wn.x /= 1.0 + loads.rotDamping.x * dt;
    wn.y /= 1.0 + loads.rotDamping.y * dt;
    wn.z /= 1.0 + loads.rotDamping.z * dt;
    s.angVel = wn;
    s.rot = rotateBody(s.rot, wn, dt);
}

} // namespace host
