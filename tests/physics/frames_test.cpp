/*
 * Checks the conversions between rotation matrices, Euler angles, surface coordinates, attitude
 * angles and airflow angles. Expected values come from hand-written matrices and vectors, or from
 * converting there and back. The global y axis points to the north pole, longitude 0 lies on +x
 * and longitude 90 degrees on +z. A vessel has x to the right, y up and z forward, and its
 * rotation matrix takes vessel vectors to global ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "still_planet.h"
#include "host/physics/air_data.h"
#include "host/physics/frames.h"
#include "test_util.h"

using namespace host;

TEST(Frames, EulerAnglesComposeRxRyRzAndRoundTrip) {
    // The middle angle stays inside plus or minus PI/2, where a matrix has one set of angles.
    // Beyond that the round trip could return other angles for the same matrix.
    const VECTOR3 cases[] = {_V(0, 0, 0), _V(0.3, -0.2, 1.1), _V(-2.5, 1.2, -3.0),
                             _V(3.0, -1.4, 0.01), _V(PI05 * 0.5, 0.0, -PI * 0.75)};
    for (const VECTOR3& a : cases) {
        const MATRIX3 rx =
            _M(1, 0, 0, 0, std::cos(a.x), std::sin(a.x), 0, -std::sin(a.x), std::cos(a.x));
        const MATRIX3 ry =
            _M(std::cos(a.y), 0, -std::sin(a.y), 0, 1, 0, std::sin(a.y), 0, std::cos(a.y));
        const MATRIX3 rz =
            _M(std::cos(a.z), std::sin(a.z), 0, -std::sin(a.z), std::cos(a.z), 0, 0, 0, 1);
        const MATRIX3 r = rotationFromEuler(a);
        expectMatNear(r, mul(mul(rx, ry), rz), 1e-15);
        expectVecNear(eulerFromRotation(r), a, 1e-12);
        // Applying the angles read back gives exactly the same matrix.
        const MATRIX3 again = rotationFromEuler(eulerFromRotation(r));
        expectMatNear(again, r, 1e-15);
    }
}

TEST(Frames, SurfacePositionAndHorizonFrame) {
    struct Case {
        double lng, lat;
        VECTOR3 pos, east, up, north;
    };
    const Case cases[] = {
        {0.0, 0.0, _V(1, 0, 0), _V(0, 0, 1), _V(1, 0, 0), _V(0, 1, 0)},
        {PI05, 0.0, _V(0, 0, 1), _V(-1, 0, 0), _V(0, 0, 1), _V(0, 1, 0)},
        {0.0, PI05 * 0.5, _V(std::sqrt(0.5), std::sqrt(0.5), 0), _V(0, 0, 1),
         _V(std::sqrt(0.5), std::sqrt(0.5), 0), _V(-std::sqrt(0.5), std::sqrt(0.5), 0)},
    };
    for (const Case& c : cases) {
        // A radius of 2 instead of 1 shows whether the position is really scaled by it.
        const VECTOR3 p = surfacePosition(c.lng, c.lat, 2.0);
        expectVecNear(p, c.pos * 2.0, 1e-12);
        const SurfaceCoords sc = surfaceCoords(p);
        EXPECT_NEAR(sc.lng, c.lng, 1e-12);
        EXPECT_NEAR(sc.lat, c.lat, 1e-12);
        EXPECT_NEAR(sc.radius, 2.0, 1e-12);
        const MATRIX3 h = horizonFrame(p);
        expectVecNear(column(h, 0), c.east, 1e-12);
        expectVecNear(column(h, 1), c.up, 1e-12);
        expectVecNear(column(h, 2), c.north, 1e-12);
    }
    // A proper rotation everywhere.
    const MATRIX3 h = horizonFrame(surfacePosition(2.1, -0.7, 6.4e6));
    EXPECT_LT(orthonormalityError(h), 1e-14);
    // The triple product is +1 for a rotation and -1 for a mirrored frame, which the
    // orthonormality check alone would let through.
    EXPECT_NEAR(dotp(column(h, 0), crossp(column(h, 1), column(h, 2))), 1.0, 1e-14);
}

TEST(Frames, AttitudeAnglesSigns) {
    struct Case {
        double hdg, pitch, bank;
    };
    // Headings of 3.5 and 6.0 must come back as they are, not as negative angles, and a bank of
    // 2.5 covers a vessel past upside down.
    const Case cases[] = {{0.0, 0.0, 0.0},  {0.5, 0.2, 0.0},  {3.5, -0.4, 0.3},
                          {6.0, 0.1, -1.2}, {PI05, 0.0, 2.5}, {1.0, 1.2, -0.2}};
    const VECTOR3 pos = surfacePosition(0.7, 0.4, 6.471e6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hdg);
        const AttitudeAngles a =
            attitudeAngles(stillPlanet(), pos, attitudeAt(pos, c.hdg, c.pitch, c.bank));
        EXPECT_NEAR(a.pitch, c.pitch, 1e-12);
        EXPECT_NEAR(a.bank, c.bank, 1e-12);
        EXPECT_NEAR(a.heading, c.hdg, 1e-12);
    }
}

TEST(AirData, AngleOfAttackAndSideslipSigns) {
    const VECTOR3 pos = _V(6371010.0 + 10000.0, 0, 0);
    // Level, nose north: vessel x = east (+z), y = up (+x), z = north (+y).
    const MATRIX3 rot = attitudeAt(pos, 0.0, 0.0, 0.0);
    struct Case {
        VECTOR3 velGlobal;
        double aoa, slip;
    };
    // In the backwards case the vessel-frame velocity is x = -30, y = -50, z = -100. The angle of
    // attack is then atan2(50, -100) = PI - atan(0.5) and the sideslip atan2(30, -100) = PI -
    // atan(0.3).
    const Case cases[] = {
        {_V(0, 100, 0), 0.0, 0.0},
        {_V(-100, 100, 0), PI / 4, 0.0},                                // sinking: air from below
        {_V(0, 100, -100), 0.0, PI / 4},                                // drifting west (left)
        {_V(-50, -100, -30), PI - std::atan(0.5), PI - std::atan(0.3)}, // backwards
    };
    for (const Case& c : cases) {
        const AirData d = airData(stillPlanet(), pos, c.velGlobal, rot);
        EXPECT_NEAR(d.aoa(), c.aoa, 1e-12);
        EXPECT_NEAR(d.slip(), c.slip, 1e-12);
        // The transpose takes global vectors to the vessel frame. No air motion is subtracted
        // because the planet stands still.
        expectVecNear(d.shipAirspeed, tmul(rot, c.velGlobal), 1e-12);
    }
}
