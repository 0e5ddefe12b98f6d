// The pilot's keys: selection by the keyboard state with Shift and Ctrl
// rules, the one-second debounce, and what each row does.
#include "test_flight_fixture.h"

#include "host/world/vessel_records.h"

using namespace sptest;

namespace {

const int LSHIFT = OAPI_KEY_LSHIFT, RSHIFT = OAPI_KEY_RSHIFT;
const int LCTRL = OAPI_KEY_LCONTROL, RCTRL = OAPI_KEY_RCONTROL;

// The held keys and the key named by the event are kept apart because they may differ. A result of
// 1 means the vessel consumed the event, 0 that it passed it on.
struct SelectionCase {
    const char* what;
    std::vector<int> held;
    int eventKey;
    bool down;
    int result;
    int32_t gearState; // after the event (gear starts up, state 0)
};

TEST(KeySelection, GoesByTheHeldKeysWithShiftAndCtrlRules) {
    // One event runs at most one row, the first in the vessel's order whose key is held: with J
    // and G held, J is consumed and the gear stays at 0; with G and K held, the gear moves and the
    // doors do not. Alt does not block a row, while Shift and Ctrl do.
    const SelectionCase cases[] = {
        {"G", {OAPI_KEY_G}, OAPI_KEY_G, true, 1, 3},
        {"G released", {}, OAPI_KEY_G, false, 0, 0},
        {"G held, event of another key", {OAPI_KEY_G}, OAPI_KEY_A, true, 1, 3},
        {"a key without a row", {OAPI_KEY_A}, OAPI_KEY_A, true, 0, 0},
        {"left shift + G", {LSHIFT, OAPI_KEY_G}, OAPI_KEY_G, true, 0, 0},
        {"right shift + G", {RSHIFT, OAPI_KEY_G}, OAPI_KEY_G, true, 0, 0},
        {"left ctrl + G", {LCTRL, OAPI_KEY_G}, OAPI_KEY_G, true, 0, 0},
        {"right ctrl + J", {RCTRL, OAPI_KEY_J}, OAPI_KEY_J, true, 0, 0},
        {"alt + G", {OAPI_KEY_LALT, OAPI_KEY_G}, OAPI_KEY_G, true, 1, 3},
        {"J before G", {OAPI_KEY_G, OAPI_KEY_J}, OAPI_KEY_G, true, 1, 0},
        {"G before K", {OAPI_KEY_K, OAPI_KEY_G}, OAPI_KEY_K, true, 1, 3},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new simulation, since a key that acts changes the gear state and starts
        // its one-second delay.
        Sim sim;
        host::Vessel* v = sim.create("Q1", "Quorvel");
        Quorvel* q = quorvelOf(v);
        EXPECT_EQ(keyResult(v, c.held, c.eventKey, c.down), c.result);
        EXPECT_EQ(q->gearState, c.gearState);
        EXPECT_EQ(q->doorsState, 0); // K never acted
    }
}

TEST(KeySelection, ShiftOrCtrlWithAnyRowKeyDoesNothing) {
    const int rowKeys[] = {OAPI_KEY_J, OAPI_KEY_G, OAPI_KEY_K, OAPI_KEY_B,
                           OAPI_KEY_P, OAPI_KEY_O, OAPI_KEY_E};
    const int modifiers[] = {LSHIFT, RSHIFT, LCTRL, RCTRL};
    for (int m : modifiers) {
        for (int k : rowKeys) {
            // Ctrl with E is a command of its own, so it is left out of the rule tested here.
            if ((m == LCTRL || m == RCTRL) && k == OAPI_KEY_E) continue; // ejection
            SCOPED_TRACE(std::to_string(m) + "+" + std::to_string(k));
            Sim sim;
            host::Vessel* v = sim.create("Q1", "QuorvelWTranstage");
            Quorvel* q = quorvelOf(v);
            // The stack has a stage for J to drop, and the open hatch meets E's condition, so both
            // keys would visibly act if the modifier were ignored.
            q->hatchState = 1;
            press(sim.world, k, {m});
            // The key is tried twice, through the world and then directly on the vessel. A press
            // held back by the delay would still return 1, so the 0 shows that the modifier
            // stopped it and not the debounce.
            EXPECT_EQ(keyResult(v, {m, k}, k), 0);
            // The states are never negative, so a sum of 0 means that each of the three is still
            // 0.
            EXPECT_EQ(q->gearState + q->doorsState + q->brakesState, 0);
            EXPECT_EQ(q->hatchState, 1);
            EXPECT_FALSE(q->brakesOn);
            EXPECT_EQ(q->configuration, 0);
            EXPECT_FALSE(q->ejected);
            // A count of one rules out a dropped stage, an ejected pilot and an astronaut outside.
            EXPECT_EQ(sim.world.vesselCount(), 1u);
        }
    }
}

TEST(KeyDebounce, ASecondPressWithinOneSecondIsConsumedWithoutAction) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    Quorvel* q = quorvelOf(v);
    press(sim.world, OAPI_KEY_G);
    ASSERT_EQ(q->gearState, 3);
    // The default step is 0.02 s, so 49 frames end just inside the delay and the single frame
    // further down reaches exactly one second, at which the key acts again.
    sim.frames(49); // 0.98 s
    // The result is 1 although nothing moves: a held-back press is still consumed.
    EXPECT_EQ(keyResult(v, {OAPI_KEY_G}, OAPI_KEY_G), 1);
    EXPECT_EQ(q->gearState, 3);
    // Another key is not held back by G's delay.
    press(sim.world, OAPI_KEY_B);
    EXPECT_EQ(q->brakesState, 3);
    sim.frames(1); // 1.0 s
    press(sim.world, OAPI_KEY_G);
    EXPECT_EQ(q->gearState, 2);
}

TEST(KeyRows, GearStopsAndReplaysItsSound) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    (void)v;
    press(sim.world, OAPI_KEY_G);
    const auto sounds = eventsWith(sim.world, "sound", {"\"vessel\":\"Q1\"", "\"wave\":20"});
    // The order matters: the stop must come before the play, so that a sound still running from an
    // earlier press starts again from its beginning.
    ASSERT_EQ(sounds.size(), 3u); // load, stop, play
    EXPECT_NE(sounds[1].find("\"op\":\"stop\""), std::string::npos);
    EXPECT_NE(sounds[2].find("\"op\":\"play\""), std::string::npos);
}

TEST(KeyRows, BrakesInvertTheCommandAndToggle) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    Quorvel* q = quorvelOf(v);
    press(sim.world, OAPI_KEY_B);
    EXPECT_TRUE(q->brakesOn);
    EXPECT_EQ(q->brakesState, 3);
    // Without this wait the second press would be consumed by B's delay and the brakes would stay
    // commanded on.
    waitKeyDelay(sim);
    press(sim.world, OAPI_KEY_B);
    EXPECT_FALSE(q->brakesOn);
    EXPECT_EQ(q->brakesState, 2);
}

TEST(KeyRows, HatchTogglesUntilThePilotHasEjected) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    Quorvel* q = quorvelOf(v);
    press(sim.world, OAPI_KEY_P);
    EXPECT_EQ(q->hatchState, 3);
    waitKeyDelay(sim);
    // The flag is set directly, so the hatch alone is tested without running an ejection. Had the
    // key acted, the hatch would have gone from 3 to 2.
    q->ejected = true;
    press(sim.world, OAPI_KEY_P);
    EXPECT_EQ(q->hatchState, 3);
}

TEST(KeyRows, AutopilotOffKillsRotationAndThrustOnlyOnTheLaunchStack) {
    struct Case {
        const char* cls;
        bool stack;
    } cases[] = {{"QuorvelWTranstage", true}, {"QuorvelWDeorbit", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Sim sim;
        host::Vessel* v = sim.create("Q1", c.cls);
        Quorvel* q = quorvelOf(v);
        sim.frames(1);
        q->autopilotOn = true;
        v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 0.04);
        // These values are exact in binary, so the comparisons below can use a tolerance of zero.
        v->iface->SetAttitudeRotLevel(_V(0.5, -0.25, 0.125));
        press(sim.world, OAPI_KEY_O);
        EXPECT_FALSE(q->autopilotOn);
        // The autopilot goes off for both vessels, but only the one with an upper stage also gets
        // the rotation kill, centred controls and zero main thrust. With just the deorbit stage
        // the pilot's inputs are left as they were.
        EXPECT_EQ(killRotation(v), c.stack);
        if (c.stack) {
            EXPECT_TRUE(sameVec(v->rotLevel, _V(0, 0, 0), 0.0));
            EXPECT_EQ(mainLevel(v), 0.0);
        } else {
            EXPECT_TRUE(sameVec(v->rotLevel, _V(0.5, -0.25, 0.125), 0.0));
            EXPECT_EQ(mainLevel(v), 0.04);
        }
    }
}

TEST(KeyRows, JReleasesThePayloadOnceTheDoorsAreEvenSlightlyOpen) {
    struct Case {
        const char* cls;
        double doorsPos;
        // With the doors fully shut J drops the current stage; at 0.001 it already releases the
        // payload instead. The spaceplane alone has no stage, so J releases the payload there even
        // with the doors shut.
        bool separates;
    } cases[] = {
        {"QuorvelWTranstage", 0.0, true}, {"QuorvelWTranstage", 0.001, false},
        {"QuorvelWDeorbit", 0.0, true},   {"QuorvelWDeorbit", 0.5, false},
        {"Quorvel", 0.0, false},          {"Quorvel", 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.doorsPos));
        Sim sim;
        host::Vessel* v = sim.create("Q1", c.cls);
        Quorvel* q = quorvelOf(v);
        sim.frames(1);
        loadPayload(sim, v, "PAYLOAD P1 probe Dummy 0.00 1.20 -6.00 350.00 0.00 0.50");
        ASSERT_TRUE(q->slots[0].inUse);
        q->doorsPos = c.doorsPos;
        const int config = q->configuration;
        press(sim.world, OAPI_KEY_J);

        host::Vessel* payload = vesselNamed(sim.world, "P1");
        // Each press does exactly one of the two, so the payload appears as a vessel just when no
        // stage separates.
        EXPECT_EQ(payload == nullptr, c.separates);
        EXPECT_EQ(q->configuration, c.separates ? config + 1 : config);
        if (payload) {
            // The offset is the one given in the payload line, turned from the vessel's axes into
            // the world's. The payload also moves off upwards at 0.25 m/s relative to the
            // spaceplane.
            EXPECT_TRUE(sameVec(payload->pos, v->pos + mul(v->rot, _V(0, 1.2, -6)), 1e-6));
            EXPECT_TRUE(sameVec(payload->vel, v->vel + mul(v->rot, _V(0, 0.25, 0)), 1e-9));
            EXPECT_FALSE(q->slots[0].inUse);
        }
    }
}

TEST(KeyRows, JIsPassedOnAfterThrustTerminationWhileTheDefaultTankHoldsFuel) {
    struct Case {
        bool terminated;
        double fuel;
        // J is passed on only when both conditions hold, thrust terminated and fuel left in the
        // tank. If either fails the key is consumed and the payload is released.
        int result;
    } cases[] = {{true, 50.0, 0}, {true, 0.0, 1}, {false, 50.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.terminated) + " " + std::to_string(c.fuel));
        Sim sim;
        host::Vessel* v = sim.create("Q1", "Quorvel");
        Quorvel* q = quorvelOf(v);
        sim.frames(1);
        loadPayload(sim, v, "PAYLOAD P1 probe Dummy 0.00 1.20 -6.00 350.00 0.00 0.50");
        ASSERT_TRUE(q->slots[0].inUse);
        q->thrustTerminated = c.terminated;
        v->iface->SetPropellantMass(q->rcsTank, c.fuel);
        EXPECT_EQ(keyResult(v, {OAPI_KEY_J}, OAPI_KEY_J), c.result);
        EXPECT_EQ(vesselNamed(sim.world, "P1") != nullptr, c.result == 1);
    }
}

TEST(KeyRows, BayDoorsTellTheCapturedPayloadAndUndockWhenClosing) {
    struct Case {
        int32_t doorsBefore, doorsAfter;
        // Undocking follows the new state: it happens when the doors turn to closing, state 2,
        // whether they were open or still opening.
        bool undocks;
    } cases[] = {{0, 3, false}, {1, 2, true}, {3, 2, true}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doorsBefore);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "Quorvel");
        Quorvel* q = quorvelOf(v);
        sim.create("P", "QuorvelFixtures/Bolt");
        sim.frames(1); // captures P and takes over its port
        ASSERT_NE(q->capturedPayload, nullptr);
        // The docking vessel is created after the capture step, so it cannot be the one captured.
        // It is mated to the spaceplane's port, which now stands in for the payload's.
        host::Vessel* docker = sim.create("D", "QuorvelFixtures/Docker", 50.0);
        host::mateDocks(v->docks[0].get(), docker->docks[0].get());
        q->doorsState = c.doorsBefore;
        press(sim.world, OAPI_KEY_K);
        EXPECT_EQ(q->doorsState, c.doorsAfter);
        // The message goes out once per press in either direction, while only closing breaks the
        // docking.
        EXPECT_EQ(eventsWith(sim.world, "message",
                             {"\"to\":\"P\"", "\"name\":\"MSG\"", "\"text\":\"REVERTPROTRUSIONS\""})
                      .size(),
                  1u);
        EXPECT_EQ(docker->docks[0]->mate == nullptr, c.undocks);
    }
}

TEST(KeyRows, BayDoorsSendNothingOnceTheCapturedPayloadIsGone) {
    Sim sim;
    host::Vessel* v = sim.create("Q1", "Quorvel");
    Quorvel* q = quorvelOf(v);
    host::Vessel* p = sim.create("P", "QuorvelFixtures/Bolt");
    sim.frames(1);
    ASSERT_NE(q->capturedPayload, nullptr);
    oapiDeleteVessel(host::toHandle(p));
    // A step runs after the deletion request, so the spaceplane has a chance to notice the loss
    // before the key is pressed.
    sim.frames(1);
    // Another vessel now stands where the payload was in the list.
    sim.create("P2", "QuorvelFixtures/Docker");
    press(sim.world, OAPI_KEY_K);
    EXPECT_EQ(q->doorsState, 3);
    // The doors must still move, but no message may go to any vessel, including the newcomer P2.
    EXPECT_TRUE(sim.world.events().ofType("message").empty());
}

TEST(KeyRows, EvaNeedsTheHatchFullyOpen) {
    // These are all the states other than 1, the open one: shut and both moving states must each
    // keep the astronaut inside.
    for (int32_t hatch : {0, 2, 3}) {
        SCOPED_TRACE(hatch);
        Sim sim;
        host::Vessel* v = sim.create("Q1", "Quorvel");
        Quorvel* q = quorvelOf(v);
        q->hatchState = hatch;
        press(sim.world, OAPI_KEY_E);
        EXPECT_FALSE(q->evaActive);
        EXPECT_EQ(sim.world.vesselCount(), 1u);
    }
}

} // namespace
