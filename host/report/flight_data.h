// What a pilot reads off a vessel's instruments, in SI units and degrees: the
// one source of hostsim's conditions, flight records and plots.
#pragma once

#include <cmath>

namespace host {

struct Vessel;

struct FlightData {
    double alt = 0.0;         // above the mean radius, m
    double vspeed = 0.0;      // radial speed, m/s, + up
    double airspeed = 0.0;    // m/s
    double groundspeed = 0.0; // horizontal speed over the ground, m/s
    double mach = 0.0;
    double dynp = 0.0;                                        // dynamic pressure, Pa
    double aoa = 0.0, pitch = 0.0, bank = 0.0, heading = 0.0; // degrees
    double slip = 0.0;                                        // sideslip, degrees
    double apo = 0.0, peri = 0.0;                             // apoapsis and periapsis altitude, m
    double mass = 0.0, fuel = 0.0;                            // total mass, all propellant, kg
    double main = 0.0, hover = 0.0; // thruster group levels (main < 0: retro)
    double g = 0.0;                 // non-gravitational acceleration / 9.81
    double lon = 0.0, lat = 0.0;    // of the vessel's position, degrees
    double range = NAN;             // km along the surface to the targeted runway's threshold
    // Vessel-frame angular velocity, degrees/s: + nose up, + nose left, + right wing down.
    double pitchrate = 0.0, yawrate = 0.0, bankrate = 0.0;
    bool landed = false;
};

// Groups of the flight data that are computed together.
enum FlightDataPart : unsigned {
    kFlightAir = 1,      // alt, airspeed, mach, dynp
    kFlightAttitude = 2, // pitch, bank, heading
    kFlightOrbit = 4,    // apo, peri
    kFlightMass = 8,     // mass, fuel
    kFlightHorizon = 16, // vspeed, groundspeed
    kFlightAoa = 32,     // aoa, slip
    kFlightEngines = 64, // main, hover, g, landed
    kFlightPlace = 128,  // lon, lat, range
    kFlightRates = 256,  // pitchrate, yawrate, bankrate
    kFlightAll = 511,
};

FlightData flightData(const Vessel& v);
// Fills only the given parts of d (a FlightDataPart mask), leaving the rest.
void fillFlightData(const Vessel& v, unsigned parts, FlightData* d);

} // namespace host
