// The frame: callback order, vessels created and deleted during a frame,
// focus moves, time.
#include "host_fixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

TEST_F(HostTest, VesselDeletingItselfInItsPostStepGoesAtTheEndOfTheFrame) {
    host::Vessel* far = create("Far", "Plain", _V(9.0e6, 0, 0));
    host::Vessel* self = create("Self", "ProbeSelfDelete", _V(7.0e6, 0, 0));
    host::Vessel* near = create("Near", "Plain", _V(7.0e6, 100, 0));
    host::Vessel* last = create("Last", "Probe", _V(7.0e6, 0, 5000));
    ASSERT_TRUE(far && self && near && last);
    ASSERT_TRUE(world->setFocus(self));
    world->step();
    // Still listed when asked inside its own post-step, and the later vessel's
    // post-step still ran in the same frame.
    ASSERT_EQ(probe("Self", "still_listed").size(), 1u);
    EXPECT_NE(probe("Self", "still_listed")[0].find("\"value\":1"), std::string::npos);
    EXPECT_EQ(probe("Last", "poststep").size(), 1u);
    char self_name[] = "Self";
    EXPECT_EQ(oapiGetVesselByName(self_name), nullptr);
    EXPECT_EQ(world->vesselCount(), 3u);
    const int deleted = indexOf("\"type\":\"deleted\",\"name\":\"Self\"");
    const int exit = indexOf("\"what\":\"exit\"");
    const int focus = indexOf("\"type\":\"focus\",\"name\":\"Near\"");
    ASSERT_GE(deleted, 0);
    EXPECT_GT(exit, deleted);
    EXPECT_GT(focus, deleted) << "focus moves to the nearest vessel that accepts it";
    EXPECT_EQ(world->focus(), world->findVessel("Near"));
    world->step();
    EXPECT_EQ(probe("Self", "prestep").size(), 1u);
}

TEST_F(HostTest, DeletionOfTheFocusHonoursAnAlternativeAndFocusRefusal) {
    host::Vessel* a = create("A", "Plain", _V(7.0e6, 0, 0));
    host::Vessel* nf = create("NF", "NoFocus", _V(7.0e6, 1, 0));
    host::Vessel* b = create("B", "Plain", _V(8.0e6, 0, 0));
    ASSERT_TRUE(a && nf && b);
    EXPECT_EQ(world->focus(), a) << "the first vessel that accepts it";
    EXPECT_FALSE(world->setFocus(nf));
    EXPECT_EQ(oapiSetFocusObject(host::toHandle(nf)), nullptr);
    EXPECT_TRUE(oapiDeleteVessel(host::toHandle(a), host::toHandle(b)));
    EXPECT_EQ(world->vesselCount(), 3u) << "nothing happens before the frame ends";
    world->step();
    EXPECT_EQ(world->focus(), b);
    world->requestDelete(b);
    world->flushDeletions();
    EXPECT_EQ(world->focus(), nullptr) << "NF never takes the focus";
}

TEST_F(HostTest, VesselCreatedDuringAFrameJoinsFromTheNextFrame) {
    ASSERT_NE(create("Before", "Probe"), nullptr);
    ASSERT_NE(create("Sp", "ProbeSpawner"), nullptr);
    ASSERT_NE(create("After", "Probe"), nullptr);
    world->step();
    ASSERT_EQ(world->vesselCount(), 4u);
    EXPECT_EQ(world->vesselAt(3)->name, "Sp-Child") << "appended at the end of the list";
    EXPECT_EQ(probe("Sp-Child", "caps_lines").size(), 1u) << "class caps at once";
    EXPECT_EQ(probe("Sp-Child", "prestep").size(), 0u);
    EXPECT_EQ(probe("Sp-Child", "poststep").size(), 0u);
    EXPECT_EQ(probe("After", "poststep").size(), 1u);
    // Same state as its creator at creation.
    EXPECT_DOUBLE_EQ(world->vesselAt(3)->vel.y, 7500);
    world->step();
    EXPECT_EQ(probe("Sp-Child", "prestep").size(), 1u);
    EXPECT_EQ(world->vesselCount(), 4u) << "the spawner creates once";
}

TEST_F(HostTest, StepLengthFollowsTimeAccelerationWhileRunTimeDoesNot) {
    const double mjd0 = world->mjd();
    oapiSetTimeAcceleration(10);
    world->step();
    world->step();
    EXPECT_NEAR(oapiGetSimStep(), 0.2, 1e-12);
    EXPECT_NEAR(oapiGetSimTime(), 0.4, 1e-12);
    EXPECT_NEAR(oapiGetSimMJD() - mjd0, 0.4 / 86400, 1e-10);
    EXPECT_NEAR(oapiGetSysTime(), 0.04, 1e-12);
    oapiSetTimeAcceleration(-1);
    EXPECT_DOUBLE_EQ(oapiGetTimeAcceleration(), 10) << "a non-positive factor is ignored";
}

TEST_F(HostTest, DateIsTheStartDatePlusTheSimulationTimeWithoutDrift) {
    // 0.0137 s has no exact binary form: summing date increments frame by
    // frame drifts away from start + t / 86400, computing it does not.
    world->setMjd(51982.5);
    oapiSetTimeAcceleration(0.685); // base frame 0.02 s -> 0.0137 s steps
    double summed = world->mjd();
    for (int i = 0; i < 200000; ++i) {
        world->step();
        summed += oapiGetSimStep() / 86400.0;
        ASSERT_EQ(oapiGetSimMJD(), 51982.5 + oapiGetSimTime() / 86400.0) << "frame " << i;
    }
    EXPECT_NEAR(oapiGetSimTime(), 2740.0, 1e-6);
    EXPECT_NE(summed, oapiGetSimMJD()) << "the sum drifts; the fixture shows the difference";
    // The time acceleration changes mid-run: still the start date plus the time.
    oapiSetTimeAcceleration(3);
    for (int i = 0; i < 1000; ++i)
        world->step();
    EXPECT_EQ(oapiGetSimMJD(), 51982.5 + oapiGetSimTime() / 86400.0);
}

TEST_F(HostTest, HeldKeysReachTheFocusVesselEveryFrame) {
    ASSERT_NE(create("K", "Probe"), nullptr);
    world->keyDown(OAPI_KEY_W);
    world->step();
    world->step();
    world->keyUp(OAPI_KEY_W);
    world->step();
    EXPECT_EQ(probe("K", "held_w").size(), 2u);
}

TEST_F(HostTest, ModulesGetOneStepPerFrameWhileThePhysicsTakesSubSteps) {
    // 5 km up at 7.5 km/s: dense air that needs short physics steps.
    host::Vessel* low = create("Low", "Probe", _V(6371010.0 + 5000.0, 0, 0));
    ASSERT_NE(low, nullptr);
    oapiSetTimeAcceleration(1000);
    world->step();
    world->step();
    EXPECT_NEAR(oapiGetSimStep(), 20.0, 1e-12);
    const auto pre = probe("Low", "prestep");
    const auto post = probe("Low", "poststep");
    ASSERT_EQ(pre.size(), 2u);
    ASSERT_EQ(post.size(), 2u);
    EXPECT_NE(pre[1].find("\"value\":40"), std::string::npos) << pre[1];
    EXPECT_NE(post[1].find("\"value\":40"), std::string::npos) << post[1];
    // The air slowed it down within the frames instead of throwing it about.
    for (double x : {low->pos.x, low->pos.y, low->pos.z, low->vel.x, low->vel.y, low->vel.z})
        ASSERT_TRUE(std::isfinite(x));
    EXPECT_LT(length(low->vel), 7500.0);
    EXPECT_GT(length(low->pos), 6371010.0 - 1.0);
}

namespace {
// The step length a probe's callback was given, from its event line.
double probeDt(const std::string& line) {
    const size_t at = line.find("\"dt\":");
    return at == std::string::npos ? -1.0 : std::strtod(line.c_str() + at + 5, nullptr);
}
} // namespace

TEST_F(HostTest, AFrameUntilATimeEndsOnItExactlyWithTheModulesGivenItsLength) {
    ASSERT_NE(create("P", "Probe"), nullptr);
    oapiSetTimeAcceleration(0.685); // 0.0137 s frames: no exact binary form
    const double full = 0.02 * 0.685;
    EXPECT_DOUBLE_EQ(world->frameLength(1.0), full);
    for (int i = 0; i < 7; ++i)
        world->stepUntil(0.1);
    EXPECT_LT(world->simTime(), 0.1);
    EXPECT_NEAR(world->frameLength(0.1), 0.1 - 7 * full, 1e-12);
    world->stepUntil(0.1);
    EXPECT_EQ(world->simTime(), 0.1) << "on the end time bit for bit";
    EXPECT_EQ(world->mjd(), world->startMjd() + 0.1 / 86400.0);
    EXPECT_NEAR(oapiGetSimStep(), 0.1 - 7 * full, 1e-12);
    const auto pre = probe("P", "prestep"), post = probe("P", "poststep");
    ASSERT_EQ(pre.size(), 8u);
    ASSERT_EQ(post.size(), 8u);
    EXPECT_NEAR(probeDt(pre[6]), full, 1e-12);
    EXPECT_NEAR(probeDt(pre.back()), 0.1 - 7 * full, 1e-12) << pre.back();
    EXPECT_NEAR(probeDt(post.back()), 0.1 - 7 * full, 1e-12) << post.back();
    EXPECT_NE(pre.back().find("\"value\":0.1,"), std::string::npos) << pre.back();
    // Whole frames again from there.
    world->step();
    EXPECT_NEAR(world->simTime(), 0.1 + full, 1e-12);
    EXPECT_NEAR(oapiGetSimStep(), full, 1e-12);
    // An end within a microsecond after a whole frame: a whole frame that
    // ends on it; an end already passed limits nothing.
    const double near = world->simTime() + full + 5e-7;
    world->stepUntil(near);
    EXPECT_EQ(world->simTime(), near);
    EXPECT_EQ(oapiGetSimStep(), full);
    const double before = world->simTime();
    world->stepUntil(0.05);
    EXPECT_NEAR(world->simTime(), before + full, 1e-12);
    EXPECT_EQ(world->frameCount(), 11);
}
