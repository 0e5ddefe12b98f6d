#include "host/physics/atmosphere.h"

#include <cmath>

namespace host {
namespace {

constexpr double kEarthRadiusStd = 6356766.0; // m, the standard's own radius
constexpr double kG0 = 9.80665;
constexpr double kExponentBase = kG0 / kGasConstantAir; // g0 / R, K/m

struct Layer {
    double base;  // geopotential altitude, m
    double lapse; // K/m
};

// Layers of the standard up to 84.852 km geopotential (86 km geometric).
constexpr Layer kLayers[] = {
    {0.0, -0.0065}, {11000.0, 0.0},     {20000.0, 0.001},  {32000.0, 0.0028},
    {47000.0, 0.0}, {51000.0, -0.0028}, {71000.0, -0.002},
};
constexpr int kLayerCount = sizeof(kLayers) / sizeof(kLayers[0]);
constexpr double kTopGeometric = 86000.0;

double geopotential(double z) {
    return kEarthRadiusStd * z / (kEarthRadiusStd + z);
}

// Pressure and temperature at geopotential h within the layered part.
void layered(double h, double& p, double& t) {
    p = 101325.0;
    t = 288.15;
    for (int i = 0; i < kLayerCount; ++i) {
        const bool last = i + 1 == kLayerCount;
        const double end = last || h < kLayers[i + 1].base ? h : kLayers[i + 1].base;
        const double dh = end - kLayers[i].base;
        const double lapse = kLayers[i].lapse;
        if (lapse == 0.0) {
            p *= std::exp(-kExponentBase * dh / t);
        } else {
            const double t1 = t + lapse * dh;
            p *= std::pow(t / t1, kExponentBase / lapse);
            t = t1;
        }
        if (end == h) return;
    }
}

} // namespace

AtmosphereState standardAtmosphere(double altitude) {
    AtmosphereState s;
    if (altitude > kAtmosphereTop) return s;
    if (altitude <= kTopGeometric) {
        layered(geopotential(altitude), s.pressure, s.temperature);
    } else {
        // Isothermal continuation with the scale height at 86 km.
        double p86, t86;
        layered(geopotential(kTopGeometric), p86, t86);
        const double r = kEarthRadiusStd / (kEarthRadiusStd + kTopGeometric);
        const double scaleHeight = kGasConstantAir * t86 / (kG0 * r * r);
        s.temperature = t86;
        s.pressure = p86 * std::exp(-(altitude - kTopGeometric) / scaleHeight);
    }
    s.density = s.pressure / (kGasConstantAir * s.temperature);
    return s;
}

double speedOfSound(double temperature) {
    return temperature > 0.0 ? std::sqrt(1.4 * kGasConstantAir * temperature) : 0.0;
}

double airViscosity(double temperature) {
    if (temperature <= 0.0) return 0.0;
    return 1.458e-6 * temperature * std::sqrt(temperature) / (temperature + 110.4);
}

} // namespace host
