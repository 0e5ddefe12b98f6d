#include <gtest/gtest.h>

#include <cmath>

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
        EXPECT_NEAR(s.pressure / c.pressure, 1.0, 2e-3);
        EXPECT_NEAR(s.temperature, c.temperature, 0.05);
        EXPECT_NEAR(s.density / c.density, 1.0, 2e-3);
    }
}

TEST(Atmosphere, FollowsTheUpperTableTo1000km) {
    struct Case {
        double alt, pressure, density;
    };
    // Geometric altitudes with the standard's published values.
    const Case cases[] = {
        {90000.0, 1.8359e-1, 3.416e-6},   {100000.0, 3.2011e-2, 5.604e-7},
        {120000.0, 2.5382e-3, 2.222e-8},  {150000.0, 4.5422e-4, 2.076e-9},
        {200000.0, 8.4736e-5, 2.541e-10}, {300000.0, 8.7704e-6, 1.916e-11},
        {500000.0, 3.0236e-7, 5.215e-13}, {1000000.0, 7.5138e-9, 3.561e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt);
        const host::AtmosphereState s = standardAtmosphere(c.alt);
        EXPECT_NEAR(s.pressure / c.pressure, 1.0, 0.01);
        EXPECT_NEAR(s.density / c.density, 1.0, 0.01);
    }
    // Kinetic temperatures of the upper layers.
    struct Temp {
        double alt, temperature;
    };
    const Temp temps[] = {{90000.0, 186.87},  {100000.0, 195.08}, {115000.0, 300.0},
                          {150000.0, 634.39}, {300000.0, 976.01}, {1000000.0, 1000.0}};
    for (const Temp& c : temps) {
        SCOPED_TRACE(c.alt);
        EXPECT_NEAR(standardAtmosphere(c.alt).temperature, c.temperature, 0.05);
    }
}

TEST(Atmosphere, IsContinuousAndFallsEverywhereAndEndsAt1000km) {
    // Both parts meet at 86 km.
    const host::AtmosphereState below = standardAtmosphere(85999.0);
    const host::AtmosphereState above = standardAtmosphere(86001.0);
    EXPECT_NEAR(above.pressure / below.pressure, 1.0, 1e-3);
    EXPECT_NEAR(above.density / below.density, 1.0, 1e-3);
    EXPECT_NEAR(above.temperature, below.temperature, 0.1);
    // Pressure and density fall with every kilometre and stay positive.
    host::AtmosphereState last = standardAtmosphere(0.0);
    for (double alt = 1000.0; alt <= 1000000.0; alt += 1000.0) {
        const host::AtmosphereState s = standardAtmosphere(alt);
        ASSERT_LT(s.pressure, last.pressure) << alt;
        ASSERT_LT(s.density, last.density) << alt;
        ASSERT_GT(s.density, 0.0) << alt;
        last = s;
    }
    for (double alt : {1000001.0, 2000000.0, 1e8}) {
        const host::AtmosphereState s = standardAtmosphere(alt);
        EXPECT_EQ(s.pressure, 0.0);
        EXPECT_EQ(s.density, 0.0);
        EXPECT_EQ(s.temperature, 0.0);
    }
}

TEST(AirData, MachAndDynamicPressureFollowTheAtmosphere) {
    const double radius = 6371000.0;
    for (double alt : {0.0, 10000.0, 30000.0, 70000.0}) {
        SCOPED_TRACE(alt);
        const VECTOR3 pos = _V(radius + alt, 0, 0);
        const VECTOR3 vel = _V(0, 300.0, 400.0); // 500 m/s
        const host::AirData d = host::airData(pos, vel, _M(1, 0, 0, 0, 1, 0, 0, 0, 1), radius);
        const host::AtmosphereState s = standardAtmosphere(alt);
        EXPECT_DOUBLE_EQ(d.airspeed, 500.0);
        EXPECT_NEAR(d.dynPressure, 0.5 * s.density * 500.0 * 500.0, 1e-9 * d.dynPressure);
        EXPECT_NEAR(d.mach, 500.0 / std::sqrt(1.4 * 287.053 * s.temperature), 1e-12);
    }
    // Outside the atmosphere everything is zero.
    const host::AirData vac = host::airData(_V(radius + 1200000.0, 0, 0), _V(0, 0, 7700),
                                            _M(1, 0, 0, 0, 1, 0, 0, 0, 1), radius);
    EXPECT_EQ(vac.mach, 0.0);
    EXPECT_EQ(vac.dynPressure, 0.0);
    EXPECT_EQ(vac.atm.pressure, 0.0);
    EXPECT_DOUBLE_EQ(vac.altitude, 1200000.0);
}
