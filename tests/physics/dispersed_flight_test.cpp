// What a dispersed flight changes in the host: a steady wind and a density
// factor on the air, and factors on the mass, thrust, specific impulse, lift
// and drag that the module sets, whenever it sets them.
#include <gtest/gtest.h>

#include <cmath>

#include "host/physics/atmosphere.h"
#include "host/physics/frames.h"
#include "host/scenario/scenario_io.h"
#include "host/world/vessel_records.h"
#include "test_util.h"
#include "world_fixture.h"

namespace {

void wing(double, double, double, double* cl, double* cm, double* cd) {
    *cl = 0.6;
    *cm = 0.0;
    *cd = 0.04;
}

} // namespace

class DispersedFlight : public PhysicsWorld {
  protected:
    // 250 m/s north at 10 km over (0, 0), nose along the velocity.
    host::Vessel* glider(const char* name) {
        const VECTOR3 pos = _V(kRadius + 10000.0, 0, 0);
        return make(name, pos, _V(0, 250.0, 0),
                    host::eulerFromRotation(attitudeAt(pos, 0.0, 0.0, 0.0)));
    }
};

TEST_F(DispersedFlight, TheWindMovesTheAirFromWhereItBlows) {
    // A vessel held over the ground meets the wind as airspeed towards the
    // wind's origin, in the horizon frame (east, up, north).
    struct Case {
        double from;
        VECTOR3 airspeed;
    } const cases[] = {
        {0.0, _V(0, 0, 10)}, {90.0, _V(10, 0, 0)}, {180.0, _V(0, 0, -10)}, {270.0, _V(-10, 0, 0)}};
    for (const Case& c : cases) {
        fresh();
        world->planet().windSpeed = 10.0;
        world->planet().windFrom = c.from;
        host::Vessel* v = make("H", _V(kRadius + 1000.0, 0, 0), _V(0, 0, 0));
        VECTOR3 h;
        v->iface->GetHorizonAirspeedVector(h);
        SCOPED_TRACE(c.from);
        expectVecNear(h, c.airspeed, 1e-9);
        EXPECT_NEAR(v->iface->GetGroundspeed(), 0.0, 1e-9); // the ground does not move
    }
}

TEST_F(DispersedFlight, TheDensityFactorScalesDensityAndDynamicPressureOnly) {
    host::Vessel* plain = glider("A");
    const double rho = plain->iface->GetAtmDensity(), q = plain->iface->GetDynPressure();
    const double p = plain->iface->GetAtmPressure();
    world->planet().densityFactor = 0.9;
    EXPECT_NEAR(plain->iface->GetAtmDensity(), 0.9 * rho, 1e-15);
    EXPECT_NEAR(plain->iface->GetDynPressure(), 0.9 * q, 1e-9);
    EXPECT_EQ(plain->iface->GetAtmPressure(), p);
}

TEST_F(DispersedFlight, MassFactorActsOnEveryEmptyMassTheModuleSets) {
    host::Vessel* v = make("M", _V(kRadius + 400e3, 0, 0), _V(0, 7600, 0));
    const double fuel = v->propellantMass();
    v->factors.emptyMass = 1.03;
    v->iface->SetEmptyMass(2000.0); // as staging does, after the factor was set
    EXPECT_DOUBLE_EQ(v->iface->GetMass(), 2060.0 + fuel);
    EXPECT_EQ(v->iface->GetEmptyMass(), 2000.0); // the module reads what it set
}

TEST_F(DispersedFlight, GroupFactorsFollowThrustersTheModuleBuildsLater) {
    // Two identical vessels burning their main engine; one has the main
    // group's thrust and isp factors, set before its engine is (re)built.
    auto burn = [&](bool dispersed, double* thrust, double* used) {
        fresh();
        host::Vessel* v = make("T", _V(kRadius + 400e3, 0, 0), _V(0, 7600, 0));
        if (dispersed) {
            v->factors.groups.push_back({THGROUP_MAIN, 0.9, 1.2});
            host::refreshThrusterFactors(*v);
        }
        v->iface->ClearThrusterDefinitions(); // a rebuild, as a configuration change does
        PROPELLANT_HANDLE tank = v->iface->GetPropellantHandleByIndex(0);
        THRUSTER_HANDLE th =
            v->iface->CreateThruster(_V(0, 0, 0), _V(0, 0, 1), 1000.0, tank, 3000.0);
        v->iface->CreateThrusterGroup(&th, 1, THGROUP_MAIN);
        v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
        const double before = v->propellantMass();
        run(1);
        *thrust = v->lastForces.thrust.z;
        *used = before - v->propellantMass();
        EXPECT_EQ(v->iface->GetThrusterMax0(th), 1000.0);
    };
    double t0, u0, t1, u1;
    burn(false, &t0, &u0);
    burn(true, &t1, &u1);
    EXPECT_NEAR(t0, 1000.0, 1e-9);
    EXPECT_NEAR(t1, 900.0, 1e-9);
    EXPECT_NEAR(u1 / u0, 0.9 / 1.2, 1e-9); // flow = thrust / isp
}

TEST_F(DispersedFlight, LiftAndDragFactorsScaleTheWingsAndDragElements) {
    static double brakes = 1.0;
    auto forces = [&](double lift, double drag) {
        fresh();
        host::Vessel* v = glider("W");
        v->iface->CreateAirfoil(LIFT_VERTICAL, _V(0, 0, 0), wing, 5.0, 20.0, 3.0);
        v->iface->CreateVariableDragElement(&brakes, 0.7, _V(0, 0, 0));
        v->factors.lift = lift;
        v->factors.drag = drag;
        run(1);
        return v->lastForces;
    };
    const host::ForceSummary nominal = forces(1.0, 1.0), dispersed = forces(0.95, 1.1);
    EXPECT_NEAR(length(dispersed.lift) / length(nominal.lift), 0.95, 1e-6);
    EXPECT_NEAR(length(dispersed.drag) / length(nominal.drag), 1.1, 1e-6);
}

TEST_F(DispersedFlight, ScenarioWindLineLoadsAndSaves) {
    host::loadScenarioText(*world,
                           "BEGIN_ENVIRONMENT\n  Date MJD 51982.5\n  Wind 12.5 270\n"
                           "END_ENVIRONMENT\n",
                           "wind.scn");
    EXPECT_EQ(world->planet().windSpeed, 12.5);
    EXPECT_EQ(world->planet().windFrom, 270.0);
    EXPECT_NE(host::scenarioText(*world).find("  Wind 12.5 270\n"), std::string::npos);
    fresh();
    host::loadScenarioText(*world, "BEGIN_ENVIRONMENT\n  Wind -3 10\nEND_ENVIRONMENT\n", "bad.scn");
    EXPECT_EQ(world->planet().windSpeed, 0.0);
    EXPECT_EQ(host::scenarioText(*world).find("Wind"), std::string::npos);
}
