// The standard atmosphere above 86 km: its kinetic temperature, and the
// table of pressure and density that its diffusion equations give, which
// tablegen/ integrates when the host is built.
#pragma once

#include <cmath>
#include <memory>

namespace host {

constexpr double kEarthRadiusStd = 6356766.0; // m, the standard's own radius
constexpr double kG0 = 9.80665;
constexpr double kRadiusKm = kEarthRadiusStd / 1000.0;
constexpr double kUpperBase = 86.0;    // km
constexpr double kUpperSpacing = 0.25; // km, between kept points
constexpr int kUpperPoints = 3657;     // 86 .. 1000 km
static_assert((kUpperPoints - 1) * kUpperSpacing == 1000.0 - kUpperBase);

// Kinetic temperature above 86 km (z in km) and its slope (K/km): isothermal
// to 91 km, an elliptical rise to 110 km, a linear one to 120 km, then an
// exponential approach to 1000 K.

inline double upperTemperature(double zKm, double* slope = nullptr) {
    double t, dt;
    if (zKm < 91.0) {
        t = 186.8673;
        dt = 0.0;
    } else if (zKm < 110.0) {
        const double a = -19.9429, x = (zKm - 91.0) / a, root = std::sqrt(1.0 - x * x);
        t = 263.1905 - 76.3232 * root;
        dt = 76.3232 * x / (a * root);
    } else if (zKm < 120.0) {
        t = 240.0 + 12.0 * (zKm - 110.0);
        dt = 12.0;
    } else {
        const double ratio = (kRadiusKm + 120.0) / (kRadiusKm + zKm);
        const double xi = (zKm - 120.0) * ratio;
        t = 1000.0 - 640.0 * std::exp(-0.01875 * xi);
        dt = 0.01875 * (1000.0 - t) * ratio * ratio;
    }
    if (slope) *slope = dt;
    return t;
}

struct UpperTable {
    double logPressure[kUpperPoints];
    double logDensity[kUpperPoints];
};

// Integrates the diffusion equations (tablegen/upper_air_table.cpp).
std::unique_ptr<UpperTable> integrateUpperTable();

} // namespace host
