// Gear, bay doors, speed brakes and hatch: stepping frame by frame, toggles
// from every state by the pilot's keys, full travel times, and the hatch
// frozen after ejection.
#include "sp_fixture.h"

using namespace sptest;

namespace {

// Access to one part of the spaceplane and its host animation.
struct Part {
    const char* name;
    int key;
    int32_t Quorvel::*state;
    double Quorvel::*pos;
    UINT Quorvel::*anim;
    double rate;
};

const Part GEAR = {"gear", OAPI_KEY_G, &Quorvel::gearState, &Quorvel::gearPos, &Quorvel::animGear,
                   0.25};
const Part DOORS = {
    "doors", OAPI_KEY_K, &Quorvel::doorsState, &Quorvel::doorsPos, &Quorvel::animBayDoors, 0.07125};
const Part BRAKES = {
    "brakes", OAPI_KEY_B, &Quorvel::brakesState, &Quorvel::brakesPos, &Quorvel::animBrakes, 0.25};
const Part HATCH = {
    "hatch", OAPI_KEY_P, &Quorvel::hatchState, &Quorvel::hatchPos, &Quorvel::animHatch, 0.125};
const Part* const PARTS[] = {&GEAR, &DOORS, &BRAKES, &HATCH};

double animState(host::Vessel* v, const Part& p) {
    return v->animations.at(quorvelOf(v)->*p.anim).state;
}

// ---------------------------------------------------------------- stepping

struct StepCase {
    const Part* part;
    int32_t state;
    double pos;
    double dt;
    int32_t stateAfter;
    double posAfter;
    bool animated; // the frame sets the animation to posAfter
};

const StepCase STEP_CASES[] = {
    // the frame that reaches the end keeps the moving state ...
    {&GEAR, 3, 0.95, 0.5, 3, 1.0, true},
    {&GEAR, 2, 0.1, 0.5, 2, 0.0, true},
    // ... and the next one rests without moving
    {&GEAR, 3, 1.0, 0.5, 1, 1.0, true},
    {&GEAR, 2, 0.0, 0.5, 0, 0.0, true},
    // in between, rate times step
    {&DOORS, 3, 0.5, 1.0, 3, 0.57125, true},
    {&BRAKES, 2, 1.0, 0.2, 2, 0.95, true},
    {&HATCH, 3, 0.0, 0.4, 3, 0.05, true},
    // rest states and unknown states below 2 do not move
    {&GEAR, 0, 0.3, 0.5, 0, 0.3, false},
    {&DOORS, 1, 0.6, 0.5, 1, 0.6, false},
    {&BRAKES, -1, 0.6, 0.5, -1, 0.6, false},
    // any state above 3 moves towards 1
    {&HATCH, 7, 0.5, 0.4, 7, 0.55, true},
};

TEST(QuorvelMovingParts, OneFramePerCase) {
    for (const StepCase& c : STEP_CASES) {
        SCOPED_TRACE(std::string(c.part->name) + " state " + std::to_string(c.state) + " pos " +
                     std::to_string(c.pos));
        Sim sim(true, c.dt);
        host::Vessel* v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        Quorvel* q = quorvelOf(v);
        q->*c.part->state = c.state;
        q->*c.part->pos = c.pos;
        double before = animState(v, *c.part);
        sim.frames(1);
        EXPECT_EQ(q->*c.part->state, c.stateAfter);
        EXPECT_NEAR(q->*c.part->pos, c.posAfter, 1e-12);
        EXPECT_NEAR(animState(v, *c.part), c.animated ? c.posAfter : before, 1e-12);
    }
}

TEST(QuorvelMovingParts, HatchFrozenWhileEjected) {
    Sim sim(true, 0.5);
    host::Vessel* v = sim.create("Q1", "Quorvel");
    ASSERT_NE(v, nullptr);
    Quorvel* q = quorvelOf(v);
    q->ejected = true;
    q->hatchState = 3;
    q->hatchPos = 0.2;
    q->gearState = 3; // the other parts go on
    sim.frames(3);
    EXPECT_EQ(q->hatchState, 3);
    EXPECT_EQ(q->hatchPos, 0.2);
    EXPECT_EQ(animState(v, HATCH), 0.0);
    EXPECT_EQ(q->gearPos, 0.375);
}

// ---------------------------------------------------------------- toggles

struct ToggleCase {
    int32_t from;
    int32_t to;
};

// From rest at 0 or moving towards 0: towards 1; from anything else: towards 0.
const ToggleCase TOGGLES[] = {{0, 3}, {1, 2}, {2, 3}, {3, 2}, {5, 2}, {-1, 2}};

TEST(QuorvelMovingParts, KeyTogglesFromEveryState) {
    for (const Part* p : PARTS) {
        for (const ToggleCase& t : TOGGLES) {
            SCOPED_TRACE(std::string(p->name) + " from " + std::to_string(t.from));
            Sim sim;
            host::Vessel* v = sim.create("Q1", "Quorvel");
            ASSERT_NE(v, nullptr);
            ASSERT_TRUE(sim.world.setFocus(v));
            Quorvel* q = quorvelOf(v);
            q->*p->state = t.from;
            q->*p->pos = 0.5;
            sim.world.keyDown(p->key);
            sim.world.keyUp(p->key);
            EXPECT_EQ(q->*p->state, t.to);
            EXPECT_EQ(q->*p->pos, 0.5); // a toggle only sets the state
        }
    }
}

// With a step of 0.25 s the gear and brakes move 1/16 per frame, the hatch
// 1/32, the doors 0.0178125.
struct TravelCase {
    const Part* part;
    int framesToEnd;
};

const TravelCase TRAVEL_CASES[] = {{&GEAR, 16}, {&DOORS, 57}, {&BRAKES, 16}, {&HATCH, 32}};

TEST(QuorvelMovingParts, FullTravelOutAndBack) {
    for (const TravelCase& c : TRAVEL_CASES) {
        SCOPED_TRACE(c.part->name);
        Sim sim(true, 0.25);
        host::Vessel* v = sim.create("Q1", "Quorvel");
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(sim.world.setFocus(v));
        Quorvel* q = quorvelOf(v);
        for (double target : {1.0, 0.0}) {
            sim.world.keyDown(c.part->key);
            sim.world.keyUp(c.part->key);
            sim.frames(c.framesToEnd - 1);
            EXPECT_NE(q->*c.part->pos, target);
            sim.frames(1);
            EXPECT_EQ(q->*c.part->pos, target);
            EXPECT_EQ(q->*c.part->state, target == 1.0 ? 3 : 2);
            sim.frames(1);
            EXPECT_EQ(q->*c.part->state, target == 1.0 ? 1 : 0);
            EXPECT_EQ(animState(v, *c.part), target);
            sim.frames(4); // past the key delay
        }
    }
}

} // namespace
