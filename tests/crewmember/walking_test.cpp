// Walking on the ground with held digit keys: each held frame moves or turns
// the crew member by one step of that frame's length.
#include "crew_fixture.h"

using namespace crewtest;

namespace {

const double kPi = 3.14159265358979;
// 100 degrees per second, so a frame of 0.02 s turns by 2 degrees.
const double kTurnRate = 100.0 * kPi / 180.0; // rad/s

// Step angle of one frame of dt seconds.
double stepAngle(double dt) {
    // The angle grows in proportion to dt, so the steps of many short frames add up to that of one
    // long frame. The tests below rely on this, both for a full second of walking and for frames
    // stretched by time acceleration.
    return 26.0 * dt / (2.0 * kPi * kRadius);
}

struct Place {
    double lng, lat, hdg; // rad
};

// Reads the place on the surface, which has a meaning only while the vessel is landed. The status
// check is an EXPECT, so a failure is reported with the vessel's name and the test goes on.
Place placeOf(const host::Vessel& v) {
    VESSELSTATUS2 vs{};
    // The version has to be set before the call, since it tells GetStatusEx which status structure
    // it was handed.
    vs.version = 2;
    v.iface->GetStatusEx(&vs);
    EXPECT_EQ(vs.status, 1) << v.name << " is not landed";
    return {vs.surf_lng, vs.surf_lat, vs.surf_hdg};
}

// Per second of walking: change of longitude and latitude in step angles
// (forward s, sideways s/4), of heading in turn rates.
struct WalkCase {
    const char* title;
    const char* cls;
    std::vector<int> keys;
    std::vector<int> modifiers;
    double hdgDeg;
    double fwd, side, turn; // forward (+) / back, right (+) / left, right (+) / left
};

// Each case holds its keys for one second and compares the change of place with the one worked out
// from fwd, side and turn. Digits without a walking command, digits with Shift or Ctrl and digits
// of the other key block expect zero change. When 2 and 8 are both down, backward wins instead of
// the two cancelling out.
TEST(CrewWalk, HeldKeysMoveAndTurnAsTheStepSays) {
    const WalkCase cases[] = {
        {"8 forward at heading 0", "tarsel_leva", {OAPI_KEY_8}, {}, 0, 1, 0, 0},
        {"8 forward at heading 90", "tarsel_leva", {OAPI_KEY_8}, {}, 90, 1, 0, 0},
        {"2 backward", "tarsel_leva", {OAPI_KEY_2}, {}, 30, -1, 0, 0},
        {"4 step left", "tarsel_leva", {OAPI_KEY_4}, {}, 30, 0, -1, 0},
        {"6 step right", "tarsel_leva", {OAPI_KEY_6}, {}, 30, 0, 1, 0},
        {"1 turn left", "tarsel_leva", {OAPI_KEY_1}, {}, 30, 0, 0, -1},
        {"3 turn right", "tarsel_leva", {OAPI_KEY_3}, {}, 30, 0, 0, 1},
        {"5 stands", "tarsel_leva", {OAPI_KEY_5}, {}, 30, 0, 0, 0},
        {"7 stands", "tarsel_leva", {OAPI_KEY_7}, {}, 30, 0, 0, 0},
        {"9 stands", "tarsel_leva", {OAPI_KEY_9}, {}, 30, 0, 0, 0},
        {"2 and 8 together walk back", "tarsel_leva", {OAPI_KEY_2, OAPI_KEY_8}, {}, 30, -1, 0, 0},
        {"Shift+8", "tarsel_leva", {OAPI_KEY_8}, {OAPI_KEY_LSHIFT}, 30, 0, 0, 0},
        {"right Shift+8", "tarsel_leva", {OAPI_KEY_8}, {OAPI_KEY_RSHIFT}, 30, 0, 0, 0},
        {"Ctrl+8", "tarsel_leva", {OAPI_KEY_8}, {OAPI_KEY_LCONTROL}, 30, 0, 0, 0},
        {"right Ctrl+8", "tarsel_leva", {OAPI_KEY_8}, {OAPI_KEY_RCONTROL}, 30, 0, 0, 0},
        {"pad 8 ignored by the top-row suit", "tarsel_leva", {OAPI_KEY_NUMPAD8}, {}, 30, 0, 0, 0},
        {"pad 8 walks the numeric-pad suit",
         "Fixtures/EvaCrewLower",
         {OAPI_KEY_NUMPAD8},
         {},
         30,
         1,
         0,
         0},
        {"pad 4 steps left", "Fixtures/EvaCrewLower", {OAPI_KEY_NUMPAD4}, {}, 30, 0, -1, 0},
        {"top-row 8 ignored by it", "Fixtures/EvaCrewLower", {OAPI_KEY_8}, {}, 30, 0, 0, 0},
        {"UseNumPadForWalking 0", "Fixtures/EvaCrewBadLines", {OAPI_KEY_8}, {}, 30, 1, 0, 0},
    };
    const int frames = kFramesPerSecond; // one second
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.title);
        CrewSim sim;
        host::Vessel* crew = sim.landed("W1-PLT", c.cls, 10.0, 20.0, c.hdgDeg);
        sim.frames(1);
        const Place a = placeOf(*crew);
        // Modifiers go down before the digits and come up after them, so that at no moment is a
        // digit held without its modifier.
        for (int m : c.modifiers)
            sim.world.keyDown(m);
        for (int k : c.keys)
            sim.world.keyDown(k);
        sim.frames(frames);
        for (int k : c.keys)
            sim.world.keyUp(k);
        for (int m : c.modifiers)
            sim.world.keyUp(m);
        const Place b = placeOf(*crew);

        const double s = stepAngle(0.02) * frames;
        const double h = a.hdg;
        // Heading counts from north to the east. Forward at 90 degrees gives sin = 1 and cos = 0,
        // so all of s goes into longitude. A step right at 30 degrees gives 0.25 * 0.866 s = 0.217
        // s in longitude and -0.25 * 0.5 s = -0.125 s in latitude.
        const double dLng = c.fwd * s * std::sin(h) + c.side * 0.25 * s * std::cos(h);
        const double dLat = c.fwd * s * std::cos(h) - c.side * 0.25 * s * std::sin(h);
        EXPECT_NEAR(b.lng - a.lng, dLng, 1e-12);
        EXPECT_NEAR(b.lat - a.lat, dLat, 1e-12);
        EXPECT_NEAR(angleDiff(b.hdg, a.hdg), c.turn * kTurnRate * 1.0, 1e-9);
    }
}

// Turning left from -179 degrees gives -181, which is the same heading as 179; turning right from
// 179 gives 181, the same as -179.
TEST(CrewWalk, TurningWrapsAroundSouth) {
    struct {
        int key;
        double fromDeg, toDeg;
    } const cases[] = {{OAPI_KEY_1, -179.0, 179.0}, {OAPI_KEY_3, 179.0, -179.0}};
    for (const auto& c : cases) {
        CrewSim sim;
        host::Vessel* crew = sim.landed("W1-PLT", "tarsel_leva", 10.0, 20.0, c.fromDeg);
        sim.hold({c.key}, 1); // one frame of 0.02 s turns by 2 degrees
        EXPECT_NEAR(angleDiff(placeOf(*crew).hdg, c.toDeg * kDeg), 0.0, 1e-9) << c.fromDeg;
    }
}

// The limit only lowers: 1000 becomes 100, while 100 and 10 stay as they are. Key 5 moves nobody
// but lowers the acceleration all the same.
TEST(CrewWalk, WalkingCapsTimeAccelerationAt100) {
    struct {
        int key;
        double warp, after;
    } const cases[] = {{OAPI_KEY_8, 1000, 100},
                       {OAPI_KEY_5, 1000, 100},
                       {OAPI_KEY_8, 100, 100},
                       {OAPI_KEY_8, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warp);
        CrewSim sim;
        host::Vessel* crew = sim.landed("W1-PLT", "tarsel_leva", 10.0, 20.0, 0.0);
        sim.frames(1);
        const Place a = placeOf(*crew);
        sim.world.setTimeAccel(c.warp);
        sim.hold({c.key}, 1);
        EXPECT_DOUBLE_EQ(sim.world.timeAccel(), c.after);
        // The step that lowers the acceleration still has the long frame.
        const double moved = c.key == OAPI_KEY_8 ? stepAngle(0.02 * c.warp) : 0.0;
        // At heading 0 forward motion is all in latitude. At 1000 times acceleration the frame
        // lasts 0.02 * 1000 = 20 s, and the crew member covers the step for all of it.
        EXPECT_NEAR(placeOf(*crew).lat - a.lat, moved, 1e-12);
    }
}

// Digits held while the grab prompt is open are remembered, once per command however many frames
// they were held. After the prompt closes one command runs per step, in a fixed order and not in
// the order of the presses: 8 was held first, yet 6 is carried out first.
TEST(CrewWalk, WaitingCommandsRunOnePerStepOnceThePromptCloses) {
    CrewSim sim;
    host::Vessel* crew = sim.landed("W1-PLT", "tarsel_leva", 10.0, 20.0, 0.0);
    sim.frames(1);
    const Place a = placeOf(*crew);
    sim.press(OAPI_KEY_G);
    sim.hold({OAPI_KEY_8}, 2);
    sim.hold({OAPI_KEY_6}, 2);
    Place b = placeOf(*crew);
    // Exact equality is meant here, as no step at all may have been applied.
    EXPECT_EQ(b.lat, a.lat) << "no walking while the prompt is open";
    EXPECT_EQ(b.lng, a.lng);

    sim.press(OAPI_KEY_1); // closes the prompt (nothing to grab)
    const double s = stepAngle(0.02);
    sim.frames(1); // step right first: it comes before forward
    b = placeOf(*crew);
    EXPECT_NEAR(b.lng - a.lng, 0.25 * s, 1e-13);
    EXPECT_NEAR(b.lat - a.lat, 0.0, 1e-13);
    sim.frames(1);
    b = placeOf(*crew);
    // Measured from the starting place a, not from the previous step, so it also shows that the
    // sideways step left the latitude alone.
    EXPECT_NEAR(b.lat - a.lat, s, 1e-13);
    sim.frames(1);
    EXPECT_NEAR(placeOf(*crew).lat - a.lat, s, 1e-13) << "each command ran once";
}

TEST(CrewWalk, InFlightTheKeysDoNothing) {
    CrewSim sim;
    // Two suits in the same place: only the focused one gets the keys.
    host::Vessel* crew = sim.orbiting("W1-PLT", "tarsel_leva");
    // Both suits move along their orbit, so a fixed position would prove nothing. The twin shows
    // where the crew member would be without any keys, and a tolerance of 0 demands exact
    // agreement.
    host::Vessel* twin = sim.orbiting("W2-PLT", "tarsel_leva");
    sim.world.setFocus(crew);
    sim.hold({OAPI_KEY_8, OAPI_KEY_3}, 25);
    EXPECT_EQ(crew->flightStatus(), 0);
    EXPECT_TRUE(near3(crew->pos, twin->pos, 0));
    EXPECT_TRUE(near3(crew->vel, twin->vel, 0));
    EXPECT_TRUE(near3(crew->angVel, _V(0, 0, 0), 0));

    // Set down on the ground: no command was left waiting from the flight.
    VESSELSTATUS2 vs{};
    vs.version = 2;
    // The current status is read first so that the fields not set below keep valid values when it
    // is written back.
    crew->iface->GetStatusEx(&vs);
    vs.status = 1;
    vs.surf_lng = 0.1;
    vs.surf_lat = 0.2;
    vs.surf_hdg = 0.3;
    crew->iface->DefSetStateEx(&vs);
    const Place a = placeOf(*crew);
    sim.frames(3);
    const Place b = placeOf(*crew);
    // A command kept from the flight would run in one of these three steps and change one of the
    // values.
    EXPECT_EQ(b.lng, a.lng);
    EXPECT_EQ(b.lat, a.lat);
    EXPECT_EQ(b.hdg, a.hdg);
}

} // namespace
