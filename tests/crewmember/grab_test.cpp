// Taking other vessels in either hand with G then 1 (left) or 2 (right).
#include "crew_fixture.h"

using namespace crewtest;

namespace {

const double kCrewMass = 120.0; // tarsel_leva's own mass
const VECTOR3 kLeftHand = _V(-0.35, 0, 0.35);
const VECTOR3 kRightHand = _V(0.35, 0, 0.35);

// Places a fixture so that its first parent point lies `reach` metres ahead
// of a hand of the crew member, who floats at the reference point or is given.
host::Vessel* nearHand(CrewSim& sim, const char* name, const char* cls, const VECTOR3& hand,
                       double reach, const host::Vessel* crew = nullptr) {
    host::Vessel* v = sim.orbiting(name, cls);
    const VECTOR3 handle = v->parentPoints.at(0)->pos;
    VESSELSTATUS vs;
    v->iface->GetStatus(vs);
    const VECTOR3 base = crew ? crew->pos : _V(kOrbitRadius, 0, 0);
    if (crew) vs.rvel = crew->vel;
    vs.rpos = base + hand + _V(0, 0, reach) - handle;
    v->iface->DefSetState(&vs);
    return v;
}

host::Vessel* crewAtOrigin(CrewSim& sim) {
    host::Vessel* crew = sim.orbiting("W3-PLT", "tarsel_leva");
    sim.world.setFocus(crew);
    sim.frames(1); // weights are known from the first step on
    return crew;
}

void grab(CrewSim& sim, int handKey) {
    sim.press(OAPI_KEY_G);
    sim.press(handKey);
}

struct ReachCase {
    const char* title;
    const char* cls;
    bool rightHand;
    double reach;
    bool taken;
};

TEST(CrewGrab, WhatAHandTakes) {
    const ReachCase cases[] = {
        {"box 0.3 m from the left hand", "Fixtures/EvaToolBox", false, 0.3, true},
        {"box 0.3 m from the right hand", "Fixtures/EvaToolBox", true, 0.3, true},
        {"box 0.6 m away, radius 0.5 m", "Fixtures/EvaToolBox", false, 0.6, false},
        {"point SEAT, left hand", "Fixtures/EvaSeatBox", false, 0.2, false},
        {"point SEAT, right hand", "Fixtures/EvaSeatBox", true, 0.2, false},
        {"weight above 2.5e7 N", "Fixtures/EvaHeavyCrate", true, 0.3, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        host::Vessel* obj =
            nearHand(sim, "Obj", c.cls, c.rightHand ? kRightHand : kLeftHand, c.reach);
        host::Vessel* crew = crewAtOrigin(sim);
        grab(sim, c.rightHand ? OAPI_KEY_2 : OAPI_KEY_1);
        EXPECT_EQ(attachedAt(*crew, c.rightHand ? "HANR" : "HANL"), c.taken ? obj : nullptr);
        EXPECT_EQ(attachedAt(*crew, c.rightHand ? "HANL" : "HANR"), nullptr);
        EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + (c.taken ? obj->mass() : 0.0));
    }
}

TEST(CrewGrab, TakesTheBoxByItsHandleAndLetsItGo) {
    CrewSim sim;
    sim.loadScenario("EvaGrabOrbit.scn");
    host::Vessel* crew = sim.find("W3-PLT");
    host::Vessel* box = sim.find("Box1");
    ASSERT_TRUE(crew && box);
    sim.frames(1);

    // The box with the seat point lies earlier in the list and nearer: passed over.
    grab(sim, OAPI_KEY_1);
    EXPECT_EQ(attachedAt(*crew, "HANL"), box);
    EXPECT_EQ(box->pointOnParent()->id, "HANDLE");
    EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 30.0);
    sim.frames(3);
    EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 30.0);

    // The crate is in reach of the right hand but far too heavy.
    grab(sim, OAPI_KEY_2);
    EXPECT_EQ(attachedAt(*crew, "HANR"), nullptr);
    EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 30.0);

    grab(sim, OAPI_KEY_1);
    EXPECT_EQ(attachedAt(*crew, "HANL"), nullptr);
    EXPECT_EQ(box->attachedParent(), nullptr);
    EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass);
    EXPECT_EQ(sim.eventsOf("attach").size(), 1u);
    EXPECT_EQ(sim.eventsOf("detach").size(), 1u);
}

TEST(CrewGrab, TheOtherHandTakesOverWhatOneHandHolds) {
    CrewSim sim;
    host::Vessel* box = nearHand(sim, "Box", "Fixtures/EvaToolBox", kLeftHand, 0.3);
    box->iface->SetSize(1.0); // big enough for the right hand to reach its handle
    host::Vessel* crew = crewAtOrigin(sim);
    grab(sim, OAPI_KEY_1);
    ASSERT_EQ(attachedAt(*crew, "HANL"), box);

    grab(sim, OAPI_KEY_2);
    EXPECT_EQ(attachedAt(*crew, "HANR"), box);
    EXPECT_EQ(attachedAt(*crew, "HANL"), nullptr);
    EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 30.0) << "the box counts once";
}

TEST(CrewGrab, PromptStaysOpenUntilOneOrTwo) {
    CrewSim sim;
    host::Vessel* box = nearHand(sim, "Box", "Fixtures/EvaToolBox", kLeftHand, 0.3);
    host::Vessel* crew = crewAtOrigin(sim);
    sim.press(OAPI_KEY_G);
    sim.press(OAPI_KEY_3);
    sim.press(OAPI_KEY_M); // a key without a command
    sim.press(OAPI_KEY_1);
    EXPECT_EQ(attachedAt(*crew, "HANL"), box);

    // Closed again: key 1 alone is a walking key, not a grab.
    sim.press(OAPI_KEY_1);
    EXPECT_EQ(attachedAt(*crew, "HANL"), box);
}

TEST(CrewGrab, HeldMassIsFollowedEveryStep) {
    CrewSim sim;
    host::Vessel* box = nearHand(sim, "Box", "Fixtures/EvaToolBox", kLeftHand, 0.3);
    // A box with 5 kg of propellant of its own.
    PROPELLANT_HANDLE tank = box->iface->CreatePropellantResource(5.0);
    host::Vessel* crew = crewAtOrigin(sim);
    grab(sim, OAPI_KEY_1);
    ASSERT_EQ(attachedAt(*crew, "HANL"), box);
    EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 35.0);

    for (double left : {4.0, 2.5, 0.0}) {
        box->iface->SetPropellantMass(tank, left);
        sim.frames(1);
        EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 30.0 + left);
    }
}

// How a held box leaves its hand without the crew member letting it go.
enum class Leaves { Deleted, TakenByAnotherVessel, DetachedByAnotherModule };

struct LeaveCase {
    const char* title;
    bool rightHand;
    Leaves how;
};

// Each hand holds a box; one box leaves by other means. From the next step
// that hand carries nothing while the other hand's box still counts, and the
// next grab by the emptied hand sets its load anew.
TEST(CrewGrab, AHandWhoseObjectLeavesCarriesNothingFromTheNextStep) {
    const LeaveCase cases[] = {
        {"left box deleted", false, Leaves::Deleted},
        {"right box deleted", true, Leaves::Deleted},
        {"left box taken by another vessel", false, Leaves::TakenByAnotherVessel},
        {"right box taken by another vessel", true, Leaves::TakenByAnotherVessel},
        {"left box detached by another module", false, Leaves::DetachedByAnotherModule},
        {"right box detached by another module", true, Leaves::DetachedByAnotherModule},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        host::Vessel* left = nearHand(sim, "BoxL", "Fixtures/EvaToolBox", kLeftHand, 0.3);
        host::Vessel* right = nearHand(sim, "BoxR", "Fixtures/EvaToolBox", kRightHand, 0.3);
        right->iface->SetEmptyMass(40.0);
        host::Vessel* rack = sim.orbiting("Rack", "Fixtures/EvaPlainBody", _V(0, 5, 0));
        ATTACHMENTHANDLE rackPoint =
            rack->iface->CreateAttachment(false, _V(0, 0, 0), _V(0, 1, 0), _V(0, 0, 1), "RACK");
        host::Vessel* crew = crewAtOrigin(sim);
        grab(sim, OAPI_KEY_1);
        grab(sim, OAPI_KEY_2);
        ASSERT_EQ(attachedAt(*crew, "HANL"), left);
        ASSERT_EQ(attachedAt(*crew, "HANR"), right);
        sim.frames(1);
        ASSERT_DOUBLE_EQ(crew->emptyMass, kCrewMass + 30.0 + 40.0);

        host::Vessel* gone = c.rightHand ? right : left;
        const double kept = c.rightHand ? 30.0 : 40.0;
        const std::string name = gone->name;
        const OBJHANDLE goneHandle = gone->iface->GetHandle();
        switch (c.how) {
        case Leaves::Deleted:
            oapiDeleteVessel(goneHandle);
            sim.world.flushDeletions(); // as between frames, like a script's delete
            break;
        case Leaves::TakenByAnotherVessel:
            rack->iface->AttachChild(goneHandle, rackPoint,
                                     gone->iface->GetAttachmentHandle(true, 0));
            break;
        case Leaves::DetachedByAnotherModule:
            crew->iface->DetachChild(
                reinterpret_cast<ATTACHMENTHANDLE>(pointById(*crew, c.rightHand ? "HANR" : "HANL")),
                0.0);
            break;
        }
        sim.frames(1);
        EXPECT_EQ(attachedAt(*crew, c.rightHand ? "HANR" : "HANL"), nullptr);
        EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + kept);
        sim.frames(3);
        EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + kept);

        // The emptied hand takes a new box.
        host::Vessel* next = nearHand(sim, "Next", "Fixtures/EvaToolBox",
                                      c.rightHand ? kRightHand : kLeftHand, 0.3, crew);
        next->iface->SetEmptyMass(25.0);
        if (c.how == Leaves::DetachedByAnotherModule) {
            // The released box floats where it was: move it out of reach.
            host::Vessel* old = sim.find(name);
            VESSELSTATUS vs;
            old->iface->GetStatus(vs);
            vs.rpos = vs.rpos + _V(0, 0, 50);
            old->iface->DefSetState(&vs);
        }
        sim.frames(1);
        grab(sim, c.rightHand ? OAPI_KEY_2 : OAPI_KEY_1);
        ASSERT_EQ(attachedAt(*crew, c.rightHand ? "HANR" : "HANL"), next);
        EXPECT_DOUBLE_EQ(crew->emptyMass, kCrewMass + kept + 25.0);
    }
}

} // namespace
