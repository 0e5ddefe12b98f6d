// The shipped mission flown as scripts/run.sh flies it: from the launch stack
// through staging, the deorbit burn and entry to a landing on the gear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

// The run length scripts/run.sh gives the mission.
const char* kMissionUntil = "6400";

double number(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::atof(line.c_str() + at + key.size() + 3);
}

// First time of an event of a type whose line holds a fragment, or -1.
double firstTime(const std::string& events, const std::string& type, const std::string& fragment) {
    for (const std::string& line : eventLines(events, type))
        if (line.find(fragment) != std::string::npos) return number(line, "t");
    return -1.0;
}

// The spaceplane's first touchdown (the dropped stages touch down too), or "".
std::string spaceplaneTouchdown(const std::string& events) {
    for (const std::string& line : eventLines(events, "touchdown"))
        if (line.find("\"name\":\"Q1\"") != std::string::npos) return line;
    return "";
}

struct Row {
    std::map<std::string, double> v;
};

// The focus vessel's rows of a flight record, by column name.
std::vector<Row> rowsOf(const std::string& csv, const std::string& vessel) {
    std::istringstream in(csv);
    std::string line, cell;
    std::getline(in, line);
    std::vector<std::string> names;
    for (std::istringstream h(line); std::getline(h, cell, ',');)
        names.push_back(cell);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        Row r;
        std::string name;
        for (size_t i = 0; std::getline(l, cell, ',') && i < names.size(); ++i) {
            if (names[i] == "vessel")
                name = cell;
            else
                r.v[names[i]] = std::atof(cell.c_str());
        }
        if (name == vessel) rows.push_back(r);
    }
    return rows;
}

} // namespace

// The whole flight as run.sh flies it.
TEST(MissionE2E, FromTheLaunchStackToRestOnTheGear) {
    const std::string save = tempPath("mission.scn"), events = tempPath("mission.jsonl"),
                      csv = tempPath("mission.csv");
    const HostsimResult h = runHostsim({"Mission", "--until", kMissionUntil, "--script",
                                        std::string(SIM_ROOT) + "/Scenarios/Mission.script",
                                        "--save", save, "--events", events, "--record", csv});
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(h.err.find("never fired"), std::string::npos) << h.err;
    const std::string log = readFile(events);

    // The phases, in order.
    const double phases[] = {
        firstTime(events, "message", "\"text\":\"AUTOPILOT\""),
        firstTime(events, "created", "\"name\":\"Q1-Transtage\""),
        firstTime(events, "created", "\"name\":\"Q1-Deorbit Stage\""),
        firstTime(events, "created", "\"name\":\"Q1-Shield\""),
        firstTime(events, "touchdown", "\"name\":\"Q1\""),
    };
    const char* names[] = {"autopilot", "upper stage", "deorbit stage", "shield", "touchdown"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_GE(phases[i], 0.0) << names[i] << " never happened";
        if (i > 0) {
            EXPECT_GT(phases[i], phases[i - 1]) << names[i] << " out of order";
        }
    }

    // The touchdown: on the main gear, gently enough for a crew (below 3 m/s down).
    const std::string td = spaceplaneTouchdown(events);
    ASSERT_FALSE(td.empty());
    EXPECT_GT(number(td, "vspeed"), -3.0) << td;
    EXPECT_LT(std::fabs(number(td, "bank")), 10.0) << td;
    EXPECT_GT(number(td, "pitch"), -2.0) << "nose high, main gear first: " << td;
    EXPECT_LT(number(td, "pitch"), 20.0) << td;

    // Landed at rest with the gear down, the shield gone.
    const std::string scn = readFile(save);
    bool landed = false, gearDown = false, shieldGone = false;
    for (const std::string& l : vesselBlock(scn, "Q1")) {
        landed = landed || l.find("STATUS Landed") != std::string::npos;
        gearDown = gearDown || l.find("GEAR 1 1.0000") != std::string::npos;
        shieldGone = shieldGone || l.find("SHIELDGONE 1") != std::string::npos;
    }
    EXPECT_TRUE(landed && gearDown && shieldGone) << scn;

    const std::vector<Row> rows = rowsOf(readFile(csv), "Q1");
    ASSERT_GT(rows.size(), 100u);
    double peakG = 0.0;
    for (const Row& r : rows)
        peakG = std::max(peakG, r.v.at("g"));
    EXPECT_LT(peakG, 6.0);
    EXPECT_GT(peakG, 1.0) << "entry and landing load the airframe";
    const Row& last = rows.back();
    EXPECT_EQ(last.v.at("status"), 1.0);
    EXPECT_LT(last.v.at("groundspeed"), 0.05);
    EXPECT_LT(std::fabs(last.v.at("vspeed")), 0.05);
    EXPECT_GT(last.v.at("pitch"), -1.0) << "resting on the gear, not on the nose";
}
