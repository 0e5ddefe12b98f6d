// hostsim on the turning Earth: a state the simulator saved loads where it
// was, with the airspeed of the turning air, and the flight record reads
// longitude and latitude in the planet's frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

const std::string kRoot = HOST_TEST_ROOT;

// The record's row for a vessel at time t as column name -> value.
std::vector<std::pair<std::string, double>> recordRow(const std::string& csv,
                                                      const std::string& time) {
    std::istringstream in(csv);
    std::string header, line;
    std::getline(in, header);
    std::vector<std::string> names;
    std::istringstream h(header);
    for (std::string cell; std::getline(h, cell, ',');)
        names.push_back(cell);
    while (std::getline(in, line)) {
        if (line.rfind(time + ",", 0) != 0) continue;
        std::vector<std::pair<std::string, double>> row;
        std::istringstream l(line);
        std::string cell;
        for (size_t i = 0; std::getline(l, cell, ',') && i < names.size(); ++i)
            row.emplace_back(names[i], std::atof(cell.c_str()));
        return row;
    }
    return {};
}

double column(const std::vector<std::pair<std::string, double>>& row, const std::string& name) {
    for (const auto& c : row)
        if (c.first == name) return c.second;
    ADD_FAILURE() << "no column " << name;
    return 0.0;
}

} // namespace

// A glider cruising over Florida, as the simulator saved it.
TEST(TurningEarthE2E, AStateTheSimulatorSavedLoadsOverFloridaWithItsAirspeed) {
    const std::string scn = tempPath("florida.scn"), csv = tempPath("florida.csv"),
                      saved = tempPath("florida_saved.scn");
    writeFile(scn, "BEGIN_ENVIRONMENT\n  Date MJD 54723.6753959915\nEND_ENVIRONMENT\n"
                   "BEGIN_SHIPS\nGlider:Plain\n  STATUS Orbiting Earth\n"
                   "  RPOS -5059189.96 1893400.13 3405379.21\n"
                   "  RVEL 106.581 -103.307 94.851\n  AROT 0 0 0\nEND\nEND_SHIPS\n");
    const HostsimResult r = runHostsim({scn, "--root", kRoot, "--until", "0.02", "--record", csv,
                                        "--record-every", "0.02", "--save", saved});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = recordRow(readFile(csv), "0.000");
    ASSERT_FALSE(row.empty()) << readFile(csv);
    EXPECT_NEAR(column(row, "lat"), 28.914, 0.0005);
    EXPECT_NEAR(column(row, "lon"), -81.793, 0.0005);
    EXPECT_NEAR(column(row, "alt"), 14675.0, 0.5);
    EXPECT_NEAR(column(row, "airspeed"), 573.0, 0.5);
    // The air turns with the ground: over the ground (horizontal) and up it
    // moves as fast as through the air.
    EXPECT_NEAR(std::hypot(column(row, "groundspeed"), column(row, "vspeed")),
                column(row, "airspeed"), 0.01);
    // Saved, the state stays in the same frame: one frame of flight on.
    const auto block = vesselBlock(readFile(saved), "Glider");
    ASSERT_GE(block.size(), 2u);
    EXPECT_EQ(block[1].rfind("  RPOS -50591", 0), 0u) << block[1];
}
