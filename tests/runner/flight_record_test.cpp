// The flight record's columns from vessels set up by scenario text and flown
// by a session: where a vessel is, how it turns, how the air meets it, and
// the resolution every column is written with.
#include <gtest/gtest.h>

#include "physics/still_planet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "host/physics/frames.h"
#include "host/scenario/scenario_io.h"
#include "host/world/world.h"
#include "runner/quantities.h"
#include "runner/session.h"

namespace {

using Row = std::map<std::string, std::string>;

// Loads the ships (vessel blocks) and runs a session for a second, sampling
// every 0.05 s.
struct RecordRun {
    explicit RecordRun(const std::string& ships, const std::string& script = "") {
        host::WorldOptions wo;
        wo.root = HOST_TEST_ROOT;
        wo.sound = false;
        wo.messages = false;
        world = std::make_unique<host::World>(wo);
        // The rows are checked against motions stated with the pole on +y.
        holdStill(world->planet());
        host::loadScenarioText(*world, "BEGIN_SHIPS\n" + ships + "END_SHIPS\n", "test.scn");
        options.until = 1.0;
        options.recordEvery = 0.05;
        // A file of the test's own: tests may run side by side.
        options.record = testing::TempDir() + "/flight_record_" +
                         testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
        std::vector<runner::Command> cmds;
        std::string error;
        EXPECT_TRUE(runner::parseScriptText(script, "s.txt", &cmds, &error)) << error;
        session = std::make_unique<runner::Session>(*world, options, "s.txt");
        testing::internal::CaptureStderr();
        session->run(cmds);
        err = testing::internal::GetCapturedStderr();
        std::ifstream in(options.record);
        std::string line;
        std::vector<std::string> header;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::istringstream l(line);
            std::string cell;
            while (std::getline(l, cell, ','))
                cells.push_back(cell);
            if (header.empty()) {
                header = cells;
                continue;
            }
            Row row;
            for (size_t i = 0; i < cells.size() && i < header.size(); ++i)
                row[header[i]] = cells[i];
            rows.push_back(row);
        }
    }
    // The rows of one vessel, by column name.
    std::vector<Row> of(const std::string& vessel) const {
        std::vector<Row> out;
        for (const Row& r : rows)
            if (r.at("vessel") == vessel) out.push_back(r);
        return out;
    }

    std::unique_ptr<host::World> world;
    runner::Options options;
    std::unique_ptr<runner::Session> session;
    std::vector<Row> rows;
    std::string err;
};

double num(const Row& r, const std::string& column) {
    const auto it = r.find(column);
    EXPECT_NE(it, r.end()) << "no column " << column;
    return it == r.end() ? NAN : std::atof(it->second.c_str());
}

std::string freeShip(const std::string& name, const VECTOR3& pos, const VECTOR3& vel,
                     const VECTOR3& arotDeg, const std::string& more = "") {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s:Plain\n  STATUS Orbiting Earth\n  RPOS %.3f %.3f %.3f\n"
                  "  RVEL %.4f %.4f %.4f\n  AROT %.6f %.6f %.6f\n%sEND\n",
                  name.c_str(), pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, arotDeg.x, arotDeg.y,
                  arotDeg.z, more.c_str());
    return text;
}

} // namespace

// Landed vessels give their place to 6 decimals, and scripts can wait on it.
TEST(FlightRecordColumns, LandedVesselsGiveTheirLongitudeAndLatitude) {
    struct Case {
        const char* name;
        const char* pos; // the scenario's POS line
        const char* lon;
        const char* lat;
    };
    const Case cases[] = {
        {"North", "-45.123456 12.654321", "-45.123456", "12.654321"},
        {"South", "170.500000 -60.250000", "170.500000", "-60.250000"},
        {"Rounded", "0.0000004 -0.0000016", "0.000000", "-0.000002"},
    };
    std::string ships;
    for (const Case& c : cases)
        ships += std::string(c.name) + ":Plain\n  STATUS Landed Earth\n  POS " + c.pos +
                 "\n  HEADING 30.00\nEND\n";
    RecordRun r(ships, "0 when North.lat>12.65 focus North\n"
                       "0 when North.lat<12.65 focus South\n"
                       "0 when South.lon>170.4 focus South\n"
                       "0 when South.slip>1 focus North\n");
    for (const Case& c : cases) {
        const auto rows = r.of(c.name);
        ASSERT_EQ(rows.size(), 21u) << c.name;
        for (const Row& row : rows) {
            EXPECT_EQ(row.at("lon"), c.lon) << c.name << " at " << row.at("t");
            EXPECT_EQ(row.at("lat"), c.lat) << c.name << " at " << row.at("t");
        }
    }
    EXPECT_EQ(r.err, "s.txt:2: note: never fired: when North.lat<12.65 focus South\n"
                     "s.txt:4: note: never fired: when South.slip>1 focus North\n");
}

// Radially climbing at 4 m/s, a vessel rises 0.2 m between samples: at 400 km
// as at 2000 km every sample shows it, and the written altitude is the one
// the session saw.
TEST(FlightRecordColumns, AltitudeKeepsItsResolutionAtAnyHeight) {
    const double radius = 6371010.0;
    const double heights[] = {400e3, 2000e3, 40000e3};
    std::string ships;
    for (int i = 0; i < 3; ++i) {
        const double r = radius + heights[i];
        ships += freeShip("H" + std::to_string(i), _V(r, 0, 0),
                          _V(4.0, std::sqrt((G * 5.973698968e24) / r), 0.0), _V(0, 0, 0));
    }
    RecordRun r(ships);
    const auto& samples = r.session->record()->rows();
    ASSERT_EQ(samples.size(), r.rows.size());
    for (int i = 0; i < 3; ++i) {
        const std::string name = "H" + std::to_string(i);
        double last = -1.0;
        int seen = 0;
        for (size_t k = 0; k < samples.size(); ++k) {
            if (samples[k].vessel != name) continue;
            ++seen;
            const double alt = num(r.rows[k], "alt");
            EXPECT_NEAR(alt, samples[k].data.alt, 0.05) << name << " at " << samples[k].t;
            EXPECT_NEAR(num(r.rows[k], "apo"), samples[k].data.apo, 0.05) << name;
            EXPECT_NEAR(num(r.rows[k], "peri"), samples[k].data.peri, 0.05) << name;
            if (last >= 0.0) {
                EXPECT_GT(alt, last + 0.1) << name << " at " << samples[k].t;
            }
            last = alt;
        }
        EXPECT_EQ(seen, 21) << name;
    }
}

// Every column parses back to the value the session saw: fixed decimals within
// half their last digit, the others within six significant digits.
TEST(FlightRecordColumns, EveryColumnReadsBackAsSampled) {
    RecordRun r(freeShip("Turning", _V(6371010.0 + 1234567.891, 0, 0), _V(-12.345, 7012.3, 4.5),
                         _V(10, 20, 30), "  VROT 1.2345 -2.3456 3.4567\n  PRPLEVEL 0:0.777777\n") +
                freeShip("Low", _V(0, 6371010.0 + 5000.0, 0), _V(-87.6, 1.5, 234.5), _V(1, 2, 3)));
    const auto& samples = r.session->record()->rows();
    ASSERT_EQ(samples.size(), r.rows.size());
    int n = 0;
    const runner::Quantity* q = runner::quantities(&n);
    for (size_t k = 0; k < samples.size(); ++k)
        for (int i = 0; i < n; ++i) {
            if (!q[i].column) continue;
            const double want = q[i].value(samples[k].data);
            const double tolerance = q[i].decimals >= 0 ? 0.5 * std::pow(10.0, -q[i].decimals)
                                                        : 5e-6 * std::fabs(want) + 1e-9;
            EXPECT_NEAR(num(r.rows[k], q[i].name), want, tolerance * 1.0001)
                << q[i].name << " of " << samples[k].vessel << " at " << samples[k].t;
        }
}

// Three vessels level, nose north, at rest far out (falling straight down, so
// their horizon stays put), each turning at 2 deg/s about one axis.
TEST(FlightRecordColumns, TurningVesselsShowTheirRatesWithTheirSigns) {
    struct Case {
        const char* name;
        VECTOR3 vrot; // degrees/s
        const char* column;
        const char* angle; // the attitude column the turn moves
        double after;      // its value after a second
    };
    const Case cases[] = {
        {"NoseUp", _V(2, 0, 0), "pitchrate", "pitch", 2.0},
        {"NoseLeft", _V(0, 2, 0), "yawrate", "heading", 358.0},
        {"RightWingDown", _V(0, 0, 2), "bankrate", "bank", -2.0},
    };
    const VECTOR3 pos = _V(0, 0, 7e6);
    const VECTOR3 level = host::eulerFromRotation(host::horizonFrame(pos)) * DEG;
    std::string ships;
    for (const Case& c : cases) {
        char vrot[96];
        std::snprintf(vrot, sizeof vrot, "  VROT %.4f %.4f %.4f\n", c.vrot.x, c.vrot.y, c.vrot.z);
        ships += freeShip(c.name, pos, _V(0, 0, 0), level, vrot);
    }
    RecordRun r(ships);
    const char* rates[] = {"pitchrate", "yawrate", "bankrate"};
    for (const Case& c : cases) {
        const auto rows = r.of(c.name);
        ASSERT_EQ(rows.size(), 21u) << c.name;
        for (const Row& row : rows)
            for (const char* rate : rates)
                EXPECT_NEAR(num(row, rate), std::string(rate) == c.column ? 2.0 : 0.0, 1e-6)
                    << c.name << " " << rate << " at " << row.at("t");
        EXPECT_NEAR(num(rows.front(), "pitch"), 0.0, 1e-3) << c.name;
        EXPECT_NEAR(num(rows.front(), "bank"), 0.0, 1e-3) << c.name;
        EXPECT_NEAR(num(rows.back(), c.angle), c.after, 0.01) << c.name;
    }
}

// Over the pole, level with the nose along +z: the air meets a vessel drifting
// to its left from the left, a positive slip.
TEST(FlightRecordColumns, SlipHasTheSignOfTheSidewaysAirVelocity) {
    struct Case {
        const char* name;
        double sideways; // m/s along the vessel's x (right)
        double slip;     // degrees
    };
    const double drift = std::atan2(100.0, 1000.0) * DEG;
    const Case cases[] = {
        {"DriftLeft", -100.0, drift},
        {"DriftRight", 100.0, -drift},
        {"Straight", 0.0, 0.0},
    };
    std::string ships;
    for (const Case& c : cases)
        ships +=
            freeShip(c.name, _V(0, 6371010.0 + 10000.0, 0), _V(c.sideways, 0, 1000), _V(0, 0, 0));
    RecordRun r(ships);
    for (const Case& c : cases) {
        const auto rows = r.of(c.name);
        ASSERT_FALSE(rows.empty()) << c.name;
        EXPECT_NEAR(num(rows.front(), "slip"), c.slip, 1e-4) << c.name;
        EXPECT_NEAR(num(rows.front(), "aoa"), 0.0, 1e-4) << c.name;
    }
}
