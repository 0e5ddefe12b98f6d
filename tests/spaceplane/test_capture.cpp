// Payload capture at the bay point: which vessels are taken, how the docking
// port changes hands, and what a second capture does.
//
// The test payloads (QuorvelFixtures/...) hang by their "BOLT" point at
// (0, 0, 4.8) with their centre on the spaceplane's: created with the
// spaceplane's state, their bolt lies exactly on the bay point. Moving the
// bolt point moves it off the bay point by exactly that much.
#include "test_flight_fixture.h"

#include "host/world/vessel_records.h"

using namespace sptest;

namespace {

host::Attachment* bayPoint(host::Vessel* v) {
    for (const auto& a : v->childPoints)
        if (a->id == "X") return a.get();
    return nullptr;
}

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        q = quorvelOf(v);
    }
    host::Vessel* payload(const std::string& name, const std::string& cls) {
        host::Vessel* p = sim.create(name, cls);
        EXPECT_NE(p, nullptr);
        return p;
    }
    Sim sim;
    host::Vessel* v = nullptr;
    Quorvel* q = nullptr;
};

TEST_F(CaptureTest, FirstFrameCapturesAndTakesOverThePayloadsDockingPort) {
    host::Vessel* p = payload("P", "QuorvelFixtures/Bolt");
    sim.frames(1);

    EXPECT_EQ(bayPoint(v)->other, p);
    EXPECT_EQ(p->attachedParent(), v);
    EXPECT_EQ(q->capturedPayload, host::toHandle(p));
    EXPECT_EQ(q->capturedPayloadIface, p->iface);
    EXPECT_EQ(q->capturedPayloadMass, 1200.0);
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_TRUE(sameVec(v->docks[0]->pos, _V(0, 1.5, 0.5 + 4.8)));
    EXPECT_TRUE(sameVec(v->docks[0]->dir, _V(0, 1, 0)));
    EXPECT_TRUE(sameVec(v->docks[0]->rot, _V(0, 0, 1)));
    EXPECT_TRUE(p->docks.empty());
    // The captured mass enters the empty mass at the next application.
    EXPECT_EQ(v->emptyMass, 5055.0);
    press(sim.world, OAPI_KEY_G); // G does not apply; J does
    EXPECT_EQ(v->emptyMass, 5055.0);
    press(sim.world, OAPI_KEY_J);
    EXPECT_EQ(v->emptyMass, 5055.0 + 1200.0);
}

TEST(Capture, BoltMustLieCloserThanAQuarterMetre) {
    struct Case {
        VECTOR3 shift;
        bool captured;
    } cases[] = {{{{0.24, 0, 0}}, true},
                 {{{0.25, 0, 0}}, false},
                 {{{0, 0, -0.24}}, true},
                 {{{0, 0.25, 0}}, false},
                 {{{0.15, 0.15, 0.1}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(vecText(c.shift));
        Sim local;
        host::Vessel* sp = local.create("Q1", "Quorvel");
        host::Vessel* p = local.create("P", "QuorvelFixtures/BoltNoDock");
        host::Attachment* bolt = p->parentPoints[0].get();
        p->iface->SetAttachmentParams(reinterpret_cast<ATTACHMENTHANDLE>(bolt), bolt->pos + c.shift,
                                      bolt->dir, bolt->rot);
        local.frames(1);
        EXPECT_EQ(quorvelOf(sp)->capturedPayload != nullptr, c.captured);
        EXPECT_EQ(sp->docks.size(), c.captured ? 0u : 1u);
    }
}

TEST(Capture, PointIdsAndSizeDecideWhichVesselsAreLookedAt) {
    struct Case {
        const char* cls;
        bool captured;
    } cases[] = {
        {"QuorvelFixtures/Bolt", true},
        {"QuorvelFixtures/BoltSuffix", true}, // "BOLT_AFT": the first four characters count
        {"QuorvelFixtures/BoltLower", false}, // "bolt"
        {"QuorvelFixtures/BoltSmall", false}, // smaller than its distance to the bay point
        {"QuorvelFixtures/Docker", false},    // no points at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        Sim local;
        host::Vessel* sp = local.create("Q1", "Quorvel");
        host::Vessel* p = local.create("P", c.cls);
        local.frames(1);
        EXPECT_EQ(quorvelOf(sp)->capturedPayload == host::toHandle(p), c.captured);
        EXPECT_EQ(p->attachedParent() == sp, c.captured);
    }
}

TEST_F(CaptureTest, WithTwoCandidatesBothAreTakenInOrderAndTheLastOneIsKept) {
    host::Vessel* a = payload("A", "QuorvelFixtures/Bolt");
    host::Vessel* b = payload("B", "QuorvelFixtures/BoltSuffix");
    sim.frames(1);
    EXPECT_EQ(q->capturedPayload, host::toHandle(b));
    EXPECT_EQ(q->capturedPayloadMass, 1300.0);
    // Each gave up its port in turn; the spaceplane's port sits on the last.
    EXPECT_TRUE(a->docks.empty());
    EXPECT_TRUE(b->docks.empty());
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_EQ(eventsWith(sim.world, "attach", {"\"child\":\"A\""}).size(), 1u);
}

TEST_F(CaptureTest, APayloadWithoutPortTakesTheSpaceplanesPortAfterUndocking) {
    host::Vessel* docker = payload("D", "QuorvelFixtures/Docker");
    host::mateDocks(v->docks[0].get(), docker->docks[0].get());
    payload("P", "QuorvelFixtures/BoltNoDock");
    sim.frames(1);
    EXPECT_TRUE(v->docks.empty());
    EXPECT_EQ(docker->docks[0]->mate, nullptr);
    EXPECT_EQ(eventsWith(sim.world, "undock", {"\"vessel\":\"Q1\""}).size(), 1u);
}

TEST_F(CaptureTest, HeldPayloadIsOnlyReattachedOnJ) {
    host::Vessel* p = payload("P", "QuorvelFixtures/Bolt");
    sim.frames(1);
    ASSERT_EQ(q->capturedPayload, host::toHandle(p));
    const VECTOR3 ownPort = v->docks[0]->pos;
    // The payload gets a new port and mass; J looks again.
    p->iface->CreateDock(_V(0, -1, 0), _V(0, -1, 0), _V(0, 0, 1));
    p->iface->SetEmptyMass(1500.0);
    sim.frames(1);
    press(sim.world, OAPI_KEY_J);
    EXPECT_EQ(p->attachedParent(), v);
    EXPECT_EQ(q->capturedPayloadMass, 1500.0);
    EXPECT_EQ(p->docks.size(), 1u);
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_TRUE(sameVec(v->docks[0]->pos, ownPort));
    EXPECT_EQ(v->emptyMass, 5055.0 + 1500.0);
}

// How a captured payload leaves the bay without the spaceplane letting it go.
enum class Leaves { Deleted, TakenByAnotherVessel, DetachedByAnotherModule };

// A captured payload counts in the empty mass while it hangs at the bay point;
// once it is deleted or taken off by others its mass goes from the next frame,
// whether or not a J had already added it, and a later J does not bring it back.
TEST(Capture, APayloadThatLeavesTheBayLeavesTheEmptyMass) {
    const struct {
        const char* title;
        Leaves how;
        bool afterJ; // J applied the captured mass before the payload left
    } cases[] = {
        {"deleted after J", Leaves::Deleted, true},
        {"deleted after the first-frame capture only", Leaves::Deleted, false},
        {"taken by another vessel after J", Leaves::TakenByAnotherVessel, true},
        {"taken by another vessel after the first frame", Leaves::TakenByAnotherVessel, false},
        {"detached by another module after J", Leaves::DetachedByAnotherModule, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Sim sim;
        host::Vessel* sp = sim.create("Q1", "Quorvel");
        Quorvel* q = quorvelOf(sp);
        host::Vessel* p = sim.create("P", "QuorvelFixtures/Bolt");
        host::Vessel* other = sim.create("R", "QuorvelFixtures/Docker");
        ATTACHMENTHANDLE otherPoint =
            other->iface->CreateAttachment(false, _V(0, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "R");
        sim.frames(1);
        ASSERT_EQ(q->capturedPayload, host::toHandle(p));
        if (c.afterJ) press(sim.world, OAPI_KEY_J);
        sim.frames(3); // a payload that stays keeps its mass
        const double own = 5055.0;
        ASSERT_EQ(sp->emptyMass, own + (c.afterJ ? 1200.0 : 0.0));

        switch (c.how) {
        case Leaves::Deleted:
            oapiDeleteVessel(host::toHandle(p));
            sim.world.flushDeletions(); // as between frames, like a script's delete
            break;
        case Leaves::TakenByAnotherVessel:
            other->iface->AttachChild(host::toHandle(p), otherPoint,
                                      reinterpret_cast<ATTACHMENTHANDLE>(p->parentPoints[0].get()));
            break;
        case Leaves::DetachedByAnotherModule:
            sp->iface->DetachChild(reinterpret_cast<ATTACHMENTHANDLE>(bayPoint(sp)), 0.0);
            break;
        }
        sim.frames(1);
        EXPECT_EQ(sp->emptyMass, own);
        EXPECT_EQ(q->capturedPayloadMass, 0.0);
        if (c.how != Leaves::Deleted) {
            // Out of reach of the bay point, so that J finds nothing to take.
            VESSELSTATUS vs;
            other->iface->GetStatus(vs);
            vs.rpos = vs.rpos + _V(0, 100, 0);
            other->iface->DefSetState(&vs);
            if (c.how == Leaves::DetachedByAnotherModule) p->iface->DefSetState(&vs);
        }
        waitKeyDelay(sim);
        press(sim.world, OAPI_KEY_J);
        sim.frames(1);
        EXPECT_EQ(sp->emptyMass, own);
    }
}

TEST_F(CaptureTest, APayloadAttachedBeforeTheFirstFrameGoesThroughTheFullCapture) {
    host::Vessel* p = payload("P", "QuorvelFixtures/Bolt");
    ASSERT_TRUE(
        v->iface->AttachChild(host::toHandle(p), reinterpret_cast<ATTACHMENTHANDLE>(bayPoint(v)),
                              reinterpret_cast<ATTACHMENTHANDLE>(p->parentPoints[0].get())));
    sim.frames(1);
    EXPECT_EQ(q->capturedPayload, host::toHandle(p));
    EXPECT_TRUE(p->docks.empty());
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_TRUE(sameVec(v->docks[0]->pos, _V(0, 1.5, 5.3)));
}

TEST_F(CaptureTest, APortlessSpaceplaneGetsANewPortFromALaterPayload) {
    payload("N", "QuorvelFixtures/BoltNoDock");
    sim.frames(1);
    ASSERT_TRUE(v->docks.empty());
    // The first payload leaves the bay; a second one with a port comes in.
    v->iface->DetachChild(reinterpret_cast<ATTACHMENTHANDLE>(bayPoint(v)), 0.0);
    VESSELSTATUS vs;
    v->iface->GetStatus(vs);
    host::Vessel* p = sim.world.createVessel("P", "QuorvelFixtures/Bolt", &vs, 1);
    ASSERT_NE(p, nullptr);
    press(sim.world, OAPI_KEY_J);
    EXPECT_EQ(q->capturedPayload, host::toHandle(p));
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_TRUE(sameVec(v->docks[0]->pos, _V(0, 1.5, 5.3)));
    EXPECT_TRUE(sameVec(v->docks[0]->dir, _V(0, 1, 0)));
    EXPECT_TRUE(p->docks.empty());
}

// A fleet read from scenario text: ships in orbit side by side along x, each
// at its own offset in metres, with the orientation of the reference frame.
struct Ship {
    std::string name;
    std::string cls;
    double x;
};

std::string fleetScenario(const std::vector<Ship>& ships) {
    std::string text = "BEGIN_SHIPS\n";
    for (const Ship& s : ships) {
        char rpos[96];
        std::snprintf(rpos, sizeof rpos, "  RPOS %.3f 0.000 0.000\n", 6771000.0 + s.x);
        text += s.name + ":" + s.cls + "\n  STATUS Orbiting Earth\n" + rpos +
                "  RVEL 0.0000 7672.6000 0.0000\n  AROT 0.000 0.000 0.000\nEND\n";
    }
    return text + "END_SHIPS\n";
}

OBJHANDLE capturedBy(host::World& w, const std::string& name) {
    return quorvelOf(w.findVessel(name))->capturedPayload;
}

OBJHANDLE handleOf(host::World& w, const std::string& name) {
    return host::toHandle(w.findVessel(name));
}

TEST(FleetCapture, EachSpaceplaneTakesThePayloadInItsOwnBay) {
    Sim sim;
    // Q1's bay is empty; P3 is listed before its spaceplane, P2 after it.
    host::loadScenarioText(sim.world,
                           fleetScenario({{"Q1", "Quorvel", 0},
                                          {"P3", "QuorvelFixtures/BoltNoDock", 2000},
                                          {"Q2", "Quorvel", 1000},
                                          {"Q3", "Quorvel", 2000},
                                          {"P2", "QuorvelFixtures/Bolt", 1000}}),
                           "fleet.scn");
    sim.frames(1);
    EXPECT_EQ(capturedBy(sim.world, "Q1"), nullptr);
    EXPECT_EQ(capturedBy(sim.world, "Q2"), handleOf(sim.world, "P2"));
    EXPECT_EQ(capturedBy(sim.world, "Q3"), handleOf(sim.world, "P3"));
    EXPECT_EQ(sim.world.findVessel("P2")->attachedParent(), sim.world.findVessel("Q2"));
    EXPECT_EQ(sim.world.findVessel("P3")->attachedParent(), sim.world.findVessel("Q3"));
    // Each took over its own payload's port, or gave up its own.
    EXPECT_EQ(sim.world.findVessel("Q1")->docks.size(), 1u);
    EXPECT_EQ(sim.world.findVessel("Q2")->docks.size(), 1u);
    EXPECT_TRUE(sim.world.findVessel("Q3")->docks.empty());
    EXPECT_EQ(sim.world.events().ofType("attach").size(), 2u);
}

TEST(FleetCapture, ASpaceplaneSeesWhereAnEarlierCaptureInTheFrameMovedThePayload) {
    // P's bolt lies 0.2 m from Q1's bay point and 0.4 m from Q2's. Q1's capture
    // pulls it onto Q1's bay point, 0.2 m from Q2's, before Q2 looks.
    Sim sim;
    host::loadScenarioText(sim.world,
                           fleetScenario({{"Q1", "Quorvel", 0},
                                          {"Q2", "Quorvel", 0.2},
                                          {"P", "QuorvelFixtures/BoltNoDock", -0.2}}),
                           "fleet.scn");
    sim.frames(1);
    EXPECT_EQ(capturedBy(sim.world, "Q1"), handleOf(sim.world, "P"));
    EXPECT_EQ(capturedBy(sim.world, "Q2"), handleOf(sim.world, "P"));

    // Listed the other way round, Q2 looks first and finds the bolt too far.
    Sim reversed;
    host::loadScenarioText(reversed.world,
                           fleetScenario({{"Q2", "Quorvel", 0.2},
                                          {"Q1", "Quorvel", 0},
                                          {"P", "QuorvelFixtures/BoltNoDock", -0.2}}),
                           "fleet.scn");
    reversed.frames(1);
    EXPECT_EQ(capturedBy(reversed.world, "Q1"), handleOf(reversed.world, "P"));
    EXPECT_EQ(capturedBy(reversed.world, "Q2"), nullptr);
}

TEST(FleetCapture, MoreBoltCarriersThanTheFrameListHoldsAreStillAllLookedAt) {
    // Hundreds of small bolt carriers (never examined) before the payload.
    std::vector<Ship> ships = {{"Q1", "Quorvel", 0}};
    for (int i = 0; i < 300; ++i)
        ships.push_back({"S" + std::to_string(i), "QuorvelFixtures/BoltSmall", 100.0 + i});
    ships.push_back({"Q2", "Quorvel", 50});
    ships.push_back({"P", "QuorvelFixtures/Bolt", 50});
    Sim sim;
    host::loadScenarioText(sim.world, fleetScenario(ships), "fleet.scn");
    sim.frames(1);
    EXPECT_EQ(capturedBy(sim.world, "Q1"), nullptr);
    EXPECT_EQ(capturedBy(sim.world, "Q2"), handleOf(sim.world, "P"));
}

TEST(FleetCapture, APayloadCreatedBetweenFramesIsFoundByANewSpaceplaneAndByJ) {
    Sim sim;
    host::loadScenarioText(sim.world, fleetScenario({{"Q1", "Quorvel", 0}}), "fleet.scn");
    sim.frames(1);
    ASSERT_EQ(capturedBy(sim.world, "Q1"), nullptr);
    // A second spaceplane and its payload arrive, and one for Q1 where Q1 is
    // now; Q1 leaves it alone until J.
    host::loadScenarioText(
        sim.world, fleetScenario({{"Q2", "Quorvel", 500}, {"P2", "QuorvelFixtures/Bolt", 500}}),
        "more.scn");
    VESSELSTATUS vs;
    sim.world.findVessel("Q1")->iface->GetStatus(vs);
    ASSERT_NE(sim.world.createVessel("P1", "QuorvelFixtures/BoltNoDock", &vs, 1), nullptr);
    sim.frames(1);
    EXPECT_EQ(capturedBy(sim.world, "Q2"), handleOf(sim.world, "P2"));
    EXPECT_EQ(capturedBy(sim.world, "Q1"), nullptr);
    press(sim.world, OAPI_KEY_J);
    EXPECT_EQ(capturedBy(sim.world, "Q1"), handleOf(sim.world, "P1"));
}

} // namespace
