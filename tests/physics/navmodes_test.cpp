// Navigation modes flown through the host: each turns a plain vessel with
// attitude thrusters onto its target and holds it there; hold altitude keeps a
// hovering vessel's height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/physics/frames.h"
#include "test_util.h"
#include "world_fixture.h"

using Navmodes = PhysicsWorld;

namespace {

const double kDeg = PI / 180.0;

// Rounding can put the cosine of parallel vectors just above 1, where acos gives NaN, hence the
// clamp. Both vectors must be non-zero.
double angleBetween(const VECTOR3& a, const VECTOR3& b) {
    return std::acos(std::clamp(dotp(a, b) / (length(a) * length(b)), -1.0, 1.0));
}

} // namespace

// Each case starts with the nose far off its target, gets 60 s to turn, and must then stay within
// 1 degree for another 120 s.
TEST_F(Navmodes, DirectionModesTurnTheNoseOntoTheirTargetAndHoldIt) {
    const double r = kRadius + 300000.0;
    const VECTOR3 pos = _V(r, 0, 0);
    const VECTOR3 vel = _V(0, 0, std::sqrt((G * 5.973698968e24) / r)); // eastward, circular
    // Velocity cross position points along +y here, so the normal of an eastward orbit is north.
    const VECTOR3 north = _V(0, 1, 0);                                 // its angular momentum
    struct Case {
        const char* name;
        int mode;
        VECTOR3 target;    // global direction the nose ends on
        double hdg, pitch; // start: nose heading and elevation
        double warp;
    };
    // Most cases start at right angles to the target. The one from behind starts 179.5 degrees
    // off, almost opposite, where the axis to turn about is barely defined.
    const Case cases[] = {
        {"prograde", NAVMODE_PROGRADE, vel, 0, 90 * kDeg, 1},
        {"retrograde", NAVMODE_RETROGRADE, -vel, 0, 90 * kDeg, 1},
        {"normal", NAVMODE_NORMAL, north, 0, -90 * kDeg, 1},
        {"antinormal", NAVMODE_ANTINORMAL, -north, 0, 90 * kDeg, 1},
        {"prograde from behind", NAVMODE_PROGRADE, vel, 270 * kDeg, 0.5 * kDeg, 1},
        {"prograde at x100", NAVMODE_PROGRADE, vel, 0, 90 * kDeg, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loops below compare simTime with fixed limits, so each case needs a clock that
        // starts over.
        fresh();
        host::Vessel* v =
            make("N", pos, vel, host::eulerFromRotation(attitudeAt(pos, c.hdg, c.pitch, 0.3)));
        VESSEL* vi = v->iface;
        addAttitudeThrusters(vi, 100.0);
        const double start = angleBetween(column(v->rot, 2), c.target);
        // Makes sure that the mode has real turning to do; a vessel already on target would pass
        // without it.
        EXPECT_GT(start, 80 * kDeg);
        ASSERT_TRUE(vi->ActivateNavmode(c.mode));
        world->setTimeAccel(c.warp);
        const double settle = 60.0, hold = 120.0; // s
        // Counts simulated time and not steps, so the x100 case gets the same 60 s as the others.
        while (world->simTime() < settle)
            world->step();
        // The target moves with the orbit; compare with where it is now.
        auto error = [&] {
            // Prograde and retrograde follow the current velocity, which turns by about 12 degrees
            // during the 180 s of a low orbit. The start value would be far outside the 1 degree
            // limit. The normal directions stay fixed.
            const VECTOR3 t = c.mode == NAVMODE_PROGRADE     ? v->vel
                              : c.mode == NAVMODE_RETROGRADE ? -v->vel
                                                             : c.target;
            return angleBetween(column(v->rot, 2), t);
        };
        EXPECT_LT(error(), 1 * kDeg);
        // Keeps the largest error of the whole hold, since a swing in between would not show at
        // the end.
        double worst = 0.0;
        while (world->simTime() < settle + hold) {
            world->step();
            worst = std::max(worst, error());
        }
        EXPECT_LT(worst, 1 * kDeg);
        // The rate cannot be zero for prograde: following the orbit takes about 0.001 rad/s.
        EXPECT_LT(length(v->angVel), 0.01);
        EXPECT_TRUE(vi->GetNavmodeState(c.mode));
    }
}

TEST_F(Navmodes, LevelHorizonLevelsABankedVesselInTheAtmosphere) {
    const VECTOR3 pos = _V(kRadius + 15000.0, 0, 0);
    // Flies level to the north-east, close to the nose heading of 0.7, while pitch and bank start
    // well away from zero.
    host::Vessel* v = make("H", pos, _V(0, 150, 150),
                           host::eulerFromRotation(attitudeAt(pos, 0.7, 25 * kDeg, -50 * kDeg)));
    VESSEL* vi = v->iface;
    addAttitudeThrusters(vi, 100.0);
    ASSERT_GT(vi->GetAtmDensity(), 0.1);
    ASSERT_TRUE(vi->ActivateNavmode(NAVMODE_HLEVEL));
    run(1500); // 30 s
    EXPECT_NEAR(vi->GetPitch(), 0.0, 1 * kDeg);
    EXPECT_NEAR(vi->GetBank(), 0.0, 1 * kDeg);
    double worst = 0.0;
    // Another 10 s at the same step, in which neither angle may drift out again.
    for (int i = 0; i < 500; ++i) {
        run(1);
        worst = std::max({worst, std::fabs(vi->GetPitch()), std::fabs(vi->GetBank())});
    }
    EXPECT_LT(worst, 1 * kDeg);
}

TEST_F(Navmodes, AttitudeModesExcludeEachOtherAndKillRotation) {
    host::Vessel* v = make("X", _V(kRadius + 300000.0, 0, 0), _V(0, 0, 7700));
    VESSEL* vi = v->iface;
    addAttitudeThrusters(vi, 100.0);
    const int modes[] = {NAVMODE_KILLROT,    NAVMODE_HLEVEL, NAVMODE_PROGRADE,
                         NAVMODE_RETROGRADE, NAVMODE_NORMAL, NAVMODE_ANTINORMAL};
    // Switched on before the loop, so it has to survive every change of attitude mode below.
    ASSERT_TRUE(vi->ActivateNavmode(NAVMODE_HOLDALT));
    for (int m : modes) {
        SCOPED_TRACE(m);
        ASSERT_TRUE(vi->ActivateNavmode(m));
        for (int other : modes)
            EXPECT_EQ(vi->GetNavmodeState(other), other == m) << other;
        EXPECT_TRUE(vi->GetNavmodeState(NAVMODE_HOLDALT)) << "hold altitude combines";
    }
    // The loop ends with antinormal on, so this toggle turns it off. The true result means that
    // the toggle worked, not that the mode is now on.
    EXPECT_TRUE(vi->ToggleNavmode(NAVMODE_ANTINORMAL));
    EXPECT_FALSE(vi->GetNavmodeState(NAVMODE_ANTINORMAL));
    EXPECT_FALSE(vi->ActivateNavmode(8));
    EXPECT_FALSE(vi->ToggleNavmode(0));
    // Switched off while turning, a mode leaves the attitude thrusters at 0.
    vi->ActivateNavmode(NAVMODE_NORMAL);
    run(3);
    // Shows that the mode was firing; without this the zeros checked below would prove nothing.
    EXPECT_GT(vi->GetThrusterGroupLevel(THGROUP_ATT_PITCHUP) +
                  vi->GetThrusterGroupLevel(THGROUP_ATT_PITCHDOWN) +
                  vi->GetThrusterGroupLevel(THGROUP_ATT_YAWLEFT) +
                  vi->GetThrusterGroupLevel(THGROUP_ATT_YAWRIGHT),
              0.0);
    EXPECT_TRUE(vi->DeactivateNavmode(NAVMODE_NORMAL));
    // A mode that is already off gives false.
    EXPECT_FALSE(vi->DeactivateNavmode(NAVMODE_NORMAL));
    // Relies on the attitude group numbers running without a gap from pitch up to bank right.
    for (int g = THGROUP_ATT_PITCHUP; g <= THGROUP_ATT_BANKRIGHT; ++g)
        EXPECT_EQ(vi->GetThrusterGroupLevel(static_cast<THGROUP_TYPE>(g)), 0.0) << g;
}

// Starts each case with a vertical speed that the mode must first stop, so the height may stray up
// to 5 m on the way but must end within 0.5 m of the start.
TEST_F(Navmodes, HoldAltitudeKeepsAHoveringVesselAtItsHeight) {
    struct Case {
        const char* name;
        double vspeed; // m/s when the mode goes on
        double warp;
    };
    const Case cases[] = {{"sinking", -4.0, 1}, {"climbing", 3.0, 1}, {"at x10", -4.0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const VECTOR3 pos = _V(kRadius + 800.0, 0, 0);
        host::Vessel* v = make("A", pos, _V(c.vspeed, 0, 0),
                               host::eulerFromRotation(attitudeAt(pos, 0.0, 0.0, 0.0)));
        VESSEL* vi = v->iface;
        PROPELLANT_HANDLE tank = vi->GetPropellantHandleByIndex(0);
        // The thruster pushes along vessel y, which is up in this attitude. Full thrust uses 30000
        // / 50000 = 0.6 kg/s, at most 72 kg in 120 s.
        THRUSTER_HANDLE th = vi->CreateThruster(_V(0, 0, 0), _V(0, 1, 0), 30000.0, tank, 50000.0);
        vi->CreateThrusterGroup(&th, 1, THGROUP_HOVER);
        // Read before the mode goes on, as this is the height it has to return to.
        const double alt0 = vi->GetAltitude();
        ASSERT_TRUE(vi->ActivateNavmode(NAVMODE_HOLDALT));
        world->setTimeAccel(c.warp);
        double worst = 0.0;
        while (world->simTime() < 120.0) {
            world->step();
            worst = std::max(worst, std::fabs(vi->GetAltitude() - alt0));
        }
        EXPECT_LT(worst, 5.0);
        EXPECT_NEAR(vi->GetAltitude(), alt0, 0.5);
        EXPECT_GT(vi->GetThrusterGroupLevel(THGROUP_HOVER), 0.1);
        // Off again, the hover level stays where it was: the vessel does not drop.
        const double level = vi->GetThrusterGroupLevel(THGROUP_HOVER);
        EXPECT_TRUE(vi->DeactivateNavmode(NAVMODE_HOLDALT));
        run(1);
        // Compared exactly, because switching off must leave the level alone, unlike the attitude
        // modes, which set their thrusters to 0.
        EXPECT_EQ(vi->GetThrusterGroupLevel(THGROUP_HOVER), level);
    }
}
