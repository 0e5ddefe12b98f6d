/*
 * Checks the host's standard atmosphere from the ground to its end at 1000 km, and the air data
 * derived from it. Tabulated values pin single altitudes, and UpperReference integrates the
 * equations above 86 km independently, so that the host can also be compared between the table's
 * points. The reference is first held against the tables itself, so an error in it does not pass
 * for one in the host. Further tests look at the joint at 86 km, the steady fall of pressure and
 * density, and the exact zeros beyond the top. Altitudes are metres in calls to the host and
 * kilometres inside the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "still_planet.h"
#include "host/physics/air_data.h"
#include "host/physics/atmosphere.h"

using host::standardAtmosphere;

TEST(Atmosphere, MatchesStandardTable) {
    struct Case {
        double alt, pressure, temperature, density;
    };
    // Geometric altitudes with the standard's tabulated values.
    const Case cases[] = {
        {0.0, 101325.0, 288.15, 1.2250},      {5000.0, 54048.0, 255.68, 0.73643},
        {11000.0, 22700.0, 216.77, 0.36480},  {20000.0, 5529.3, 216.65, 0.088910},
        {32000.0, 889.06, 228.49, 0.013555},  {50000.0, 79.779, 270.65, 0.0010269},
        {86000.0, 0.37338, 186.95, 6.958e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt);
        const host::AtmosphereState s = standardAtmosphere(c.alt);
        // Pressure and density are compared as ratios because they span more than five orders of
        // magnitude here; an absolute tolerance fit for the ground would accept anything at 86 km.
        EXPECT_NEAR(s.pressure / c.pressure, 1.0, 2e-3);
        EXPECT_NEAR(s.temperature, c.temperature, 0.05);
        EXPECT_NEAR(s.density / c.density, 1.0, 2e-3);
    }
}

TEST(Atmosphere, FollowsThePublishedUpperTableTo1000km) {
    struct Case {
        double alt, pressure, density;
    };
    // Geometric altitudes with the standard's published values (pressure 0:
    // not checked).
    const Case cases[] = {
        {90000.0, 1.8359e-1, 3.416e-6},   {95000.0, 7.5966e-2, 1.393e-6},
        {100000.0, 3.2011e-2, 5.604e-7},  {110000.0, 7.1042e-3, 9.708e-8},
        {115000.0, 0.0, 4.289e-8},        {120000.0, 2.5382e-3, 2.222e-8},
        {130000.0, 1.2505e-3, 8.152e-9},  {140000.0, 7.2028e-4, 3.831e-9},
        {150000.0, 4.5422e-4, 2.076e-9},  {160000.0, 3.0395e-4, 1.233e-9},
        {180000.0, 1.5271e-4, 5.194e-10}, {200000.0, 8.4736e-5, 2.541e-10},
        {250000.0, 2.4767e-5, 6.073e-11}, {300000.0, 8.7704e-6, 1.916e-11},
        {350000.0, 3.4498e-6, 7.014e-12}, {400000.0, 1.4518e-6, 2.803e-12},
        {500000.0, 3.0236e-7, 5.215e-13}, {600000.0, 8.2130e-8, 1.137e-13},
        {700000.0, 3.1908e-8, 3.070e-14}, {800000.0, 1.7036e-8, 1.136e-14},
        {900000.0, 1.0873e-8, 5.759e-15}, {1000000.0, 7.5138e-9, 3.561e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt);
        const host::AtmosphereState s = standardAtmosphere(c.alt);
        if (c.pressure > 0) {
            EXPECT_NEAR(s.pressure / c.pressure, 1.0, 0.01);
        }
        EXPECT_NEAR(s.density / c.density, 1.0, 0.01);
    }
    // Kinetic temperatures of the upper layers.
    struct Temp {
        double alt, temperature;
    };
    const Temp temps[] = {{90000.0, 186.87},  {100000.0, 195.08}, {115000.0, 300.0},
                          {150000.0, 634.39}, {300000.0, 976.01}, {1000000.0, 1000.0}};
    // The row at 115 km can be checked by hand, since temperature rises by 12 K per km from 240 K
    // at 110 km: 240 + 12 * 5 = 300.
    for (const Temp& c : temps) {
        SCOPED_TRACE(c.alt);
        EXPECT_NEAR(standardAtmosphere(c.alt).temperature, c.temperature, 0.05);
    }
}

namespace {

// The standard's equations above 86 km, integrated here on their own (a
// finer step than the host's, number densities marched with the classical
// Runge-Kutta rule), to check the host between any two of its points.
struct UpperReference {
    // The radius is in km but gravity in m/s^2, which is why the formulas below carry factors of
    // 1000.
    static constexpr double r0 = 6356.766, g0 = 9.80665, rgas = 8314.32;
    static constexpr double kB = 1.380622e-23, nA = 6.022169e26, m0 = 28.9644;
    static constexpr double mass[5] = {28.0134, 15.9994, 31.9988, 39.948, 4.0026};
    static constexpr double n86[5] = {1.129794e20, 8.6e16, 3.030898e19, 1.351400e18, 7.5817e14};
    static constexpr double a[5] = {0, 6.986e20, 4.863e20, 4.487e20, 1.700e21};
    static constexpr double b[5] = {0, 0.75, 0.75, 0.87, 0.691};
    static constexpr double alpha[5] = {0, 0, 0, 0, -0.4};
    static constexpr double Q[5] = {0, -5.809644e-4, 1.366212e-4, 9.434079e-5, -2.457369e-4};
    static constexpr double U[5] = {0, 56.90311, 86, 86, 86};
    static constexpr double W[5] = {0, 2.706240e-5, 8.333333e-5, 8.333333e-5, 6.666667e-4};

    // Returns the temperature in K and writes its derivative in K per km to slope. The four layers
    // meet without a step, for example 263.1905 - 76.3232 = 186.8673 at 91 km and 240 + 12 * 10 =
    // 1000 - 640 = 360 at 120 km. A changed constant would break such a joint and show up in the
    // densities.
    static double temperature(double z, double& slope) {
        if (z < 91) {
            slope = 0;
            return 186.8673;
        }
        if (z < 110) {
            // x runs from 0 at 91 km to about -0.95 at 110 km, so the root stays real, and both
            // factors of the slope are negative, which makes it positive.
            const double x = (z - 91) / -19.9429;
            slope = 76.3232 * x / (-19.9429 * std::sqrt(1 - x * x));
            return 263.1905 - 76.3232 * std::sqrt(1 - x * x);
        }
        if (z < 120) {
            slope = 12;
            return 240 + 12 * (z - 110);
        }
        // The derivative of xi is the squared ratio used in the slope. At 120 km it is 1, and
        // 0.01875 * 640 = 12 continues the slope of the layer below.
        const double xi = (z - 120) * (r0 + 120) / (r0 + z);
        const double t = 1000 - 640 * std::exp(-0.01875 * xi);
        slope = 0.01875 * (1000 - t) * std::pow((r0 + 120) / (r0 + z), 2);
        return t;
    }
    static double gravity(double z) { return g0 * std::pow(r0 / (r0 + z), 2); }

    // d ln(n_i) / dz, z in km.
    static void rates(double z, const double* y, double* out) {
        // dt is the temperature's slope over altitude, not a time step.
        double dt;
        const double t = temperature(z, dt), g = gravity(z);
        const double n[5] = {std::exp(y[0]), std::exp(y[1]), std::exp(y[2]), std::exp(y[3]),
                             std::exp(y[4])};
        // Mixing strength: constant up to 95 km, then falling to 0 at 115 km. At 95 the exponent
        // is 1 - 400/400 = 0, so the value is still 120. Towards 115 the denominator goes to 0
        // from above and the exponential vanishes. The strict comparison keeps 115 itself, which
        // would divide by zero, out of this branch.
        const double k = z < 95    ? 120
                         : z < 115 ? 120 * std::exp(1 - 400 / (400 - (z - 95) * (z - 95)))
                                   : 0;
        // The mean mass switches at 100 km from that of mixed air to that of gas 0, so the rates
        // jump there.
        const double m = z < 100 ? m0 : mass[0];
        // Hydrostatic balance for gas 0. The factor 1000 turns a rate per metre into one per km:
        // at 86 km about 0.178, a fall by the factor e in 5.6 km.
        out[0] = -1000 * g * m / (rgas * t) - dt / t;
        for (int i = 1; i < 5; ++i) {
            // The density each gas diffuses through: gas 0 for the first two, the sum of gases 0
            // to 2 for the last two.
            const double nd = i <= 2 ? n[0] : n[0] + n[1] + n[2];
            const double d = a[i] / nd * std::pow(t / 273.15, b[i]);
            // Blends two limits. When k is much larger than d, the bracket tends to the mean mass
            // m and the gas falls with the mixture; when k is 0, only its own mass and the thermal
            // term remain, and the gases separate by weight.
            const double f = 1000 * g / (rgas * t) * d / (d + k) *
                             (mass[i] + m * k / d + alpha[i] * rgas * dt / (1000 * g));
            double v = Q[i] * (z - U[i]) * (z - U[i]) * std::exp(-W[i] * std::pow(z - U[i], 3));
            // This extra term applies to gas 1 only, and its factor (97 - z)^2 reaches 0 at 97 km,
            // so switching it off there causes no jump.
            if (i == 1 && z < 97)
                v += -3.416248e-3 * (97 - z) * (97 - z) *
                     std::exp(-5.008765e-4 * std::pow(97 - z, 3));
            out[i] = -(f + v) - dt / t;
        }
    }

    // Pressure and density every `spacing` km from 86 to 1000 km.
    static void compute(double spacing, std::vector<double>& p, std::vector<double>& rho) {
        const int per = 50;
        // A spacing of 0.5 gives steps of 0.01 km, 91400 in all, with every 50th one reported.
        const double h = spacing / per;
        const int steps = (int)std::lround(914.0 / h);
        std::vector<std::array<double, 5>> y(steps + 1);
        for (int i = 0; i < 5; ++i)
            y[0][i] = std::log(n86[i]);
        for (int j = 0; j < steps; ++j) {
            const double z = 86 + j * h;
            double k1[5], k2[5], k3[5], k4[5], t[5];
            rates(z, y[j].data(), k1);
            for (int i = 0; i < 5; ++i)
                t[i] = y[j][i] + h / 2 * k1[i];
            rates(z + h / 2, t, k2);
            for (int i = 0; i < 5; ++i)
                t[i] = y[j][i] + h / 2 * k2[i];
            rates(z + h / 2, t, k3);
            for (int i = 0; i < 5; ++i)
                t[i] = y[j][i] + h * k3[i];
            // The last stage is taken just short of the step's end. A step that ends at a layer
            // boundary such as 100 km then still uses the formulas of the layer it crosses, and
            // the next step starts with those of the new one.
            rates(z + h * (1 - 1e-9), t, k4);
            for (int i = 0; i < 5; ++i)
                y[j + 1][i] = y[j][i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        }
        // Hydrogen from 150 km: a constant upward flux, 8e10 /m^3 at 500 km.
        std::vector<double> tau(steps + 1, 0.0), flux(steps + 1, 0.0);
        const int j150 = (int)std::lround(64 / h), j500 = (int)std::lround(414 / h);
        double dt;
        const double t500 = temperature(500, dt);
        auto tauRate = [&](int j) {
            const double z = 86 + j * h;
            return 1000 * gravity(z) * 1.00797 / (rgas * temperature(z, dt));
        };
        // Reads tau[j], so the two tau loops have to be complete before this is called.
        auto fluxRate = [&](int j) {
            const double z = 86 + j * h, t = temperature(z, dt);
            double n = 0;
            for (int i = 0; i < 5; ++i)
                n += std::exp(y[j][i]);
            // The denominator is hydrogen's diffusion coefficient in the total density of the
            // other five gases.
            return 1000 * std::pow(t / t500, 0.75) * std::exp(tau[j]) /
                   (3.305e21 / n * std::pow(t / 273.15, 0.5));
        };
        for (int j = j500; j < steps; ++j)
            tau[j + 1] = tau[j] + h / 2 * (tauRate(j) + tauRate(j + 1));
        // Going down subtracts what going up adds, with the trapezoid rule in both directions, so
        // tau is negative below 500 km.
        for (int j = j500; j > j150; --j)
            tau[j - 1] = tau[j] - h / 2 * (tauRate(j) + tauRate(j - 1));
        // The flux integral has the opposite sign to tau: it falls above 500 km and grows below,
        // which makes hydrogen denser lower down.
        for (int j = j500; j < steps; ++j)
            flux[j + 1] = flux[j] - h / 2 * (fluxRate(j) + fluxRate(j + 1));
        for (int j = j500; j > j150; --j)
            flux[j - 1] = flux[j] + h / 2 * (fluxRate(j) + fluxRate(j - 1));
        p.clear();
        rho.clear();
        for (int j = 0; j <= steps; j += per) {
            const double t = temperature(86 + j * h, dt);
            // At 500 km flux and tau are 0 and the temperature ratio is 1, so this gives exactly
            // 8e10. Below 150 km tau and flux were not integrated, and hydrogen is left out.
            const double nH =
                j < j150 ? 0
                         : (8e10 + 7.2e11 * flux[j]) * std::pow(t500 / t, 0.75) * std::exp(-tau[j]);
            // n collects the particle count and m the count weighted by molar mass. Pressure then
            // follows from n * kB * t, and density from m divided by Avogadro's number per kmol.
            double n = nH, m = nH * 1.00797;
            for (int i = 0; i < 5; ++i) {
                n += std::exp(y[j][i]);
                m += std::exp(y[j][i]) * mass[i];
            }
            p.push_back(n * kB * t);
            rho.push_back(m / nA);
        }
    }
};

} // namespace

TEST(Atmosphere, HoldsTheStandardsEquationsEvery500mFrom86To1000km) {
    std::vector<double> p, rho;
    UpperReference::compute(0.5, p, rho);
    // 914 km in steps of 0.5 km make 1828 intervals and so 1829 points. The fixed indices below
    // rely on this.
    ASSERT_EQ(p.size(), 1829u);
    // The reference itself lands on the published values.
    EXPECT_NEAR(rho[28] / 5.604e-7, 1.0, 0.01); // 100 km
    // Index 28 stands for 86 + 28 * 0.5 = 100 km; in the same way 58 is 115 km and 1828 is 1000
    // km.
    EXPECT_NEAR(p[28] / 3.2011e-2, 1.0, 0.01);
    EXPECT_NEAR(rho[58] / 4.289e-8, 1.0, 0.01); // 115 km
    EXPECT_NEAR(rho[1828] / 3.561e-15, 1.0, 0.01);
    double worst = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const double alt = 86000.0 + 500.0 * (double)i;
        SCOPED_TRACE(alt);
        const host::AtmosphereState s = standardAtmosphere(alt);
        EXPECT_NEAR(s.pressure / p[i], 1.0, 0.01);
        EXPECT_NEAR(s.density / rho[i], 1.0, 0.01);
        // Only feeds the printed line at the end; the two checks above decide the result.
        worst =
            std::max({worst, std::fabs(s.pressure / p[i] - 1), std::fabs(s.density / rho[i] - 1)});
    }
    std::printf("largest difference from the reference: %.2e\n", worst);
}

TEST(Atmosphere, IsContinuousAndFallsEverywhereAndEndsAt1000km) {
    // Both parts meet at 86 km.
    const host::AtmosphereState below = standardAtmosphere(85999.0);
    const host::AtmosphereState above = standardAtmosphere(86001.0);
    // The two samples are 2 m apart, over which pressure falls by only about 0.04 percent, so a
    // step at the joint larger than the tolerance stands out.
    EXPECT_NEAR(above.pressure / below.pressure, 1.0, 1e-3);
    EXPECT_NEAR(above.density / below.density, 1.0, 1e-3);
    EXPECT_NEAR(above.temperature, below.temperature, 0.1);
    // Pressure and density fall with every kilometre and stay positive.
    host::AtmosphereState last = standardAtmosphere(0.0);
    for (double alt = 1000.0; alt <= 1000000.0; alt += 1000.0) {
        const host::AtmosphereState s = standardAtmosphere(alt);
        // Fatal, so that one wrong kilometre does not set off a failure for each of those after
        // it.
        ASSERT_LT(s.pressure, last.pressure) << alt;
        ASSERT_LT(s.density, last.density) << alt;
        ASSERT_GT(s.density, 0.0) << alt;
        last = s;
    }
    // The first altitude is 1 m above the limit, so the cut is sharp, and the temperature is
    // zeroed along with the rest.
    for (double alt : {1000001.0, 2000000.0, 1e8}) {
        const host::AtmosphereState s = standardAtmosphere(alt);
        EXPECT_EQ(s.pressure, 0.0);
        EXPECT_EQ(s.density, 0.0);
        EXPECT_EQ(s.temperature, 0.0);
    }
}

TEST(AirData, MachAndDynamicPressureFollowTheAtmosphere) {
    const host::Planet planet = stillPlanet();
    const double radius = planet.radius;
    for (double alt : {0.0, 10000.0, 30000.0, 70000.0}) {
        SCOPED_TRACE(alt);
        const VECTOR3 pos = _V(radius + alt, 0, 0);
        // The velocity is at right angles to the position vector. The expected airspeed of exactly
        // 500 holds only if the planet's air does not move, as rotating air would be subtracted.
        const VECTOR3 vel = _V(0, 300.0, 400.0); // 500 m/s
        const host::AirData d = host::airData(planet, pos, vel, _M(1, 0, 0, 0, 1, 0, 0, 0, 1));
        const host::AtmosphereState s = standardAtmosphere(alt);
        EXPECT_DOUBLE_EQ(d.airspeed, 500.0);
        // The tolerance is scaled by the result, because the dynamic pressure at 70 km is a tiny
        // fraction of that at the ground.
        EXPECT_NEAR(d.dynPressure, 0.5 * s.density * 500.0 * 500.0, 1e-9 * d.dynPressure);
        // The divisor is the speed of sound, sqrt(gamma * R * T): about 340.3 m/s at 288.15 K, so
        // Mach 1.47 at the ground.
        EXPECT_NEAR(d.mach, 500.0 / std::sqrt(1.4 * 287.053 * s.temperature), 1e-12);
    }
    // Outside the atmosphere everything is zero.
    const host::AirData vac = host::airData(planet, _V(radius + 1200000.0, 0, 0), _V(0, 0, 7700),
                                            _M(1, 0, 0, 0, 1, 0, 0, 0, 1));
    // Temperature is 0 up here and so is the speed of sound, so Mach has to be set to 0 rather
    // than divided out. The altitude is still reported.
    EXPECT_EQ(vac.mach, 0.0);
    EXPECT_EQ(vac.dynPressure, 0.0);
    EXPECT_EQ(vac.atm.pressure, 0.0);
    EXPECT_DOUBLE_EQ(vac.altitude, 1200000.0);
}
