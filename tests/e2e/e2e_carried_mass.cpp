// What a carrier weighs once the vessel it carries is deleted: the spaceplane
// with a payload captured in its bay, the crew member with a box in hand. The
// run goes on after the deletion and saves; the saved scenario is loaded again
// and both views of the carrier must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostsim_runner.h"

using e2e::inspected;
using e2e::runHostsim;
using e2e::tempPath;

namespace {

struct Run {
    std::string saved;   // path of the scenario saved at the end
    std::string inspect; // the inspection written at the end
};

Run run(const std::string& scenario, const std::string& script, const char* until) {
    Run r;
    r.saved = tempPath("carried.scn");
    const std::string scriptPath = tempPath("carried.script");
    const std::string inspectPath = tempPath("carried.json");
    e2e::writeFile(scriptPath, script);
    const e2e::HostsimResult res = runHostsim({scenario, "--until", until, "--script", scriptPath,
                                               "--save", r.saved, "--inspect", inspectPath});
    EXPECT_EQ(res.status, 0) << res.err;
    r.inspect = e2e::readFile(inspectPath);
    return r;
}

// The carrier's empty mass and mass after the run, and after a reload of the
// scenario saved at its end and a few frames.
struct Views {
    double liveEmpty, liveMass, reloadedEmpty, reloadedMass;
};

Views liveAndReloaded(const std::string& scenario, const std::string& script, const char* until,
                      const std::string& carrier) {
    const Run live = run(scenario, script, until);
    const Run reloaded = run(live.saved, "", "0.1");
    return {inspected(live.inspect, carrier, "empty_mass"),
            inspected(live.inspect, carrier, "mass"),
            inspected(reloaded.inspect, carrier, "empty_mass"),
            inspected(reloaded.inspect, carrier, "mass")};
}

const char* const kBayScenario = R"(BEGIN_ENVIRONMENT
  Date MJD 51982.5
END_ENVIRONMENT
BEGIN_FOCUS
  Ship Q1
END_FOCUS
BEGIN_SHIPS
Q1:Quorvel
  STATUS Orbiting Earth
  RPOS 6771000.000 0.000 0.000
  RVEL 0.0000 7672.5944 0.0000
  AROT 0.000 0.000 0.000
  PRPLEVEL 0:1.000000
END
P:QuorvelFixtures/Bolt
  STATUS Orbiting Earth
  RPOS 6771000.000 0.000 0.000
  RVEL 0.0000 7672.5944 0.0000
  AROT 0.000 0.000 0.000
END
END_SHIPS
)";

TEST(CarriedMassE2E, ASpaceplaneWhoseCapturedPayloadIsDeletedLosesItsMass) {
    const std::string scenario = tempPath("bay.scn");
    e2e::writeFile(scenario, kBayScenario);
    // The first frame captures the 1,200 kg payload, J adds its mass.
    const std::string held = tempPath("held.json");
    const Views v = liveAndReloaded(scenario, "0.1 key J\n0.3 inspect " + held + "\n0.5 delete P\n",
                                    "0.6", "Q1");
    EXPECT_DOUBLE_EQ(inspected(e2e::readFile(held), "Q1", "empty_mass"), 5055.0 + 1200.0);
    EXPECT_DOUBLE_EQ(v.liveEmpty, 5055.0);
    EXPECT_DOUBLE_EQ(v.liveMass, 5255.0); // with its 200 kg of propellant
    EXPECT_DOUBLE_EQ(v.reloadedEmpty, v.liveEmpty);
    EXPECT_DOUBLE_EQ(v.reloadedMass, v.liveMass);
}

TEST(CarriedMassE2E, ACrewMemberWhoseBoxIsDeletedLosesItsMass) {
    const std::string held = tempPath("held.json");
    const Views v = liveAndReloaded(
        "EvaGrabOrbit.scn", "0.1 key G\n0.12 key 1\n0.2 inspect " + held + "\n0.3 delete Box1\n",
        "0.4", "W3-PLT");
    EXPECT_DOUBLE_EQ(inspected(e2e::readFile(held), "W3-PLT", "empty_mass"), 150.0);
    EXPECT_DOUBLE_EQ(v.liveEmpty, 120.0);
    EXPECT_DOUBLE_EQ(v.reloadedEmpty, v.liveEmpty);
    EXPECT_DOUBLE_EQ(v.reloadedMass, v.liveMass);
}

} // namespace
