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

TEST(Atmosphere, ContinuesExponentiallyAbove86kmAndEndsAt200km) {
    const host::AtmosphereState at86 = standardAtmosphere(86000.0);
    const host::AtmosphereState just = standardAtmosphere(86001.0);
    EXPECT_NEAR(just.pressure / at86.pressure, 1.0, 1e-3);
    EXPECT_DOUBLE_EQ(just.temperature, at86.temperature);
    // Equal steps in altitude divide the pressure by equal factors.
    const double r1 = standardAtmosphere(100000.0).pressure / standardAtmosphere(120000.0).pressure;
    const double r2 = standardAtmosphere(150000.0).pressure / standardAtmosphere(170000.0).pressure;
    EXPECT_GT(r1, 1.0);
    EXPECT_NEAR(r1 / r2, 1.0, 1e-9);
    EXPECT_GT(standardAtmosphere(199999.0).density, 0.0);
    for (double alt : {200001.0, 400000.0, 1e8}) {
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
    const host::AirData vac = host::airData(_V(radius + 300000.0, 0, 0), _V(0, 0, 7700),
                                            _M(1, 0, 0, 0, 1, 0, 0, 0, 1), radius);
    EXPECT_EQ(vac.mach, 0.0);
    EXPECT_EQ(vac.dynPressure, 0.0);
    EXPECT_EQ(vac.atm.pressure, 0.0);
    EXPECT_DOUBLE_EQ(vac.altitude, 300000.0);
}
