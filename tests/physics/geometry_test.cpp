/*
 * Checks how a vessel is placed on the ground from three touchdown points, how a child is placed
 * on a parent's mount point, and which velocities go with carrying and release. A Pose takes a
 * vessel point to global space as pos + rot * point. The tests apply that mapping to the input
 * points and check where they end up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "still_planet.h"
#include "host/physics/air_data.h"
#include "host/physics/attachment_geometry.h"
#include "host/physics/ground.h"
#include "test_util.h"

using namespace host;

namespace {
constexpr double kRadius = 6371010.0;
}

TEST(Ground, LandedPoseRestsOnTheTouchdownPoints) {
    struct Case {
        const char* name;
        VECTOR3 td[3];
        // Height of the vessel origin above the ground; 0 skips this check and the up axis check.
        double height;
        VECTOR3 upAxis; // vessel axis that points up when landed
    };
    // The touchdown plane decides which axis points up. In the tail case the three points share z
    // = -3, so +z points up and the origin stands 3 m high.
    const Case cases[] = {
        {"gear", {_V(0, -1, 14), _V(-9.15, -1, -3), _V(9.15, -1, -3)}, 1.0, _V(0, 1, 0)},
        {"tail", {_V(0, -1, -3), _V(-0.7, 0.7, -3), _V(0.7, 0.7, -3)}, 3.0, _V(0, 0, 1)},
        {"nose low", {_V(0, -1.5, 10), _V(-5, -1, -4), _V(5, -1, -4)}, 0.0, _V(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double lng = 0.4, lat = -0.3, hdg = 2.0;
        const Pose p = landedPose(lng, lat, hdg, c.td, kRadius);
        EXPECT_LT(orthonormalityError(p.rot), 1e-14);
        EXPECT_NEAR(dotp(column(p.rot, 0), crossp(column(p.rot, 1), column(p.rot, 2))), 1.0, 1e-14);
        // All three points touch the ground (the tangent plane, so within the curvature).
        for (const VECTOR3& t : c.td)
            EXPECT_NEAR(length(p.pos + mul(p.rot, t)) - kRadius, 0.0, 1e-4);
        // The points lie on a tangent plane, not on the sphere. At 14 m out the gap is about 14 *
        // 14 / (2 * 6371010) = 1.5e-5 m, which the tolerance of 1e-4 covers.
        EXPECT_NEAR(lowestTouchdownAltitude(p, c.td, kRadius), 0.0, 1e-4);
        if (c.height > 0.0) {
            EXPECT_NEAR(length(p.pos) - kRadius, c.height, 1e-6);
            expectVecNear(mul(p.rot, c.upAxis), unit(p.pos), 1e-12);
        }
        const SurfacePlace s = surfacePlace(p, c.td);
        EXPECT_NEAR(s.lng, lng, 1e-12);
        EXPECT_NEAR(s.lat, lat, 1e-12);
        // Must hold for the tail case too, where the nose points straight up and has no compass
        // direction of its own.
        EXPECT_NEAR(s.hdg, hdg, 1e-12);
    }
    // A level vessel's heading is its nose heading.
    const VECTOR3 gear[3] = {_V(0, -1, 14), _V(-9.15, -1, -3), _V(9.15, -1, -3)};
    const Pose p = landedPose(1.0, 0.2, 5.5, gear, kRadius);
    EXPECT_NEAR(attitudeAngles(stillPlanet(), p.pos, p.rot).heading, 5.5, 1e-12);
    EXPECT_NEAR(attitudeAngles(stillPlanet(), p.pos, p.rot).pitch, 0.0, 1e-12);
}

TEST(Attachment, ChildPointSitsOnParentPointFacingIt) {
    const MountPoint parentPoints[] = {
        {_V(0, 1.2, -3), _V(0, 1, 0), _V(0, 0, 1)},
        {_V(2, 0, 5), _V(0, 0, 1), _V(1, 0, 0)},
        {_V(-1, 0.5, 0.3), unit(_V(1, 1, 0)), unit(_V(-1, 1, 0.5))}, // rot not perpendicular
    };
    const MountPoint childPoints[] = {
        {_V(0, -0.5, 0), _V(0, -1, 0), _V(0, 0, 1)},
        {_V(0.3, 0.2, -1), _V(0, 0, -1), _V(0, 1, 0)},
    };
    Pose parent;
    // The parent sits far from the origin and is turned about all three axes, so a missed offset
    // or rotation would show.
    parent.pos = _V(7e6, 1000, -2000);
    parent.rot = rotationFromEuler(_V(0.3, -1.1, 2.0));
    for (const MountPoint& pp : parentPoints) {
        for (const MountPoint& cp : childPoints) {
            const Pose child = attachedPose(parent, pp, cp);
            EXPECT_LT(orthonormalityError(child.rot), 1e-13);
            // Near 7e6 m neighbouring doubles are about 1e-9 m apart, so this limit cannot be as
            // tight as the ones for directions.
            expectVecNear(child.pos + mul(child.rot, cp.pos), parent.pos + mul(parent.rot, pp.pos),
                          1e-8);
            expectVecNear(mul(child.rot, unit(cp.dir)), -mul(parent.rot, unit(pp.dir)), 1e-12);
            // Rotation vectors point the same way (the parent's made perpendicular to its dir).
            const VECTOR3 pr = unit(pp.rot - pp.dir * dotp(pp.rot, pp.dir));
            expectVecNear(mul(child.rot, unit(cp.rot)), mul(parent.rot, pr), 1e-12);
        }
    }
}

TEST(Attachment, CarriedAndReleaseVelocities) {
    const MATRIX3 rot = rotationFromEuler(_V(0.2, 0.4, -0.3));
    const VECTOR3 vel = _V(10, 20, 30);
    // The direction has length 2, yet the speed gained is 0.25 m/s, so only its direction counts.
    expectVecNear(releaseVelocity(vel, rot, _V(0, 2, 0), 0.25), vel + mul(rot, _V(0, 0.25, 0)),
                  1e-12);
    // A point ahead of a vessel pitching up moves up.
    const VECTOR3 v = carriedVelocity(_V(0, 0, 0), identityMatrix(), _V(0.1, 0, 0), _V(0, 0, 10));
    // 0.1 rad/s at 10 m gives 1.0 m/s. It is upwards because a positive x rate raises the nose
    // here; the usual product of rate and point would give -1.0.
    expectVecNear(v, _V(0, 1.0, 0), 1e-12);
}
