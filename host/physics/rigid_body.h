// One integration step of a rigid body about the planet: gravity with a
// kick-drift-kick scheme, the other loads held over the step, rotation by
// Euler's equations and an exact rotation update that keeps R orthonormal.
#pragma once

#include "OrbiterAPI.h"

namespace host {

struct BodyState {
    VECTOR3 pos{};
    VECTOR3 vel{};
    MATRIX3 rot{};    // vessel frame -> global
    VECTOR3 angVel{}; // vessel frame, rad/s
};

struct BodyLoads {
    VECTOR3 force{};  // vessel frame, N, gravity excluded
    VECTOR3 torque{}; // vessel frame, N m
    double mass = 1.0;
    VECTOR3 inertia{};    // principal moments, kg m^2
    VECTOR3 rotDamping{}; // per-axis damping rate, 1/s, applied implicitly
};

VECTOR3 gravityAcceleration(const VECTOR3& pos, double mu);

// Turns the body by angVel (vessel frame) over dt: body vectors move as
// dv/dt = v x w, so nose-up pitch has w_x > 0.
MATRIX3 rotateBody(const MATRIX3& rot, const VECTOR3& angVel, double dt);

void integrateBody(BodyState& s, const BodyLoads& loads, double mu, double dt);

// The rotational part of integrateBody alone: attitude and angular velocity
// under the torque and damping, the translation left as it is.
void integrateRotation(BodyState& s, const BodyLoads& loads, double dt);

} // namespace host
