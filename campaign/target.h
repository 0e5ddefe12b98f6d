// What a dispersion changes: a name such as "Q1.start.along", "air.density"
// or "script.23", read into the quantity and what it is of.
#pragma once

#include <string>

#include "OrbiterAPI.h"

namespace campaign {

enum class Quantity {
    StartAlong,    // s along the orbit (two-body)
    StartAltitude, // m added
    StartSpeed,    // m/s added to the speed over the ground
    StartFpa,      // degrees added to the flight-path angle
    StartHeading,  // degrees added to the heading of the track
    StartPitch,    // degrees turned about the vessel's x, y, z axes
    StartYaw,
    StartBank,
    EmptyMass,  // factor
    Propellant, // factor on the propellant loaded (every tank, or one)
    Thrust,     // factor on a thruster group
    Isp,        // factor on a thruster group
    Lift,       // factor
    Drag,       // factor
    AirDensity, // factor
    WindSpeed,  // m/s
    WindFrom,   // degrees clockwise from north
    ScriptTime, // s added to a script line's time, or to its last after's delay
};

struct Target {
    Quantity quantity = Quantity::AirDensity;
    std::string vessel; // of the vessel quantities
    int tank = -1;      // Propellant: -1 every tank
    THGROUP_TYPE group = THGROUP_MAIN;
    int scriptLine = 0;
    bool isFactor() const;
    bool ofVessel() const;
    bool ofStart() const;
};

// False with *reason when the name is none of the known ones.
bool readTarget(const std::string& what, Target* t, std::string* reason);

// The names that can be dispersed, for messages and the README.
std::string targetNames();

} // namespace campaign
