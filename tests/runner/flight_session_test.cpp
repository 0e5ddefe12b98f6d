// Triggers, delays, throttle and the flight record in a session, on a probe
// falling from 10 km and one resting in orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "host/world/world.h"
#include "runner/session.h"

namespace {

struct FlightRun {
    explicit FlightRun(double until) {
        host::WorldOptions wo;
        wo.root = HOST_TEST_ROOT;
        wo.sound = false;
        wo.messages = false;
        world = std::make_unique<host::World>(wo);
        options.until = until;
        // A file of the test's own: tests may run side by side.
        options.record = testing::TempDir() + "/flight_session_" +
                         testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
        VESSELSTATUS fall{};
        fall.rpos = _V(6371010.0 + 10000.0, 0, 0);
        fall.fuel = 1.0;
        world->createVessel("Drop", "Probe", &fall);
        VESSELSTATUS orbit{};
        orbit.rpos = _V(0, 0, 7e6);
        orbit.rvel = _V(std::sqrt((G * 5.973698968e24) / 7e6), 0, 0);
        orbit.fuel = 1.0;
        world->createVessel("Sat", "Probe", &orbit);
        world->setFocus(world->findVessel("Drop"));
    }
    void run(const std::string& script) {
        std::vector<runner::Command> cmds;
        std::string error;
        ASSERT_TRUE(runner::parseScriptText(script, "s.txt", &cmds, &error)) << error;
        session = std::make_unique<runner::Session>(*world, options, "s.txt");
        testing::internal::CaptureStderr();
        session->run(cmds);
        err = testing::internal::GetCapturedStderr();
    }
    // Times of the focus events naming a vessel.
    std::vector<double> focusTimes(const std::string& name) const {
        std::vector<double> out;
        for (const auto& l : world->events().ofType("focus"))
            if (l.find("\"name\":\"" + name + "\"") != std::string::npos) {
                const double t = std::atof(l.c_str() + l.find(':') + 1);
                if (t > 0.0) out.push_back(t); // not the focus the loading gave
            }
        return out;
    }
    // The first sample time at which the falling probe is below an altitude.
    double firstBelow(double alt) const {
        for (const auto& s : session->record()->rows())
            if (s.vessel == "Drop" && s.data.alt < alt) return s.t;
        return -1.0;
    }
    std::unique_ptr<host::World> world;
    runner::Options options;
    std::unique_ptr<runner::Session> session;
    std::string err;
};

} // namespace

TEST(FlightSession, WhenFiresOnceAtTheFirstFrameAfterTheConditionHolds) {
    FlightRun r(3.0);
    r.options.recordEvery = 0.02; // a sample at every frame start
    r.run("0 when alt<9990 focus Sat\n0 when Drop.alt<9990 focus Drop\n");
    const double crossing = r.firstBelow(9990);
    ASSERT_GT(crossing, 1.0); // about 1.43 s of free fall
    EXPECT_EQ(r.focusTimes("Sat"), std::vector<double>{crossing});
    // The second trigger names the vessel, so the focus change does not hide it.
    EXPECT_EQ(r.focusTimes("Drop"), std::vector<double>{crossing});
    EXPECT_EQ(r.err, "") << "every trigger fired";
}

TEST(FlightSession, NestedTriggersAndDelaysCountFromWhenTheyAreRun) {
    FlightRun r(4.0);
    r.options.recordEvery = 0.02;
    // The inner condition is the focus vessel's: Sat's at outer + 0.3, Drop's again from 2 s.
    r.run("0.5 when alt<9990 after 0.3 when alt<9950 focus Sat\n"
          "0 when alt<9990 after 0 focus Sat\n"
          "1 after 1 focus Drop\n");
    const double outer = r.firstBelow(9990), inner = r.firstBelow(9950);
    ASSERT_GT(inner, 2.0);
    EXPECT_EQ(r.focusTimes("Sat"), (std::vector<double>{outer, inner}));
    EXPECT_EQ(r.focusTimes("Drop"), std::vector<double>{2.0});
}

// A chain of triggers whose conditions all hold runs out in one frame, and
// the ones still waiting after others fired keep being tested.
TEST(FlightSession, TriggersArmedByFiringOnesAreTestedInTheSameFrame) {
    FlightRun r(3.0);
    r.options.recordEvery = 0.02;
    r.run("0 when Drop.alt<9990 when Drop.alt<9990 when Drop.alt<9990 focus Sat\n"
          "0 when Drop.alt<9980 focus Drop\n");
    const double first = r.firstBelow(9990), second = r.firstBelow(9980);
    ASSERT_GT(second, first);
    EXPECT_EQ(r.focusTimes("Sat"), std::vector<double>{first});
    EXPECT_EQ(r.focusTimes("Drop"), std::vector<double>{second});
    EXPECT_EQ(r.err, "") << "every trigger fired";
}

TEST(FlightSession, TriggersThatNeverFireAreNotedAtTheEnd) {
    FlightRun r(0.2);
    r.run("0 when alt<5 key J\n0 when Nobody.alt>-1 key J\n0 when Sat.landed>=0 key J\n");
    EXPECT_NE(r.err.find("s.txt:1: note: never fired: when alt<5 key J"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("s.txt:2: note: never fired: when Nobody.alt>-1"), std::string::npos);
    EXPECT_EQ(r.err.find("s.txt:3:"), std::string::npos) << "Sat is flying: landed is 0";
}

TEST(FlightSession, ThrottleSetsTheFocusVesselsGroupAsAJoystickWould) {
    FlightRun r(2.0);
    r.options.recordEvery = 0.5;
    r.run("0 focus Sat\n0 throttle main 1\n1 throttle main 0.5\n1.5 throttle main 0\n");
    std::vector<double> mains, climbs;
    for (const auto& s : r.session->record()->focusSeries()) {
        mains.push_back(s.data.main);
        climbs.push_back(s.data.vspeed);
    }
    EXPECT_EQ(mains, (std::vector<double>{1, 1, 0.5, 0, 0}));
    EXPECT_GT(climbs[2], climbs[0] + 1.0) << "1000 N outwards on 600 kg for a second";
}

TEST(FlightSession, RecordHasTheHeaderAndOneRowPerVesselPerInterval) {
    FlightRun r(1.0);
    r.options.recordEvery = 0.2;
    r.run("");
    std::ifstream in(r.options.record);
    std::stringstream text;
    text << in.rdbuf();
    const std::string csv = text.str();
    const std::string header = "t,vessel,status,alt,vspeed,airspeed,groundspeed,mach,dynp,aoa,"
                               "pitch,bank,heading,apo,peri,mass,fuel,main,hover,g,lon,lat,slip,"
                               "pitchrate,yawrate,bankrate\n";
    ASSERT_EQ(csv.rfind(header, 0), 0u) << csv.substr(0, 200);
    std::vector<std::string> starts;
    size_t at = header.size();
    while (at < csv.size()) {
        const size_t end = csv.find('\n', at);
        starts.push_back(csv.substr(at, csv.find(',', csv.find(',', at) + 1) - at));
        at = end + 1;
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"0.000,Drop", "0.000,Sat", "0.200,Drop", "0.200,Sat",
                                        "0.400,Drop", "0.400,Sat", "0.600,Drop", "0.600,Sat",
                                        "0.800,Drop", "0.800,Sat", "1.000,Drop", "1.000,Sat"}));
    const auto& last = r.session->record()->rows().back();
    EXPECT_EQ(last.vessel, "Sat");
    EXPECT_NEAR(last.data.alt, 7e6 - 6371010.0, 1.0);
    EXPECT_NEAR(last.data.apo, last.data.peri, 10.0) << "circular orbit";
    EXPECT_NEAR(last.data.g, 0.0, 1e-9) << "free fall feels no load";
    EXPECT_NEAR(r.session->record()->rows()[10].data.vspeed, -9.79, 0.05) << "Drop after 1 s";
}
