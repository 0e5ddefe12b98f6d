#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "host/physics/upper_air.h"

namespace host {
namespace {

// Above 86 km the standard gives number densities of N2, O, O2, Ar and He from
// its diffusion equations (molecular and eddy diffusion, thermal diffusion and
// the empirical flow terms), and of H from a constant upward flux above
// 150 km. Pressure and density follow from the number densities. The
// equations are integrated once at a fine step and the logarithms of pressure
// and density kept every kUpperSpacing; between those points they are
// interpolated linearly, which is exact to about 1e-4 at that spacing.
constexpr double kBoltzmann = 1.380622e-23; // J/K
constexpr double kAvogadro = 6.022169e26;   // 1/kmol
constexpr double kGasConstant = 8314.32;    // J/(kmol K)
constexpr double kMeanMolarMass = 28.9644;  // kg/kmol, mixed air
constexpr int kStepsPerSpacing = 5;         // integration steps per kept point

enum Species { N2, O, O2, Ar, He, kDiffusing };
struct SpeciesData {
    double molarMass; // kg/kmol
    double density86; // number density at 86 km, 1/m^3
    double a, b;      // molecular diffusion coefficient a/n (T/273.15)^b
    double alpha;     // thermal diffusion factor
    double Q, U, W;   // flow term Q (z-U)^2 exp(-W (z-U)^3), km
    double q, u, w;   // second flow term below u
};
constexpr SpeciesData kSpecies[kDiffusing] = {
    {28.0134, 1.129794e20, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {15.9994, 8.6e16, 6.986e20, 0.750, 0.0, -5.809644e-4, 56.90311, 2.706240e-5, -3.416248e-3, 97.0,
     5.008765e-4},
    {31.9988, 3.030898e19, 4.863e20, 0.750, 0.0, 1.366212e-4, 86.0, 8.333333e-5, 0, 0, 0},
    {39.948, 1.351400e18, 4.487e20, 0.870, 0.0, 9.434079e-5, 86.0, 8.333333e-5, 0, 0, 0},
    {4.0026, 7.5817e14, 1.700e21, 0.691, -0.40, -2.457369e-4, 86.0, 6.666667e-4, 0, 0, 0},
};
constexpr double kHydrogenMass = 1.00797;
constexpr double kHydrogen500 = 8.0e10;  // 1/m^3 at 500 km
constexpr double kHydrogenFlux = 7.2e11; // upward, 1/(m^2 s)
constexpr double kHydrogenA = 3.305e21, kHydrogenB = 0.5, kHydrogenAlpha = -0.25;

double gravity(double zKm) {
    const double r = kRadiusKm / (kRadiusKm + zKm);
    return kG0 * r * r;
}

double eddyDiffusion(double zKm) {
    if (zKm < 95.0) return 120.0;
    if (zKm >= 115.0) return 0.0;
    const double d = zKm - 95.0;
    return 120.0 * std::exp(1.0 - 400.0 / (400.0 - d * d));
}

// d ln(n_i)/dz (1/km) of each diffusing species at z for densities ln n.
void diffusionRates(double zKm, const double* logN, double* rate) {
    double slope;
    const double t = upperTemperature(zKm, &slope);
    const double g = gravity(zKm);
    const double scale = 1000.0 * g / (kGasConstant * t); // per km per (kg/kmol)
    // Below 100 km N2 moves with the mixed air, above it on its own.
    rate[N2] = -(zKm < 100.0 ? kMeanMolarMass : kSpecies[N2].molarMass) * scale - slope / t;
    // The standard's molecular diffusion takes O and O2 through N2 alone, Ar
    // and He through N2, O and O2; eddy mixing carries the mixed air's molar
    // mass below 100 km and N2's above.
    const double nN2 = std::exp(logN[N2]);
    const double nMajor = nN2 + std::exp(logN[O]) + std::exp(logN[O2]);
    const double mixedMass = zKm < 100.0 ? kMeanMolarMass : kSpecies[N2].molarMass;
    const double k = eddyDiffusion(zKm);
    for (int i = O; i < kDiffusing; ++i) {
        const SpeciesData& s = kSpecies[i];
        const double d = s.a / (i <= O2 ? nN2 : nMajor) * std::pow(t / 273.15, s.b);
        const double f =
            scale * d / (d + k) *
            (s.molarMass + mixedMass * k / d + s.alpha * kGasConstant * slope / (1000.0 * g));
        double v = s.Q * (zKm - s.U) * (zKm - s.U) * std::exp(-s.W * std::pow(zKm - s.U, 3));
        if (s.q != 0.0 && zKm < s.u)
            v += s.q * (s.u - zKm) * (s.u - zKm) * std::exp(-s.w * std::pow(s.u - zKm, 3));
        rate[i] = -(f + v) - slope / t;
    }
}

} // namespace

std::unique_ptr<UpperTable> integrateUpperTable() {
    auto out = std::make_unique<UpperTable>();
    constexpr int steps = (kUpperPoints - 1) * kStepsPerSpacing;
    constexpr double h = kUpperSpacing / kStepsPerSpacing;
    std::vector<std::array<double, kDiffusing>> logN(steps + 1);
    for (int i = 0; i < kDiffusing; ++i)
        logN[0][i] = std::log(kSpecies[i].density86);
    // Classical Runge-Kutta; the steps fall on 100 km, where N2 changes law.
    for (int j = 0; j < steps; ++j) {
        const double z = kUpperBase + j * h;
        double k1[kDiffusing], k2[kDiffusing], k3[kDiffusing], k4[kDiffusing], y[kDiffusing];
        const double* y0 = logN[j].data();
        diffusionRates(z, y0, k1);
        for (int i = 0; i < kDiffusing; ++i)
            y[i] = y0[i] + 0.5 * h * k1[i];
        diffusionRates(z + 0.5 * h, y, k2);
        for (int i = 0; i < kDiffusing; ++i)
            y[i] = y0[i] + 0.5 * h * k2[i];
        diffusionRates(z + 0.5 * h, y, k3);
        for (int i = 0; i < kDiffusing; ++i)
            y[i] = y0[i] + h * k3[i];
        // The slope just below a change of law belongs to the lower segment.
        diffusionRates(z + h * (1.0 - 1e-12), y, k4);
        for (int i = 0; i < kDiffusing; ++i)
            logN[j + 1][i] = y0[i] + h / 6.0 * (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]);
    }
    // Hydrogen above 150 km:
    // n_H(z) = [n_H(500) + flux * int_z^500 (T/T500)^(1+alpha) e^tau / D_H dz]
    //          * (T500/T)^(1+alpha) e^-tau,  tau = int_500^z g M_H / (R T) dz.
    std::vector<double> hydrogen(steps + 1, 0.0), tau(steps + 1, 0.0), inner(steps + 1, 0.0);
    const int from = (int)std::lround((150.0 - kUpperBase) / h);
    const int at500 = (int)std::lround((500.0 - kUpperBase) / h);
    auto tauRate = [](double z) {
        return 1000.0 * gravity(z) * kHydrogenMass / (kGasConstant * upperTemperature(z));
    };
    auto innerRate = [&](int j) {
        const double z = kUpperBase + j * h;
        const double t = upperTemperature(z);
        double n = 0.0;
        for (int i = 0; i < kDiffusing; ++i)
            n += std::exp(logN[j][i]);
        const double d = kHydrogenA / n * std::pow(t / 273.15, kHydrogenB);
        return 1000.0 * std::pow(t / upperTemperature(500.0), 1.0 + kHydrogenAlpha) *
               std::exp(tau[j]) / d;
    };
    // tau and the flux integral by Simpson's rule over each step's halves.
    for (int j = at500; j < steps; ++j) {
        const double z = kUpperBase + j * h;
        tau[j + 1] = tau[j] + h / 6.0 * (tauRate(z) + 4.0 * tauRate(z + 0.5 * h) + tauRate(z + h));
    }
    for (int j = at500; j > from; --j) {
        const double z = kUpperBase + j * h;
        tau[j - 1] = tau[j] - h / 6.0 * (tauRate(z) + 4.0 * tauRate(z - 0.5 * h) + tauRate(z - h));
    }
    for (int j = at500; j < steps; ++j)
        inner[j + 1] = inner[j] - 0.5 * h * (innerRate(j) + innerRate(j + 1));
    for (int j = at500; j > from; --j)
        inner[j - 1] = inner[j] + 0.5 * h * (innerRate(j) + innerRate(j - 1));
    const double t500 = upperTemperature(500.0);
    for (int j = from; j <= steps; ++j) {
        const double t = upperTemperature(kUpperBase + j * h);
        hydrogen[j] = (kHydrogen500 + kHydrogenFlux * inner[j]) *
                      std::pow(t500 / t, 1.0 + kHydrogenAlpha) * std::exp(-tau[j]);
    }
    for (int p = 0; p < kUpperPoints; ++p) {
        const int j = p * kStepsPerSpacing;
        const double t = upperTemperature(kUpperBase + j * h);
        double n = hydrogen[j], mass = hydrogen[j] * kHydrogenMass;
        for (int i = 0; i < kDiffusing; ++i) {
            const double ni = std::exp(logN[j][i]);
            n += ni;
            mass += ni * kSpecies[i].molarMass;
        }
        out->logPressure[p] = std::log(n * kBoltzmann * t);
        out->logDensity[p] = std::log(mass / kAvogadro);
    }
    return out;
}

} // namespace host
