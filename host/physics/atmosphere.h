// Standard atmosphere: US Standard Atmosphere 1976 up to 1000 km (its layers
// to 86 km, its diffusion equations for the gases above), nothing above 1000 km.
#pragma once

namespace host {

struct AtmosphereState {
    double pressure = 0.0;    // Pa
    double density = 0.0;     // kg/m^3
    double temperature = 0.0; // K
};

constexpr double kGasConstantAir = 287.053;  // J/(kg K)
constexpr double kAtmosphereTop = 1000000.0; // m

// altitude: geometric altitude above the planet's mean radius, metres.
AtmosphereState standardAtmosphere(double altitude);

// Speed of sound for a temperature (0 for a temperature of 0).
double speedOfSound(double temperature);

// Dynamic viscosity of air (Sutherland's law), Pa s.
double airViscosity(double temperature);

} // namespace host
