// The spaceplane's animations as the host holds them: creation order,
// initial states, every component, which descriptions are shared between
// vessels; the attitude indicator following the attitude; the virtual cockpit.
#include "sp_fixture.h"

using namespace sptest;

namespace {

// Compares the spaceplane's animations with a table written out in the test. A row's position in
// expectedAnimations() is also the handle the vessel must have stored, so the rows cannot be
// reordered freely. One test walks the table and the host's list side by side, and another uses
// its perVessel flag to compare transform pointers between two vessels. The remaining tests set an
// attitude and read the indicator after one frame, and load the virtual cockpit at several
// positions.
enum Kind { ROT, MOVE };

struct ExpComponent {
    UINT mesh, group;
    Kind kind;
    // Pivot of a rotation; left empty and not compared for a MOVE.
    VECTOR3 ref;
    // Rotation axis for ROT, displacement for MOVE.
    VECTOR3 axisOrShift;
    // Compared only for ROT, after conversion to radians.
    double degrees;
    // The part of the animation's 0 to 1 range in which this component moves. In the gear, group
    // 17 turns from 0.05 to 0.4 and group 5 starts sliding at 0.4, so one follows the other.
    double phase0, phase1;
};

struct ExpAnimation {
    const char* name;
    // Pointer to the member that holds the handle, so one loop can check every animation's own
    // field.
    UINT Quorvel::*id;
    double initial;
    std::vector<ExpComponent> components;
    // True when each vessel must have its own transform objects, false when all vessels point to
    // the same ones.
    bool perVessel;
};

// The three indicator animations turn the same mesh group about this one point.
const VECTOR3 BALL = {{0, -0.232, 7.463}};

// clang-format off
std::vector<ExpAnimation> expectedAnimations() {
    // Several animations drive the same group: elevator, trim and aileron all turn groups 14 and
    // 15, while rudders and speed brakes share 12 and 13. The rudders turn both groups by -30, the
    // brakes by -20 and 20, so the brakes spread them apart. Surfaces that move both ways start at
    // 0.5, the middle of their range. Elevator 2 has axis -x and angle -25, the same turn as +x
    // and 25, but the comparison is literal and would reject the simplified form.
    return {
        {"gear", &Quorvel::animGear, 0,
         {{7, 17, ROT, {{-2.0, -1.26, -2.64}}, {{0, 0, 1}}, -90, 0.05, 0.4},
          {7, 5, MOVE, {}, {{0, -0.71, 0}}, 0, 0.4, 0.9},
          {7, 7, ROT, {{0, -1.1, 2.2}}, {{1, 0, 0}}, 70, 0.4, 0.95},
          {7, 16, ROT, {{2.0, -1.26, -2.64}}, {{0, 0, 1}}, 90, 0.05, 0.4},
          {7, 6, MOVE, {}, {{0, -0.71, 0}}, 0, 0.4, 0.9},
          {7, 8, ROT, {{0, -1.1, 2.2}}, {{1, 0, 0}}, 70, 0.4, 0.95},
          {7, 4, MOVE, {}, {{0, -0.6, 0}}, 0, 0.4, 0.9},
          {7, 18, ROT, {{-0.2, -0.7, 11.0}}, {{0, 0.18, 0.85}}, -90, 0.1, 0.4},
          {7, 0, ROT, {{0, -1.1, 9.0}}, {{1, 0, 0}}, 80, 0.5, 0.9}}, false},
        {"bay doors", &Quorvel::animBayDoors, 0,
         {{2, 0, ROT, {{-0.92, 0.13, 5.1}}, {{0, 0, 1}}, 130, 0.1, 0.9},
          {1, 0, ROT, {{0.92, 0.13, 5.1}}, {{0, 0, 1}}, -130, 0.1, 0.9}}, false},
        {"hatch", &Quorvel::animHatch, 0,
         {{4, 0, ROT, {{0, 0.75, 6.78}}, {{1, 0, 0}}, 155, 0.1, 0.9}}, false},
        {"indicator heading", &Quorvel::animAdiHeading, 0,
         {{0, 0, ROT, BALL, {{0, 1, 0}}, 360, 0, 1}}, true},
        {"indicator pitch", &Quorvel::animAdiPitch, 0.5,
         {{0, 0, ROT, BALL, {{-1, 0, 0}}, 180, 0, 1}}, true},
        {"indicator bank", &Quorvel::animAdiBank, 0.5,
         {{0, 0, ROT, BALL, {{0, 0, -1}}, 360, 0, 1}}, true},
        {"elevator 1", &Quorvel::animElevator1, 0.5,
         {{7, 14, ROT, {{-4.2, -1.0, -0.42}}, {{1, 0, 0}}, 25, 0, 1}}, false},
        {"elevator 2", &Quorvel::animElevator2, 0.5,
         {{7, 15, ROT, {{4.2, -1.0, -0.42}}, {{-1, 0, 0}}, -25, 0, 1}}, false},
        {"elevator trim 1", &Quorvel::animElevatorTrim1, 0.5,
         {{7, 14, ROT, {{-4.2, -1.0, -0.42}}, {{1, 0, 0}}, 10, 0, 1}}, false},
        {"elevator trim 2", &Quorvel::animElevatorTrim2, 0.5,
         {{7, 15, ROT, {{4.2, -1.0, -0.42}}, {{1, 0, 0}}, 10, 0, 1}}, false},
        {"aileron 2", &Quorvel::animAileron2, 0.5,
         {{7, 14, ROT, {{-4.2, -1.0, -0.42}}, {{1, 0, 0}}, 20, 0, 1}}, false},
        {"aileron 1", &Quorvel::animAileron1, 0.5,
         {{7, 15, ROT, {{4.2, -1.0, -0.42}}, {{1, 0, 0}}, -20, 0, 1}}, false},
        {"rudder 1", &Quorvel::animRudder1, 0.5,
         {{7, 12, ROT, {{-4.4, 0, -2.5}}, {{0, 1, 0}}, -30, 0, 1}}, false},
        {"rudder 2", &Quorvel::animRudder2, 0.5,
         {{7, 13, ROT, {{4.4, 0, -2.5}}, {{0, 1, 0}}, -30, 0, 1}}, false},
        {"speed brakes", &Quorvel::animBrakes, 0,
         {{7, 13, ROT, {{4.4, 0, -2.5}}, {{0, 1, 0}}, -20, 0, 1},
          {7, 12, ROT, {{-4.4, 0, -2.5}}, {{0, 1, 0}}, 20, 0, 1}}, false},
    };
}
// clang-format on

TEST(QuorvelAnimations, EveryAnimationAndComponentInCreationOrder) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    std::vector<ExpAnimation> expected = expectedAnimations();
    // Stops here on a mismatch, because the loop below indexes both lists with the same number.
    ASSERT_EQ(v->animations.size(), expected.size());
    for (size_t a = 0; a < expected.size(); ++a) {
        const ExpAnimation& e = expected[a];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(q->*e.id, a);
        const host::Animation& anim = v->animations[a];
        EXPECT_EQ(anim.defaultState, e.initial);
        ASSERT_EQ(anim.components.size(), e.components.size());
        for (size_t c = 0; c < e.components.size(); ++c) {
            SCOPED_TRACE("component " + std::to_string(c));
            const ExpComponent& ec = e.components[c];
            const host::AnimComponent& comp = *anim.components[c];
            EXPECT_EQ(comp.state0, ec.phase0);
            EXPECT_EQ(comp.state1, ec.phase1);
            // No component hangs from another, so each moves independently of the rest of its
            // animation.
            EXPECT_EQ(comp.parent, nullptr);
            const MGROUP_TRANSFORM* t = comp.trans;
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->mesh, ec.mesh);
            // Guards the read of grp[0] that follows.
            ASSERT_EQ(t->ngrp, 1u);
            EXPECT_EQ(t->grp[0], ec.group);
            if (ec.kind == ROT) {
                // The type has to be confirmed before the static_cast, which does no check of its
                // own.
                ASSERT_EQ(t->Type(), MGROUP_TRANSFORM::ROTATE);
                const auto* r = static_cast<const MGROUP_ROTATE*>(t);
                EXPECT_TRUE(sameVec(r->ref, ec.ref));
                EXPECT_TRUE(sameVec(r->axis, ec.axisOrShift)); // as written, not normalised
                // The host structure stores a float, so the expected value is narrowed in the same
                // way; compared as a double it would differ by rounding.
                EXPECT_EQ(r->angle, static_cast<float>(ec.degrees * RAD));
            } else {
                ASSERT_EQ(t->Type(), MGROUP_TRANSFORM::TRANSLATE);
                EXPECT_TRUE(
                    sameVec(static_cast<const MGROUP_TRANSLATE*>(t)->shift, ec.axisOrShift));
            }
        }
    }
}

TEST(QuorvelAnimations, DescriptionsSharedExceptTheAttitudeIndicator) {
    Sim sim;
    host::Vessel* a = sim.create("Q1", "Quorvel");
    // A different class from the first vessel, so the test shows sharing across configurations and
    // not just within one class.
    host::Vessel* b = sim.create("Q2", "QuorvelWCentaur", 1000.0);
    ASSERT_TRUE(a && b);
    std::vector<ExpAnimation> expected = expectedAnimations();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        for (size_t c = 0; c < a->animations[i].components.size(); ++c) {
            bool same =
                a->animations[i].components[c]->trans == b->animations[i].components[c]->trans;
            // Works in both directions: a shared indicator transform fails just as a duplicated
            // gear transform does.
            EXPECT_EQ(same, !expected[i].perVessel);
        }
    }
}

// ---------------------------------------------------------------- attitude indicator

struct AttitudeCase {
    const char* label;
    // Must be unit length and at right angles, since they become columns of a rotation matrix.
    VECTOR3 nose, up; // global directions at the vessel's place on the x axis
    // Expected animation states, not angles. Pitch is 0.5 plus degrees over 180, so 30 degrees up
    // gives about 0.667; heading is a share of the full circle, so east gives 0.25.
    double pitch, bank, heading;
};

// At (r, 0, 0) "up" is +x, north +y, east +z.
const AttitudeCase ATTITUDE_CASES[] = {
    {"level, heading north", {{0, 1, 0}}, {{1, 0, 0}}, 0.5, 0.5, 0.0},
    {"level, heading east", {{0, 0, 1}}, {{1, 0, 0}}, 0.5, 0.5, 0.25},
    {"nose 30 degrees up, north",
     {{0.5, std::sqrt(0.75), 0}},
     {{std::sqrt(0.75), -0.5, 0}},
     0.5 + 30.0 / 180.0,
     0.5,
     0.0},
};

TEST(QuorvelAnimations, AttitudeIndicatorFollowsTheAttitude) {
    for (const AttitudeCase& c : ATTITUDE_CASES) {
        SCOPED_TRACE(c.label);
        Sim sim(true, 1e-6); // a step too short to turn the vessel
        host::Vessel* v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        // The order matters: for up = +x and nose = +y this gives +z, which is east and so to the
        // right of a vessel facing north. Swapped, it would mirror the vessel.
        VECTOR3 right = crossp(c.up, c.nose);
        // The columns are the vessel's right, up and nose axes in global directions, so the matrix
        // turns vessel coordinates into global ones.
        v->rot =
            _M(right.x, c.up.x, c.nose.x, right.y, c.up.y, c.nose.y, right.z, c.up.z, c.nose.z);
        v->angVel = _V(0, 0, 0);
        // The indicator values are worked out in the frame step, so one frame has to run before
        // they can be read.
        sim.frames(1);
        Quorvel* q = quorvelOf(v);
        EXPECT_NEAR(q->adiPitch, c.pitch, 1e-6);
        EXPECT_NEAR(q->adiBank, c.bank, 1e-6);
        EXPECT_NEAR(q->adiHeading, c.heading, 1e-6);
        // Exact equality, because the animation must receive the very number kept in the member.
        EXPECT_EQ(v->animations[q->animAdiPitch].state, q->adiPitch);
        EXPECT_EQ(v->animations[q->animAdiBank].state, q->adiBank);
        EXPECT_EQ(v->animations[q->animAdiHeading].state, q->adiHeading);
    }
}

// ---------------------------------------------------------------- virtual cockpit

TEST(QuorvelCockpit, EveryPositionGetsTheSameSetup) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    ASSERT_NE(v, nullptr);
    for (int id : {0, 1, 7, -1}) {
        // Turned aside before each call, so a load that leaves the direction alone cannot pass on
        // the value set by the previous one.
        v->cameraDirection = _V(1, 0, 0);
        EXPECT_TRUE(v->iface2()->clbkLoadVC(id));
        EXPECT_TRUE(sameVec(v->cameraDirection, _V(0, 0, 1)));
    }
}

} // namespace
