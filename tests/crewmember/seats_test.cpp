// Strapping into seats of other vessels with S, and ending the EVA with E.
#include "crew_fixture.h"

using namespace crewtest;

namespace {

// The crew member's seat point "BUTT" lies 0.35 m below its origin.
const VECTOR3 kSeatPointOfs = _V(0, -0.35, 0);

// A plain body whose centre is at `centre` (offset from the crew member, who
// floats at the origin) with one point of the given kind and id at `local`.
host::Vessel* bodyWithPoint(CrewSim& sim, const std::string& name, const VECTOR3& centre,
                            bool toParent, const char* id, const VECTOR3& local) {
    // The point ends up at `centre` + `local` as seen from the crew member. With centre
    // kSeatPointOfs + (0, 0, -1) and local (0, 0, 1) that is (0, -0.35, 0), exactly on BUTT.
    host::Vessel* v = sim.orbiting(name, "Fixtures/EvaPlainBody", centre);
    // With toParent false the point can carry a child, as a seat does; with true it is a point by
    // which this body itself hangs on a parent.
    v->iface->CreateAttachment(toParent, local, _V(0, -1, 0), _V(0, 0, 1), id);
    return v;
}

struct SeatIdCase {
    const char* id;
    bool toParent;
    bool seat;
};

// The place of the point is the same in all the cases, so the id and the kind of point alone
// decide the outcome. The match is case-sensitive and starts at the first character: SEATLEFT
// passes, seat and XSEAT fail. The last case has the right id on the wrong kind of point.
TEST(CrewSeat, OnlyChildPointsWhoseIdBeginsWithSEATAreSeats) {
    const SeatIdCase cases[] = {
        {"SEAT", false, true},  {"SEAT2", false, true},  {"SEATLEFT", false, true},
        {"seat", false, false}, {"XSEAT", false, false}, {"SEAT", true, false},
    };
    for (const SeatIdCase& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.toParent ? " (parent point)" : ""));
        CrewSim sim;
        host::Vessel* body =
            bodyWithPoint(sim, "Rack", kSeatPointOfs + _V(0, 0, -1), c.toParent, c.id, _V(0, 0, 1));
        host::Vessel* crew = sim.orbiting("W2-PLT", "tarsel_leva");
        // Keys go to the vessel with the focus, so this must come before the press.
        sim.world.setFocus(crew);
        sim.press(OAPI_KEY_S);
        EXPECT_EQ(attachedAt(*crew, "BUTT"), c.seat ? body : nullptr);
        EXPECT_EQ(sim.focusName(), c.seat ? "Rack" : "W2-PLT");
        // Comparing the whole list also catches a message shown twice, or one shown although
        // nothing was attached.
        EXPECT_EQ(sim.debugTexts(),
                  c.seat ? std::vector<std::string>{"Strapped in!"} : std::vector<std::string>{});
    }
}

TEST(CrewSeat, StrapsInThenUnstrapsWithFocusBack) {
    CrewSim sim;
    sim.loadScenario("EvaSeatOrbit.scn");
    host::Vessel* crew = sim.find("W2-PLT");
    host::Vessel* rack = sim.find("Rack");
    ASSERT_TRUE(crew && rack);
    // A copy taken before the key press, because attaching could shift the crew member to the
    // seat.
    const VECTOR3 before = crew->pos;

    sim.press(OAPI_KEY_S);
    EXPECT_EQ(attachedAt(*crew, "BUTT"), rack);
    EXPECT_EQ(sim.focusName(), "Rack");
    // Within the millimetre the scenario gives positions in.
    EXPECT_TRUE(near3(crew->pos, before, 2e-3)) << "the seat lies at the seat point";
    // This has to be an ASSERT: the next line reads element 0, which an empty list does not have.
    ASSERT_EQ(sim.eventsOf("attach").size(), 1u);
    EXPECT_EQ(eventField(sim.eventsOf("attach")[0], "parent"), "Rack");

    sim.frames(5);
    // Strapping in moved the focus to the rack, so it has to be given back before S can reach the
    // crew member again.
    sim.world.setFocus(crew);
    sim.press(OAPI_KEY_S);
    EXPECT_EQ(attachedAt(*crew, "BUTT"), nullptr);
    EXPECT_EQ(sim.focusName(), "W2-PLT") << "unstrapping leaves the focus alone";
    // The texts add up over the whole run, so both messages are expected here in the order they
    // were shown.
    EXPECT_EQ(sim.debugTexts(), (std::vector<std::string>{"Strapped in!", "Unstrapped"}));
    EXPECT_EQ(sim.eventsOf("detach").size(), 1u);
}

// Order in the vessel list decides, not distance: A is created first and must win although its
// seat is ten times as far away. Creating B before A would turn the expected result round.
TEST(CrewSeat, TheSeatOfTheEarlierVesselWinsOverANearerOne) {
    CrewSim sim;
    // Seat of A 1.0 m from the crew member's seat point, seat of B 0.1 m.
    host::Vessel* a =
        bodyWithPoint(sim, "A", kSeatPointOfs + _V(0, 0, -1.5), false, "SEAT", _V(0, 0, 0.5));
    // This seat lies at 1.5 - 1.4 = 0.1 m in front of BUTT, and that of A at -1.5 + 0.5 = -1.0 m,
    // behind it.
    bodyWithPoint(sim, "B", kSeatPointOfs + _V(0, 0, 1.5), false, "SEAT", _V(0, 0, -1.4));
    host::Vessel* crew = sim.orbiting("W2-PLT", "tarsel_leva");
    sim.world.setFocus(crew);
    sim.press(OAPI_KEY_S);
    EXPECT_EQ(attachedAt(*crew, "BUTT"), a);
}

TEST(CrewSeat, SeatOutOfReachOrWhileLandedDoesNothing) {
    {
        SCOPED_TRACE("seat 2.5 m away, rack radius 2 m");
        CrewSim sim;
        // The rack's centre is 1 m behind BUTT, but its seat is at -1 + 3.5 = 2.5 m in front.
        // Being near the vessel is thus not enough; the seat point itself has to be in reach.
        bodyWithPoint(sim, "Rack", kSeatPointOfs + _V(0, 0, -1), false, "SEAT", _V(0, 0, 3.5));
        host::Vessel* crew = sim.orbiting("W2-PLT", "tarsel_leva");
        sim.world.setFocus(crew);
        sim.press(OAPI_KEY_S);
        EXPECT_EQ(attachedAt(*crew, "BUTT"), nullptr);
        EXPECT_TRUE(sim.debugTexts().empty());
    }
    {
        SCOPED_TRACE("landed next to the rack");
        CrewSim sim;
        sim.loadScenario("EvaSeatLanded.scn");
        host::Vessel* crew = sim.find("W2-PLT");
        host::Vessel* rack = sim.find("Rack");
        ASSERT_TRUE(crew && rack);
        sim.frames(1);
        // Status 1 means landed. Without this check the test could pass for another reason than
        // the one it is about.
        ASSERT_EQ(crew->flightStatus(), 1);
        // The seat would be in reach: it lies within the rack's radius of the seat point.
        VECTOR3 seatPoint, rackSeat;
        // Point positions are in the frame of their own vessel, so both are turned into global
        // coordinates before a distance between them means anything.
        crew->iface->Local2Global(pointById(*crew, "BUTT")->pos, seatPoint);
        rack->iface->Local2Global(pointById(*rack, "SEAT")->pos, rackSeat);
        ASSERT_LT(dist(seatPoint, rackSeat), rack->size);
        // With both the seat and the rack's centre within the radius, being landed is what remains
        // to explain why S does nothing.
        ASSERT_LT(dist(seatPoint, rack->pos), rack->size);

        sim.press(OAPI_KEY_S);
        EXPECT_EQ(attachedAt(*crew, "BUTT"), nullptr);
        EXPECT_EQ(sim.focusName(), "W2-PLT");
        EXPECT_TRUE(sim.debugTexts().empty());
    }
}

// ---------------------------------------------------------------- boarding

bool hasVessel(CrewSim& sim, const std::string& name) {
    // Looks the name up afresh on each call, so it can be asked after boarding, when a pointer to
    // the crew member must no longer be used.
    return sim.find(name) != nullptr;
}

TEST(CrewBoard, FromAScenarioLeavesADummyAtItsPlace) {
    CrewSim sim;
    sim.loadScenario("EvaCarrierOrbit.scn");
    host::Vessel* crew = sim.find("Q1-PLT");
    ASSERT_NE(crew, nullptr);
    sim.frames(2);
    // Copied before E is pressed, since boarding removes the crew member and with it the position
    // that the dummy is compared to.
    const VECTOR3 where = crew->pos;
    sim.press(OAPI_KEY_E);
    EXPECT_FALSE(hasVessel(sim, "Q1-PLT"));
    EXPECT_EQ(sim.focusName(), "Q1");
    host::Vessel* dummy = sim.find("Dummy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->className, "Dummy");
    EXPECT_TRUE(near3(dummy->pos, where, 1e-6));
}

// Whether a dummy is left depends on how the crew member came into the world. The same one, made
// here by a call, leaves none, but leaves one after a round trip through scenario text.
TEST(CrewBoard, CreatedDuringTheRunLeavesNothingUntilSavedAndReloaded) {
    CrewSim sim;
    sim.orbiting("Q1", "Fixtures/EvaCarrier", _V(0, 0, 3));
    host::Vessel* crew = sim.orbiting("Q1-PLT", "tarsel_leva");
    sim.world.setFocus(crew);
    sim.frames(1);
    // Must be taken before E, while the crew member is still there to be written out.
    const std::string saved = host::scenarioText(sim.world);

    sim.press(OAPI_KEY_E);
    EXPECT_FALSE(hasVessel(sim, "Q1-PLT"));
    EXPECT_EQ(sim.focusName(), "Q1");
    EXPECT_FALSE(hasVessel(sim, "Dummy"));

    // A second simulation, so that nothing from the first boarding can affect the second.
    CrewSim reloaded;
    host::loadScenarioText(reloaded.world, saved, "saved.scn");
    ASSERT_NE(reloaded.find("Q1-PLT"), nullptr);
    reloaded.world.setFocus(reloaded.find("Q1-PLT"));
    reloaded.press(OAPI_KEY_E);
    EXPECT_FALSE(hasVessel(reloaded, "Q1-PLT"));
    EXPECT_TRUE(hasVessel(reloaded, "Dummy"));
}

// Held objects on boarding: light ones come aboard the carrier, heavy ones are
// let go; boarding any other vessel takes everything.
struct HeldCase {
    const char* title;
    bool carrierNear;
    double leftMass, rightMass;
    // False means that the box must still exist after boarding and hang on no parent.
    bool leftDeleted, rightDeleted;
};

// The limit of 100 kg is exclusive: 50 and 20 kg go aboard the carrier, while 100 and 150 kg are
// let go. In the third case the carrier is 500 m off, so Other is boarded and even the 150 kg box
// is deleted.
TEST(CrewBoard, HeldObjectsAreDeletedOrReleasedByMass) {
    const HeldCase cases[] = {
        {"carrier, 50 and 150 kg", true, 50, 150, true, false},
        {"carrier, exactly 100 kg is released", true, 100, 20, false, true},
        {"other vessel takes everything", false, 50, 150, true, true},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        // The carrier is either 3 m away or far off; a second vessel is near.
        sim.orbiting("Q1", "Fixtures/EvaCarrier", c.carrierNear ? _V(0, 0, 3) : _V(0, 0, 500));
        sim.orbiting("Other", "Fixtures/EvaCarrier", _V(0, 0, -4));
        host::Vessel* left = sim.orbiting("BoxL", "Fixtures/EvaToolBox", _V(-1, 0, 1));
        host::Vessel* right = sim.orbiting("BoxR", "Fixtures/EvaToolBox", _V(1, 0, 1));
        left->iface->SetEmptyMass(c.leftMass);
        right->iface->SetEmptyMass(c.rightMass);
        host::Vessel* crew = sim.orbiting("Q1-PLT", "tarsel_leva");
        VESSEL* iface = crew->iface;
        // The boxes are attached directly instead of with G, so neither reach nor the order of
        // grabs matters. Child point 0 is HANL and 1 is HANR, which the two ASSERTs below confirm.
        iface->AttachChild(left->iface->GetHandle(), iface->GetAttachmentHandle(false, 0),
                           left->iface->GetAttachmentHandle(true, 0));
        iface->AttachChild(right->iface->GetHandle(), iface->GetAttachmentHandle(false, 1),
                           right->iface->GetAttachmentHandle(true, 0));
        ASSERT_EQ(attachedAt(*crew, "HANL"), left);
        ASSERT_EQ(attachedAt(*crew, "HANR"), right);
        sim.world.setFocus(crew);

        sim.press(OAPI_KEY_E);
        EXPECT_FALSE(hasVessel(sim, "Q1-PLT"));
        EXPECT_EQ(sim.focusName(), c.carrierNear ? "Q1" : "Other");
        for (const char* name : {"BoxL", "BoxR"}) {
            // One side is made a std::string because == on two char pointers would compare
            // addresses instead of text.
            const bool deleted = std::string(name) == "BoxL" ? c.leftDeleted : c.rightDeleted;
            host::Vessel* box = sim.find(name);
            EXPECT_EQ(box == nullptr, deleted) << name;
            if (box) {
                EXPECT_EQ(box->attachedParent(), nullptr) << name << " let go";
            }
        }
    }
}

// Vessels other than the carrier are boarded only when bigger than 2 m in
// radius and willing to take the focus; the carrier is boarded whatever its size.
struct BoardCase {
    const char* title;
    const char* crewName;
    double size;
    bool focusable;
    bool boarded;
};

// The carrier's name is the crew member's without its last four characters: Capsule-PLT gives
// Capsule, which is boarded at 1.5 m. Z9-PLT gives Z9, which does not exist here, so the rules for
// other vessels apply: 2.0 m fails and 6.0 m passes if it accepts the focus. ABCD leaves an empty
// name and so no carrier.
TEST(CrewBoard, WhichNearbyVesselIsBoarded) {
    const BoardCase cases[] = {
        {"radius 2.0 m is too small", "Z9-PLT", 2.0, true, false},
        {"refuses the focus", "Z9-PLT", 6.0, false, false},
        {"big and focusable", "Z9-PLT", 6.0, true, true},
        {"a small carrier", "Capsule-PLT", 1.5, true, true},
        {"four characters name no carrier", "ABCD", 1.5, true, false},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        // Empty for the cases without a carrier; the vessel is then called Near, which matches
        // none of the crew names.
        const std::string target = std::string(c.crewName) == "Capsule-PLT" ? "Capsule" : "";
        host::Vessel* v =
            sim.orbiting(target.empty() ? "Near" : target, "Fixtures/EvaCarrier", _V(0, 0, 1.0));
        v->iface->SetSize(c.size);
        v->iface->SetEnableFocus(c.focusable);
        host::Vessel* crew = sim.orbiting(c.crewName, "tarsel_leva");
        sim.world.setFocus(crew);
        sim.press(OAPI_KEY_E);
        EXPECT_EQ(!hasVessel(sim, c.crewName), c.boarded);
        EXPECT_EQ(sim.focusName(), c.boarded ? v->name : std::string(c.crewName));
    }
}

} // namespace
