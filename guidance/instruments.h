// What the test pilot's guidance reads off the instruments and the inputs it
// answers with. Angles in degrees, distances in metres, speeds in m/s.
#pragma once

namespace guidance {

struct Readings {
    double alt = 0.0;         // above the mean radius
    double periapsis = 0.0;   // the orbit's, above the mean radius
    double radius = 0.0;      // from the planet's centre
    double vspeed = 0.0;      // + up
    double groundspeed = 0.0; // horizontal, over the turning ground
    double track = 0.0;       // the ground velocity's, from true north
    double airspeed = 0.0, mach = 0.0;
    double aoa = 0.0;            // the angle of attack, degrees
    double dynp = 0.0;           // Pa
    double orbitalSpeed = 0.0;   // horizontal speed in the non-rotating frame
    double gravity = 0.0;        // the planet's pull here, m/s^2
    double drag = 0.0;           // aerodynamic deceleration along the airspeed, m/s^2
    double lift = 0.0;           // aerodynamic acceleration across the airspeed, m/s^2
    double lat = 0.0, lon = 0.0; // of the vessel
    // The runway: its threshold, its landing heading, and the vessel's place
    // relative to it (past the threshold, negative before it; off the
    // centreline, + right).
    double thresholdLat = 0.0, thresholdLon = 0.0;
    double runwayHeading = 0.0;
    double along = 0.0, off = 0.0;
    double planetRadius = 6371010.0;
    double dt = 0.0; // the coming frame's length, s
    bool landed = false;
};

// The pilot's inputs for the coming frame.
struct Inputs {
    bool holdAoa = false;
    double aoa = 0.0;
    bool holdBank = false;
    double bank = 0.0; // + left wing down
    bool gearDown = false;
    bool wheelBrakes = false;
    bool speedBrakes = false; // out
    // The reaction control's switch: +1 on, -1 off, 0 as it is.
    int reactionControl = 0;
};

} // namespace guidance
