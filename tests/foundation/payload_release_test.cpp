// Release of members as vessels of their own, driven by the TestCarrier's
// release keys: J arms (0, 0.25, 0) and releases, K releases, A arms (3, 0, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "carrier_scene.h"

namespace {

// Releases members by key press and compares the new vessels with the carrier's state: which
// member leaves, where it starts, how fast, and what it is told about its own members. A key press
// runs the release at once, but a released stage learns of its members by message and stores them
// only at its post-step, so tests that look at its table step the world first. The carrier is
// turned about all three axes, so offsets and velocities must be rotated into the world frame to
// match.
const char* const CARRIER_AROT = "10.000 20.000 30.000";

using Scene = ftest::CarrierScene;

// Gives each scene of these tests the turned attitude in place of the default zero angles.
Scene loadCarrier(const std::vector<std::string>& lines) {
    return ftest::loadCarrier(lines, CARRIER_AROT);
}

// The key is let go again at once. The carrier ignores the key-up, so one call means at most one
// release.
void press(host::World& world, int key) {
    world.keyDown(key);
    world.keyUp(key);
}

std::vector<std::string> namesInUse(const TestCarrier& v) {
    std::vector<std::string> out;
    for (const auto& s : v.slots)
        if (s.inUse) out.push_back(s.name);
    return out;
}

std::vector<int> parentsInUse(const TestCarrier& v) {
    std::vector<int> out;
    for (const auto& s : v.slots)
        if (s.inUse) out.push_back(s.parent);
    return out;
}

// field() keeps the quotes of a JSON string, which is why the expected names contain quotes of
// their own.
std::vector<std::string> messageNames(host::World& world) {
    std::vector<std::string> out;
    for (const auto& e : world.events().ofType("message"))
        out.push_back(ftest::field(e, "name"));
    return out;
}

void expectNear(const VECTOR3& a, const VECTOR3& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Turns a vector from the vessel's frame into the world frame when R is the vessel's rotation
// matrix.
VECTOR3 rotate(const MATRIX3& R, const VECTOR3& v) {
    return mul(R, v);
}

// The numbers are offset x y z, mass, pitch and fuel level. The mesh name is the member name with
// "Mesh" added.
std::string line(const char* kw, const std::string& name, const char* cls, const char* numbers) {
    return std::string(kw) + " " + name + " " + name + "Mesh " + cls + " " + numbers;
}

TEST(PayloadRelease, TheTopOfTheStackIsChosen) {
    struct Case {
        const char* what;
        std::vector<std::string> block;
        const char* released;
        std::vector<std::string> staying;
        std::vector<std::string> messages; // names of the messages sent
        std::vector<int> receivedParents;  // the new vessel's table after a frame
    };
    const char* N = "0.00 0.00 -2.00 10.00 0.00 1.00";
    // The last member leaves alone only when it is at top level; otherwise a stage around it goes.
    // S1 is the first thing inside S0, so the whole of S0 leaves. S2 comes after P1, so it leaves
    // with P3 while S0 and P1 stay.
    const Case cases[] = {
        {"P0, P1 at top level",
         {line("PAYLOAD", "P0", "TestProbe", N), line("PAYLOAD", "P1", "TestProbe", N)},
         "P1",
         {"P0"},
         {},
         {}},
        {"S0 { P1, P2 }",
         {line("STAGE", "S0", "TestCarrier", N), line("PAYLOAD", "P1", "TestProbe", N),
          line("PAYLOAD", "P2", "TestProbe", N), "ENDSTAGE"},
         "S0",
         {},
         {"\"PAYLOAD\"", "\"PAYLOAD\"", "\"ENDSTAGE\""},
         {-1, -1}},
        {"S0 { S1 { P2 } }",
         {line("STAGE", "S0", "TestCarrier", N), line("STAGE", "S1", "TestCarrier", N),
          line("PAYLOAD", "P2", "TestProbe", N)},
         "S0",
         {},
         {"\"STAGE\"", "\"PAYLOAD\"", "\"ENDSTAGE\"", "\"ENDSTAGE\""},
         {-1, 0}},
        {"S0 { P1, S2 { P3 } }",
         {line("STAGE", "S0", "TestCarrier", N), line("PAYLOAD", "P1", "TestProbe", N),
          line("STAGE", "S2", "TestCarrier", N), line("PAYLOAD", "P3", "TestProbe", N)},
         "S2",
         {"S0", "P1"},
         {"\"PAYLOAD\"", "\"ENDSTAGE\""},
         {-1}},
        {"S0 { S1 { P2 }, P3 }",
         {line("STAGE", "S0", "TestCarrier", N), line("STAGE", "S1", "TestCarrier", N),
          line("PAYLOAD", "P2", "TestProbe", N), "ENDSTAGE", line("PAYLOAD", "P3", "TestProbe", N)},
         "S0",
         {},
         {"\"STAGE\"", "\"PAYLOAD\"", "\"ENDSTAGE\"", "\"PAYLOAD\"", "\"ENDSTAGE\""},
         {-1, 0, -1}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        Scene s = loadCarrier(tc.block);
        ASSERT_NE(s.carrier, nullptr);
        // J and not K, so the armed velocity is used here. The choice of the member does not
        // depend on it.
        press(*s.world, OAPI_KEY_J);
        ASSERT_NE(s.carrier->lastReleased, nullptr);
        EXPECT_STREQ(s.carrier->lastReleased->GetName(), tc.released);
        EXPECT_EQ(namesInUse(*s.carrier), tc.staying);
        // A released stage is sent its contents in block form, closed by one more ENDSTAGE for
        // itself. In the third case P2 is therefore followed by two, one for S1 and one for S0,
        // although the scenario block had none.
        EXPECT_EQ(messageNames(*s.world), tc.messages);
        EXPECT_EQ(s.record->meshes.size(), 2 + tc.staying.size()) << "rebuilt after the release";

        // A payload is sent no messages, so there is no table to check after a step.
        if (tc.receivedParents.empty()) continue;
        s.world->step();
        host::Vessel* released = s.world->findVessel(tc.released);
        ASSERT_NE(released, nullptr);
        // The cast is valid because the stages released in these cases are of class TestCarrier.
        auto* stage = static_cast<TestCarrier*>(released->iface);
        // Parents are slot numbers in the new vessel's own table. In the last case S1 becomes slot
        // 0 at top level, P2 gets parent 0, and P3 returns to -1 after S1 is closed.
        EXPECT_EQ(parentsInUse(*stage), tc.receivedParents) << "one level less deep";
        EXPECT_EQ(released->meshes.size(), 2 + tc.receivedParents.size());
    }
}

TEST(PayloadRelease, ReleasedMemberStartsWhereItWasDrawnAndTurnedByItsPitch) {
    for (double pitch : {0.0, 90.0, -30.0}) {
        SCOPED_TRACE("pitch " + std::to_string(pitch));
        char numbers[100];
        std::snprintf(numbers, sizeof numbers, "0.00 1.20 -6.00 350.00 %.2f 0.50", pitch);
        Scene s = loadCarrier({line("PAYLOAD", "P0", "TestProbe", numbers)});
        ASSERT_NE(s.carrier, nullptr);
        // Taken before the key press, as the reference for the new vessel's start.
        const MATRIX3 R = s.record->rot;
        const VECTOR3 pos = s.record->pos, vel = s.record->vel;

        press(*s.world, OAPI_KEY_J);
        host::Vessel* p = s.world->findVessel("P0");
        ASSERT_NE(p, nullptr);
        expectNear(p->pos, pos + rotate(R, _V(0, 1.2, -6)), 1e-6);
        // The velocity armed by J is given in the carrier's frame and added to the carrier's own
        // after rotation. It replaces the one derived from the member's offset.
        expectNear(p->vel, vel + rotate(R, _V(0, 0.25, 0)), 1e-9);

        // The pitch turns the member about the carrier's x axis. At 90 degrees cos is 0 and sin is
        // 1, so the member's y axis lies along the carrier's z and its z axis along the carrier's
        // -y, while x stays as it was.
        const double a = pitch * RAD;
        expectNear(rotate(p->rot, _V(1, 0, 0)), rotate(R, _V(1, 0, 0)), 1e-12);
        expectNear(rotate(p->rot, _V(0, 1, 0)), rotate(R, _V(0, std::cos(a), std::sin(a))), 1e-12);
        expectNear(rotate(p->rot, _V(0, 0, 1)), rotate(R, _V(0, -std::sin(a), std::cos(a))), 1e-12);
        // Without pitch the member takes over the carrier's matrix, so the tolerance can be far
        // tighter than after a rotation.
        if (pitch == 0.0) {
            for (int i = 0; i < 9; ++i)
                EXPECT_NEAR(p->rot.data[i], R.data[i], 1e-15);
        }

        // The last number of the line is a fraction: 0.50 of 80 makes 40.
        EXPECT_DOUBLE_EQ(p->iface->GetFuelMass(), 0.5 * 80.0);
        EXPECT_FALSE(s.carrier->slots[0].inUse);
        // The rebuild after the release takes the member's 350 off again and leaves the own mass.
        EXPECT_DOUBLE_EQ(s.record->emptyMass, TestCarrier::OWN_MASS);
    }
}

TEST(PayloadRelease, ArmedVelocityServesExactlyOneRelease) {
    Scene s = loadCarrier({
        line("PAYLOAD", "P0", "TestProbe", "3.00 4.00 0.00 10.00 0.00 1.00"), // own (1.2, 1.6, 0)
        line("PAYLOAD", "P1", "TestProbe", "0.00 0.00 5.00 10.00 0.00 1.00"), // own (0, 0, 0.5)
    });
    ASSERT_NE(s.carrier, nullptr);
    const MATRIX3 R = s.record->rot;
    const VECTOR3 vel = s.record->vel;

    press(*s.world, OAPI_KEY_A);
    // P1 is in the last slot and leaves first, with the armed (3, 0, 0) and not its own (0, 0,
    // 0.5).
    press(*s.world, OAPI_KEY_K);
    host::Vessel* p1 = s.world->findVessel("P1");
    ASSERT_NE(p1, nullptr);
    expectNear(p1->vel, vel + rotate(R, _V(3, 0, 0)), 1e-9);

    // Nothing was armed again, so P0 leaves with the velocity from its offset: (3, 4, 0) scaled to
    // length 2.
    press(*s.world, OAPI_KEY_K);
    host::Vessel* p0 = s.world->findVessel("P0");
    ASSERT_NE(p0, nullptr);
    expectNear(p0->vel, vel + rotate(R, _V(1.2, 1.6, 0)), 1e-9);

    // Nothing left: nothing happens, and an armed velocity stays armed.
    press(*s.world, OAPI_KEY_A);
    press(*s.world, OAPI_KEY_K);
    // The key is handled even with an empty table and overwrites the earlier result with null.
    EXPECT_EQ(s.carrier->lastReleased, nullptr);
    EXPECT_TRUE(s.carrier->releaseVelocityArmed);
    ASSERT_TRUE(ftest::sendMessage(s.carrier, "PAYLOAD",
                                   "PAYLOAD P2 M TestProbe 0.00 0.00 5.00 10.00 0.00 1.00"));
    // The message waits until the post-step. Without this step the table would still be empty at
    // the next key press.
    s.world->step();
    press(*s.world, OAPI_KEY_K);
    host::Vessel* p2 = s.world->findVessel("P2");
    ASSERT_NE(p2, nullptr);
    // Read from the record again, because the step has moved the carrier on. P2's own velocity
    // would have been (0, 0, 0.5), so the (3, 0, 0) shows that the earlier arming was still in
    // force.
    expectNear(p2->vel, s.record->vel + rotate(s.record->rot, _V(3, 0, 0)), 1e-9);
    EXPECT_FALSE(s.carrier->releaseVelocityArmed);
}

TEST(PayloadRelease, StageHandsItsMembersOverWithOffsetsFromTheStage) {
    Scene s = loadCarrier({
        line("STAGE", "S0", "TestCarrier", "0.00 0.00 -6.00 1500.00 0.00 1.00"),
        line("PAYLOAD", "P1", "TestProbe", "0.00 1.00 -6.00 300.00 90.00 0.25"),
        line("PAYLOAD", "P2", "TestProbe", "0.00 -1.00 -7.00 200.00 0.00 0.50"),
        "ENDSTAGE",
    });
    ASSERT_NE(s.carrier, nullptr);
    const MATRIX3 R = s.record->rot;
    press(*s.world, OAPI_KEY_J);

    auto events = s.world->events().ofType("message");
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events)
        EXPECT_EQ(ftest::field(e, "to"), "\"S0\"");
    // Offsets are sent relative to the stage at (0, 0, -6): P1 goes from z = -6 to 0, and P2 from
    // -7 to -1. Mass, pitch and fuel level are passed on unchanged.
    EXPECT_EQ(ftest::field(events[0], "text"),
              "\"PAYLOAD P1 P1Mesh TestProbe 0.00 1.00 0.00 300.00 90.00 0.25\"");
    EXPECT_EQ(ftest::field(events[1], "text"),
              "\"PAYLOAD P2 P2Mesh TestProbe 0.00 -1.00 -1.00 200.00 0.00 0.50\"");
    EXPECT_EQ(ftest::field(events[2], "text"), "\"ENDSTAGE\"");
    EXPECT_TRUE(namesInUse(*s.carrier).empty());

    host::Vessel* stage = s.world->findVessel("S0");
    ASSERT_NE(stage, nullptr);
    // The stage has no pitch, so it starts with the carrier's attitude.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(stage->rot.data[i], R.data[i], 1e-15);

    // The stage vessel reads its members at its next post-step and shows them.
    s.world->step();
    auto* received = static_cast<TestCarrier*>(stage->iface);
    EXPECT_EQ(namesInUse(*received), (std::vector<std::string>{"P1", "P2"}));
    EXPECT_DOUBLE_EQ(received->slots[0].pitch, 90.0);
    EXPECT_EQ(ftest::meshNames(*stage),
              (std::vector<std::string>{"TestCarrierHull", "TestCarrierDeck", "P1Mesh", "P2Mesh"}));
    // Mesh 3 is P2, after the hull, the deck and P1. Its offset is now measured from the stage.
    EXPECT_NEAR(stage->meshes[3].offset.z, -1.0, 1e-12);
    // 1000 + 300 + 200 = 1500. The new vessel counts its own mass and its members' and not the
    // 1500 of the stage line.
    EXPECT_DOUBLE_EQ(stage->emptyMass, TestCarrier::OWN_MASS + 500.0);
}

TEST(PayloadRelease, RefusedStageStaysWithItsMembers) {
    Scene s = loadCarrier({
        line("STAGE", "S0", "NoSuchClass", "0.00 0.00 -6.00 1500.00 0.00 1.00"),
        line("PAYLOAD", "P1", "TestProbe", "0.00 1.00 -6.00 300.00 0.00 0.25"),
        "ENDSTAGE",
    });
    ASSERT_NE(s.carrier, nullptr);
    // The host cannot create a vessel of the unknown class, so the release fails after the
    // velocity has been armed. In contrast to a key press on an empty table, this attempt uses the
    // velocity up.
    press(*s.world, OAPI_KEY_J);
    EXPECT_EQ(s.carrier->lastReleased, nullptr);
    EXPECT_EQ(namesInUse(*s.carrier), (std::vector<std::string>{"S0", "P1"}));
    EXPECT_EQ(parentsInUse(*s.carrier), (std::vector<int>{-1, 0}));
    EXPECT_FALSE(s.carrier->releaseVelocityArmed) << "the armed velocity is used up";
    // The members are not handed over when there is no new vessel to receive them.
    EXPECT_TRUE(s.world->events().ofType("message").empty());
    EXPECT_EQ(s.world->events().ofType("create_failed").size(), 1u);
    EXPECT_EQ(ftest::meshNames(*s.record),
              (std::vector<std::string>{"TestCarrierHull", "TestCarrierDeck", "S0Mesh", "P1Mesh"}));
    // The stage line, the payload line and the closing ENDSTAGE, as they were loaded.
    EXPECT_EQ(ftest::savedOwnLines(host::scenarioText(*s.world), "C1").size(), 3u);
}

TEST(PayloadRelease, RefusedPayloadStaysInTheTableWithItsMass) {
    Scene s = loadCarrier({
        line("PAYLOAD", "P0", "TestProbe", "0.00 0.00 5.00 10.00 0.00 1.00"),
        line("PAYLOAD", "P1", "NoSuchClass", "0.00 0.00 5.00 20.00 0.00 1.00"),
    });
    ASSERT_NE(s.carrier, nullptr);
    const double mass = s.carrier->GetPayloadMass();
    press(*s.world, OAPI_KEY_K);
    EXPECT_EQ(s.carrier->lastReleased, nullptr);
    EXPECT_EQ(namesInUse(*s.carrier), (std::vector<std::string>{"P0", "P1"}));
    // Exact equality, because a refused release must leave the summed slots untouched.
    EXPECT_EQ(s.carrier->GetPayloadMass(), mass);
    // Only the carrier exists. P0 could have been created, so the count also shows that the
    // release does not move on to the next member when the top one is refused.
    EXPECT_EQ(s.world->vesselCount(), 1u);
    EXPECT_EQ(ftest::meshNames(*s.record),
              (std::vector<std::string>{"TestCarrierHull", "TestCarrierDeck", "P0Mesh", "P1Mesh"}));
}

// Another vessel holds the member's name: the member leaves under the name
// with a number, the other vessel stays as it was.
TEST(PayloadRelease, AMemberWhoseNameIsTakenLeavesUnderANumberedName) {
    struct Case {
        const char* what;
        std::vector<std::string> block;
        std::vector<std::string> taken;
        const char* released;
    };
    const char* N = "0.00 0.00 5.00 10.00 0.00 1.00";
    // Numbering starts at 2 and goes on to the first free name: with P0 and P0-2 taken, the member
    // becomes P0-3.
    const Case cases[] = {
        {"payload", {line("PAYLOAD", "P0", "TestProbe", N)}, {"P0"}, "P0-2"},
        {"payload, two taken", {line("PAYLOAD", "P0", "TestProbe", N)}, {"P0", "P0-2"}, "P0-3"},
        {"stage",
         {line("STAGE", "S0", "TestCarrier", N), line("PAYLOAD", "P1", "TestProbe", N), "ENDSTAGE"},
         {"S0"},
         "S0-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = loadCarrier(c.block);
        ASSERT_NE(s.carrier, nullptr);
        std::vector<host::Vessel*> others;
        for (const std::string& name : c.taken) {
            VESSELSTATUS vs = ftest::orbitStatus();
            // Puts the vessels that hold the names 5000 away from the orbit position the carrier
            // starts from.
            vs.rpos.z += 5000.0;
            others.push_back(s.world->createVessel(name, "TestProbe", &vs, 1));
            ASSERT_NE(others.back(), nullptr);
        }
        press(*s.world, OAPI_KEY_K);
        ASSERT_NE(s.carrier->lastReleased, nullptr);
        EXPECT_STREQ(s.carrier->lastReleased->GetName(), c.released);
        EXPECT_TRUE(namesInUse(*s.carrier).empty());
        // Comparing pointers shows that each name still leads to the same vessel and that none was
        // replaced.
        for (size_t i = 0; i < c.taken.size(); ++i)
            EXPECT_EQ(s.world->findVessel(c.taken[i]), others[i]);
        // The carrier and the released vessel make 2, plus those that held the names: 4 in the
        // case with two names taken.
        EXPECT_EQ(s.world->vesselCount(), 2u + c.taken.size());
    }
}

} // namespace
