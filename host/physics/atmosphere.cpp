#include "host/physics/atmosphere.h"
#include "host/physics/upper_air.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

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

// Pressure and temperature from the base of layer i up to geopotential h
// within it, starting from the layer's base values p and t.
void withinLayer(int i, double h, double& p, double& t) {
    const double dh = h - kLayers[i].base;
    const double lapse = kLayers[i].lapse;
    if (lapse == 0.0) {
        p *= std::exp(-kExponentBase * dh / t);
    } else {
        const double t1 = t + lapse * dh;
        p *= std::pow(t / t1, kExponentBase / lapse);
        t = t1;
    }
}

struct LayerBase {
    double p, t;
};

// Pressure and temperature at each layer's base, from sea level up.
const LayerBase* layerBases() {
    static const auto bases = [] {
        struct Table {
            LayerBase at[kLayerCount];
        } table;
        double p = 101325.0, t = 288.15;
        for (int i = 0; i < kLayerCount; ++i) {
            table.at[i] = {p, t};
            if (i + 1 < kLayerCount) withinLayer(i, kLayers[i + 1].base, p, t);
        }
        return table;
    }();
    return bases.at;
}

// Pressure and temperature at geopotential h within the layered part.
void layered(double h, double& p, double& t) {
    int i = 0;
    while (i + 1 < kLayerCount && h >= kLayers[i + 1].base)
        ++i;
    const LayerBase& base = layerBases()[i];
    p = base.p;
    t = base.t;
    if (h != kLayers[i].base || i == 0) withinLayer(i, h, p, t);
}

// Logarithms of pressure and density above 86 km, every kUpperSpacing: the
// standard's diffusion equations integrated when the host is built
// (tablegen/), since at run time they would cost more than a long flight.
const UpperTable kUpperTable = {
#include "upper_air_table.inc"
};

// Log-linear interpolation between the kept points.
void upper(double z, AtmosphereState& s) {
    const double zKm = z / 1000.0;
    const UpperTable& table = kUpperTable;
    const double x = (zKm - kUpperBase) / kUpperSpacing;
    const int i = std::clamp((int)x, 0, kUpperPoints - 2);
    const double f = x - i;
    s.pressure =
        std::exp(table.logPressure[i] + f * (table.logPressure[i + 1] - table.logPressure[i]));
    s.density = std::exp(table.logDensity[i] + f * (table.logDensity[i + 1] - table.logDensity[i]));
    s.temperature = upperTemperature(zKm);
}

} // namespace

AtmosphereState standardAtmosphere(double altitude) {
    AtmosphereState s;
    if (altitude > kAtmosphereTop) return s;
    if (altitude <= kTopGeometric) {
        layered(geopotential(altitude), s.pressure, s.temperature);
        s.density = s.pressure / (kGasConstantAir * s.temperature);
        return s;
    }
    upper(altitude, s);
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
