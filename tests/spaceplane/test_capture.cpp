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

} // namespace
