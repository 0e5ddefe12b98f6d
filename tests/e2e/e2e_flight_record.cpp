// hostsim's flight record, plot and triggers on the spaceplane's ascent, and
// bad flight lines in a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

// Splits at each comma with no regard for quotes. An empty cell at the end of a line is dropped by
// getline, so the column count in the test also needs the last column to be filled.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream l(line);
        std::string cell;
        while (std::getline(l, cell, ','))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

TEST(FlightRecordE2E, AscentRecordPlotAndTriggers) {
    const std::string script = tempPath("ascent.script"), csv = tempPath("ascent.csv"),
                      png = tempPath("ascent.png"), events = tempPath("ascent.jsonl");
    // The autopilot drives the stack to a 140 km apoapsis; a trigger stages at cut-off.
    writeFile(script, "0.1 message Q1 ON AUTOPILOT\n"
                      "0 when Q1.apo>130000 after 5 focus Q2\n"
                      "0 when Q1.alt<0 key J\n");
    // Recording every 2 s from 0 to 60 gives 31 samples, each with a row for both vessels; with
    // the header that makes the 63 rows expected below.
    const HostsimResult h =
        runHostsim({"QuorvelFlightAutopilot", "--until", "60", "--script", script, "--record", csv,
                    "--record-every", "2", "--plot", png, "--events", events, "--no-sound"});
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_NE(h.err.find(":3: note: never fired: when Q1.alt<0 key J"), std::string::npos) << h.err;
    EXPECT_EQ(h.err.find(":2: note"), std::string::npos) << h.err;

    const auto rows = csvRows(readFile(csv));
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(readFile(csv).substr(0, readFile(csv).find('\n')),
              "t,vessel,status,alt,vspeed,airspeed,groundspeed,mach,dynp,aoa,pitch,bank,heading,"
              "apo,peri,mass,fuel,main,hover,g,lon,lat,slip,pitchrate,yawrate,bankrate");
    // Two vessels, a row each every 2 s from 0 to 60.
    EXPECT_EQ(rows.size(), 1u + 2u * 31u);
    // A negative value means no Q1 row has been read yet: the first one fills q1Fuel0, and each
    // later one overwrites q1FuelEnd, which ends as the last sample.
    double q1Fuel0 = -1, q1FuelEnd = -1, peakG = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        // The full width is asserted before cells are taken by position: 16 is fuel and 19 is g,
        // counted from 0 in the header above. A new column in front of them shifts both.
        ASSERT_EQ(rows[i].size(), 26u) << i;
        if (rows[i][1] != "Q1") continue;
        const double fuel = std::atof(rows[i][16].c_str());
        (q1Fuel0 < 0 ? q1Fuel0 : q1FuelEnd) = fuel;
        peakG = std::max(peakG, std::atof(rows[i][19].c_str()));
    }
    EXPECT_LT(q1FuelEnd, q1Fuel0) << "the upper stage burned";
    // 147 kN on 19 t is about 7.7 m/s2, or 0.8 g, so the bounds leave room for the mass falling as
    // propellant burns.
    EXPECT_GT(peakG, 0.5) << "thrust of 147 kN on about 19 t";
    EXPECT_LT(peakG, 1.5);

    // The focus moved to Q2 five seconds after the apoapsis passed 130 km.
    const auto focus = eventLines(events, "focus");
    ASSERT_FALSE(focus.empty());
    EXPECT_NE(focus.back().find("\"name\":\"Q2\""), std::string::npos);

    unsigned w = 0, hgt = 0;
    ASSERT_TRUE(pngSize(readFile(png), &w, &hgt));
    EXPECT_EQ(w, 1400u);
    EXPECT_GT(hgt, 1000u);
}

TEST(FlightRecordE2E, BadFlightLineStopsBeforeWritingAnything) {
    const std::string script = tempPath("bad.script"), csv = tempPath("bad.csv");
    // The faulty line is the third because the comment line counts as well. The first line is
    // valid, yet nothing of the script may run.
    writeFile(script, "0 hold aoa 40\n# comment\n5 when speed>5 key J\n");
    const HostsimResult h =
        runHostsim({"QuorvelFlightAutopilot", "--until", "1", "--script", script, "--record", csv});
    EXPECT_EQ(h.status, 2);
    EXPECT_NE(h.err.find("bad.script:3: when: unknown quantity 'speed'"), std::string::npos)
        << h.err;
    // The record is named on the command line, so its absence shows that the script is checked
    // before output files are opened.
    EXPECT_FALSE(fileExists(csv));
}
