// Landing the spaceplane: touchdown on the gear, the roll-out to a stop on
// the runway, shorter with the wheel brakes.
#include "test_flight_fixture.h"

#include <cstdlib>

using namespace sptest;

namespace {

double eventNumber(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const size_t at = line.find(tag);
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + tag.size());
}

struct Rollout {
    bool landed = false;
    double distance = 0.0; // m from the first contact to the stop
    double time = 0.0;     // s from the first contact to the stop
    std::string touchdown; // the event line
    double maxPitch = -90.0, minAltitude = 1e9;
};

// Comes in over the runway at a speed with the gear down, gently sinking,
// and rolls out with the brakes at a level.
Rollout landAt(double speed, double brakes) {
    Rollout r;
    Sim sim(false);
    host::Vessel* v = sim.create("Q1", "QuorvelNoShield");
    EXPECT_NE(v, nullptr);
    if (!v) return r;
    quorvelOf(v)->gearPos = 1.0;
    sim.frames(1);
    placeAbove(v, 2.6, speed, -1.0, 1.0);
    v->iface->SetWheelbrakeLevel(brakes);
    VECTOR3 contact{};
    for (int i = 0; i < 15000 && !r.landed; ++i) {
        sim.frames(1);
        if (r.touchdown.empty()) {
            const auto events = sim.world.events().ofType("touchdown");
            if (!events.empty()) {
                r.touchdown = events[0];
                contact = v->pos;
                r.time = -eventNumber(r.touchdown, "t");
            }
            continue;
        }
        r.maxPitch = std::max(r.maxPitch, v->iface->GetPitch() * DEG);
        r.minAltitude = std::min(r.minAltitude, v->iface->GetAltitude());
        r.landed = v->iface->GetFlightStatus() == 1;
    }
    r.distance = length(v->pos - contact);
    r.time += sim.world.simTime();
    return r;
}

TEST(QuorvelLanding, RollsOutAndStopsOnItsGearSoonerWithWheelBrakes) {
    struct Case {
        double brakes;
        double minDistance, maxDistance; // m
    };
    const Case cases[] = {{0.0, 600.0, 6000.0}, {1.0, 200.0, 3000.0}};
    Rollout outs[2];
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.brakes);
        Rollout& r = outs[i];
        r = landAt(100.0, c.brakes);
        ASSERT_FALSE(r.touchdown.empty());
        // Sinking 1 m/s from 2.6 m: a firm touchdown, a few m/s.
        const double sink = eventNumber(r.touchdown, "vspeed");
        EXPECT_LT(sink, -1.0) << r.touchdown;
        EXPECT_GT(sink, -4.0) << r.touchdown;
        EXPECT_NEAR(eventNumber(r.touchdown, "groundspeed"), 100.0, 2.0) << r.touchdown;
        EXPECT_NEAR(eventNumber(r.touchdown, "bank"), 0.0, 0.5) << r.touchdown;
        EXPECT_TRUE(r.landed);
        EXPECT_GT(r.distance, c.minDistance);
        EXPECT_LT(r.distance, c.maxDistance);
        // On its wheels throughout: no nose-over, no tail strike, nothing below the runway.
        EXPECT_LT(r.maxPitch, 15.0);
        EXPECT_GT(r.minAltitude, 0.5);
    }
    EXPECT_LT(outs[1].distance, 0.7 * outs[0].distance);
    EXPECT_LT(outs[1].time, outs[0].time);
}

} // namespace
