// The test pilot flies a spaceplane in orbit by its stick alone: it turns to
// the pitch or angle of attack and bank it is told and holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

const char* kOrbit = "BEGIN_ENVIRONMENT\n  Date MJD 51982.5\nEND_ENVIRONMENT\n"
                     "BEGIN_FOCUS\n  Ship Q1\nEND_FOCUS\nBEGIN_SHIPS\n"
                     "Q1:Quorvel\n  STATUS Orbiting Earth\n  RPOS 6671000.000 0.000 0.000\n"
                     "  RVEL 0.0000 0.0000 7730.0000\n  AROT 0.000 0.000 90.000\n"
                     "  PRPLEVEL 0:1.000000\nEND\nEND_SHIPS\n";

struct Sample {
    double t, pitch, bank, aoa, fuel;
};

std::vector<Sample> fly(const std::string& script, double until) {
    const std::string scn = tempPath("orbit.scn"), s = tempPath("pilot.script"),
                      csv = tempPath("pilot.csv");
    writeFile(scn, kOrbit);
    writeFile(s, script);
    const HostsimResult h = runHostsim(
        {scn, "--until", std::to_string(until), "--script", s, "--record", csv, "--no-sound"});
    EXPECT_EQ(h.status, 0) << h.err;
    std::vector<Sample> out;
    std::istringstream in(readFile(csv));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<double> c;
        std::istringstream l(line);
        std::string cell;
        while (std::getline(l, cell, ','))
            c.push_back(std::atof(cell.c_str()));
        // A whole row: the columns read here come first, later ones after them.
        if (c.size() >= 20) out.push_back({c[0], c[10], c[11], c[9], c[16]});
    }
    return out;
}

} // namespace

TEST(TestPilotE2E, HoldsPitchOrAngleOfAttackAndBankByTheStick) {
    const struct {
        const char* script;
        double pitch, aoa, bank; // NAN: not held
    } cases[] = {
        {"0 hold pitch 20\n0 hold bank -30\n", 20, NAN, -30},
        {"0 hold aoa -15\n", NAN, -15, NAN},
        {"0 hold bank 45\n10 hold aoa 30\n", NAN, 30, 45},
    };
    for (const auto& c : cases) {
        const auto samples = fly(c.script, 150);
        ASSERT_GT(samples.size(), 100u);
        // Held for the last 30 s, within a degree.
        for (const Sample& s : samples) {
            if (s.t < 120) continue;
            if (!std::isnan(c.pitch)) {
                EXPECT_NEAR(s.pitch, c.pitch, 1.0) << c.script << s.t;
            }
            if (!std::isnan(c.aoa)) {
                EXPECT_NEAR(s.aoa, c.aoa, 1.0) << c.script << s.t;
            }
            if (!std::isnan(c.bank)) {
                EXPECT_NEAR(s.bank, c.bank, 1.0) << c.script << s.t;
            }
        }
        EXPECT_LT(samples.back().fuel, samples.front().fuel) << "the reaction control worked";
    }
}

TEST(TestPilotE2E, ReleasedStickLeavesTheVesselTurningFreely) {
    // Held at 20 degrees, then released while still: nothing moves it any more.
    const auto samples = fly("0 hold pitch 20\n100 hold off\n", 150);
    ASSERT_GT(samples.size(), 140u);
    const Sample& atRelease = samples[101];
    const Sample& last = samples.back();
    EXPECT_NEAR(atRelease.fuel, last.fuel, 1e-6) << "no thruster fires after the release";
}
