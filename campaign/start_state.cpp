#include "campaign/start_state.h"

#include <cmath>

#include "host/physics/frames.h"

namespace campaign {

namespace {

MATRIX3 outer(const VECTOR3& a, const VECTOR3& b) {
    return _M(a.x * b.x, a.x * b.y, a.x * b.z, a.y * b.x, a.y * b.y, a.y * b.z, a.z * b.x,
              a.z * b.y, a.z * b.z);
}

MATRIX3 plus(const MATRIX3& a, const MATRIX3& b, double f) {
    MATRIX3 m;
    for (int i = 0; i < 9; ++i)
        m.data[i] = a.data[i] + f * b.data[i];
    return m;
}

// The rotation in the plane of the unit vectors p and q (p perpendicular to q)
// that turns p towards q by angle a, leaving what is perpendicular to both.
MATRIX3 planeRotation(const VECTOR3& p, const VECTOR3& q, double a) {
    MATRIX3 m = host::identityMatrix();
    m = plus(m, outer(p, p), std::cos(a) - 1.0);
    m = plus(m, outer(q, q), std::cos(a) - 1.0);
    m = plus(m, outer(q, p), std::sin(a));
    m = plus(m, outer(p, q), -std::sin(a));
    return m;
}

// Two-body motion for dt seconds (either sign), fourth-order Runge-Kutta in
// steps of at most half a second.
void coast(VECTOR3& pos, VECTOR3& vel, double mu, double dt) {
    const int n = std::max(1, (int)std::ceil(std::fabs(dt) / 0.5));
    const double h = dt / n;
    auto acc = [mu](const VECTOR3& r) {
        const double l = length(r);
        return r * (-mu / (l * l * l));
    };
    for (int i = 0; i < n; ++i) {
        const VECTOR3 k1v = acc(pos), k1r = vel;
        const VECTOR3 k2v = acc(pos + k1r * (h / 2)), k2r = vel + k1v * (h / 2);
        const VECTOR3 k3v = acc(pos + k2r * (h / 2)), k3r = vel + k2v * (h / 2);
        const VECTOR3 k4v = acc(pos + k3r * h), k4r = vel + k3v * h;
        pos += (k1r + k2r * 2.0 + k3r * 2.0 + k4r) * (h / 6);
        vel += (k1v + k2v * 2.0 + k3v * 2.0 + k4v) * (h / 6);
    }
}

// Columns: radial, along-track and orbit normal.
MATRIX3 orbitFrame(const VECTOR3& pos, const VECTOR3& vel) {
    const VECTOR3 r = unit(pos), n = unit(crossp(pos, vel));
    return host::fromColumns(r, crossp(n, r), n);
}

void setRotation(host::Vessel& v, const MATRIX3& rot) {
    v.rot = host::orthonormalised(rot);
    v.arot = host::eulerFromRotation(v.rot);
    v.arotRot = v.rot = host::rotationFromEuler(v.arot);
}

} // namespace

bool moveStart(host::Vessel& v, const host::Planet& planet, Quantity q, double value,
               std::string* reason) {
    if (v.landed) {
        *reason = v.name + " is landed: its start state is not dispersed";
        return false;
    }
    if (q == Quantity::StartAlong) {
        const MATRIX3 before = orbitFrame(v.pos, v.vel);
        coast(v.pos, v.vel, planet.mu, value);
        setRotation(v, mul(mul(orbitFrame(v.pos, v.vel), host::transpose(before)), v.rot));
        return true;
    }
    if (q == Quantity::StartAltitude) {
        v.pos += unit(v.pos) * value;
        return true;
    }
    if (q == Quantity::StartPitch || q == Quantity::StartYaw || q == Quantity::StartBank) {
        // Vessel axes: pitch turns the nose (z) up (y), yaw to the right (x),
        // bank the right wing (x) up (y): the bank of the instruments, left wing down.
        const VECTOR3 x = _V(1, 0, 0), y = _V(0, 1, 0), z = _V(0, 0, 1);
        const MATRIX3 m = q == Quantity::StartPitch ? planeRotation(z, y, value * RAD)
                          : q == Quantity::StartYaw ? planeRotation(z, x, value * RAD)
                                                    : planeRotation(x, y, value * RAD);
        setRotation(v, mul(v.rot, m));
        return true;
    }
    // Speed, flight-path angle and heading over the ground, in the horizon
    // frame (east, up, north); the vessel turns with its velocity.
    const MATRIX3 hor = planet.horizon(v.pos);
    const VECTOR3 ground = planet.groundVelocity(v.pos);
    const VECTOR3 h = tmul(hor, v.vel - ground);
    const double speed = length(h);
    if (speed <= 0.0) {
        *reason = v.name + " stands still over the ground: no speed, path or track to disperse";
        return false;
    }
    MATRIX3 m = host::identityMatrix();
    VECTOR3 moved = h;
    if (q == Quantity::StartSpeed) {
        moved = h * ((speed + value) / speed);
    } else {
        const double psi = std::atan2(h.x, h.z);
        const VECTOR3 up = _V(0, 1, 0);
        m = q == Quantity::StartFpa
                ? planeRotation(_V(std::sin(psi), 0, std::cos(psi)), up, value * RAD)
                : planeRotation(_V(0, 0, 1), _V(1, 0, 0), value * RAD);
        moved = mul(m, h);
    }
    v.vel = ground + mul(hor, moved);
    setRotation(v, mul(mul(mul(hor, m), host::transpose(hor)), v.rot));
    return true;
}

} // namespace campaign
