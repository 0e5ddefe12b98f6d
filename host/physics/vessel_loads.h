// The loads on one vessel in its present state: thrust, aerodynamics, added
// forces and weight, all in the vessel frame.
#pragma once

#include "host/physics/planet.h"
#include "host/physics/thrust.h"
#include "host/physics/aero_forces.h"
#include "host/physics/air_data.h"
#include "host/world/vessel.h"

namespace host {

struct VesselLoads {
    AirData air;
    ForceSum aero;
    VECTOR3 thrust{}, thrustTorque{};
    VECTOR3 added{}, addedTorque{};
    VECTOR3 weight{};
    double mass = 0.0;
    VECTOR3 nonGravity() const { return aero.force + thrust + added; }
    VECTOR3 torque() const { return aero.torque + thrustTorque + addedTorque; }
};

// The planet the vessel's world holds (the current world's, else a default).
const Planet& planetFor(const Vessel& v);

// The vessel's air data, attitude angles and horizon frame in its present
// state, computed once per state and shared by every query.
const AirData& vesselAirData(const Vessel& v);
const AttitudeAngles& vesselAttitude(const Vessel& v);
const MATRIX3& vesselHorizon(const Vessel& v);
// Airspeed in the horizon frame (x east, y up, z north).
VECTOR3 vesselHorizonAirspeed(const Vessel& v);
// Global velocity relative to the ground beneath (the planet's surface turning).
VECTOR3 vesselGroundVelocity(const Vessel& v);

// Force of one thruster at its present level and the ambient pressure (0
// without a tank or with an empty one).
double thrusterForce(const Thruster& t, double pressure);
// The thruster's parameters with the vessel's factors on it (VesselFactors).
ThrusterParams thrusterParams(const Thruster& t);

VesselLoads computeLoads(const Vessel& v);

// What the force queries report: the resting vessel's ground support cancels
// every other force.
ForceSummary forceSummary(const Vessel& v, const VesselLoads& loads);

} // namespace host
