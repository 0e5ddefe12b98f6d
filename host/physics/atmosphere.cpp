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

// The standard's tabulated pressure and density above 86 km (geometric km).
// Above 86 km the air no longer has one molar mass, so density is tabulated
// on its own rather than derived from pressure and temperature.
struct UpperPoint {
    double altitude; // km
    double pressure; // Pa
    double density;  // kg/m^3
};
constexpr UpperPoint kUpper[] = {
    {86.0, 3.7338e-1, 6.958e-6},    {90.0, 1.8359e-1, 3.416e-6},   {95.0, 7.5966e-2, 1.393e-6},
    {100.0, 3.2011e-2, 5.604e-7},   {110.0, 7.1042e-3, 9.708e-8},  {120.0, 2.5382e-3, 2.222e-8},
    {130.0, 1.2505e-3, 8.152e-9},   {140.0, 7.2028e-4, 3.831e-9},  {150.0, 4.5422e-4, 2.076e-9},
    {160.0, 3.0395e-4, 1.233e-9},   {180.0, 1.5271e-4, 5.194e-10}, {200.0, 8.4736e-5, 2.541e-10},
    {250.0, 2.4767e-5, 6.073e-11},  {300.0, 8.7704e-6, 1.916e-11}, {350.0, 3.4498e-6, 7.014e-12},
    {400.0, 1.4518e-6, 2.803e-12},  {500.0, 3.0236e-7, 5.215e-13}, {600.0, 8.2130e-8, 1.137e-13},
    {700.0, 3.1908e-8, 3.070e-14},  {800.0, 1.7036e-8, 1.136e-14}, {900.0, 1.0873e-8, 5.759e-15},
    {1000.0, 7.5138e-9, 3.561e-15},
};
constexpr int kUpperCount = sizeof(kUpper) / sizeof(kUpper[0]);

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

// Kinetic temperature above 86 km: isothermal to 91 km, an elliptical rise to
// 110 km, a linear one to 120 km, then an exponential approach to 1000 K.
double upperTemperature(double zKm) {
    if (zKm < 91.0) return 186.8673;
    if (zKm < 110.0) {
        const double x = (zKm - 91.0) / -19.9429;
        return 263.1905 - 76.3232 * std::sqrt(1.0 - x * x);
    }
    if (zKm < 120.0) return 240.0 + 12.0 * (zKm - 110.0);
    const double r = kEarthRadiusStd / 1000.0;
    const double xi = (zKm - 120.0) * (r + 120.0) / (r + zKm);
    return 1000.0 - 640.0 * std::exp(-0.01875 * xi);
}

// The upper table's intervals: values at the lower end and the logarithms of
// the ratios across, worked out once. The 86 km end takes the layered part's
// own values so that both parts meet without a step.
struct UpperInterval {
    double pressure, density;       // at the lower end
    double logPressure, logDensity; // ln(upper / lower)
};

const UpperInterval* upperIntervals() {
    static const auto table = [] {
        struct Table {
            UpperInterval at[kUpperCount - 1];
        } t;
        double p = 0.0, temp = 0.0; // set by layered
        layered(geopotential(kTopGeometric), p, temp);
        for (int i = 0; i + 1 < kUpperCount; ++i) {
            const double pa = i == 0 ? p : kUpper[i].pressure;
            const double ra = i == 0 ? p / (kGasConstantAir * temp) : kUpper[i].density;
            t.at[i] = {pa, ra, std::log(kUpper[i + 1].pressure / pa),
                       std::log(kUpper[i + 1].density / ra)};
        }
        return t;
    }();
    return table.at;
}

// Log-linear interpolation in the upper table.
void upper(double z, AtmosphereState& s) {
    const double zKm = z / 1000.0;
    int i = 0;
    while (i + 2 < kUpperCount && zKm > kUpper[i + 1].altitude)
        ++i;
    const UpperInterval& in = upperIntervals()[i];
    const double f = (zKm - kUpper[i].altitude) / (kUpper[i + 1].altitude - kUpper[i].altitude);
    s.pressure = in.pressure * std::exp(f * in.logPressure);
    s.density = in.density * std::exp(f * in.logDensity);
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
