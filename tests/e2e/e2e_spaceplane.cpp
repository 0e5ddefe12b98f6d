// hostsim with spaceplanes: the six classes run, save and reload; their sound
// loads; the shipped demonstration.
#include <gtest/gtest.h>

#include <algorithm>

#include "hostsim_runner.h"

using namespace e2e;

namespace {

// Ship name and class, as they stand in the header line of a saved vessel, for example
// Q1:QuorvelWTranstage. The names must match the QuorvelFleet scenario.
const char* const FLEET[][2] = {
    {"Q1", "QuorvelWTranstage"}, {"Q2", "QuorvelWCentaur"}, {"Q3", "QuorvelWChariot"},
    {"Q4", "QuorvelWDeorbit"},   {"Q5", "Quorvel"},         {"Q6", "QuorvelNoShield"},
};

const char* const DEFAULT_KEYS[] = {"STATUS", "RPOS",    "RVEL",     "AROT",   "VROT",
                                    "POS",    "HEADING", "PRPLEVEL", "THLEVEL"};

// Keeps the order of the block, not that of the keys, so comparing two results also compares the
// order of their lines.
std::vector<std::string> linesWithKeys(const std::vector<std::string>& block,
                                       const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (const std::string& line : block) {
        for (const std::string& k : keys) {
            // The indent and the trailing space make the key match whole: POS does not pick up an
            // RPOS line.
            if (line.rfind("  " + k + " ", 0) == 0) {
                out.push_back(line);
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> defaultLines(const std::vector<std::string>& block) {
    return linesWithKeys(
        block, std::vector<std::string>(std::begin(DEFAULT_KEYS), std::end(DEFAULT_KEYS)));
}

// Keys may contain a space, since they are matched as a prefix of the line. The fleet test expects
// one line for each entry, so an addition here must be a line that all six classes save.
const std::vector<std::string> OWN_KEYS = {
    "CONFIGURATION",     "SHIELDGONE", "EJECTED", "EVA",    "DEORBIT FIRED",
    "THRUST TERMINATED", "GEAR",       "DOORS",   "BRAKES", "HATCH"};

TEST(SpaceplaneE2E, FleetRunsSavesAndReloadsToTheSameLines) {
    const std::string first = tempPath("first.scn"), again = tempPath("again.scn"),
                      settled = tempPath("settled.scn");
    ASSERT_EQ(runHostsim({"QuorvelFleet", "--until", "2", "--save", first}).status, 0);
    // Without --until the save is taken straight after loading, so positions and velocities can be
    // compared as text. The run to 0.04 s below would have moved them on, but it gives the
    // re-armed parts time to settle.
    ASSERT_EQ(runHostsim({first, "--save", again}).status, 0);
    ASSERT_EQ(runHostsim({first, "--until", "0.04", "--save", settled}).status, 0);
    const std::string a = readFile(first), b = readFile(again), c = readFile(settled);
    for (const auto& ship : FLEET) {
        SCOPED_TRACE(ship[0]);
        std::vector<std::string> blockA = vesselBlock(a, ship[0]);
        ASSERT_FALSE(blockA.empty());
        EXPECT_EQ(a.find(std::string(ship[0]) + ":" + ship[1]) != std::string::npos, true);
        // the host's lines come back as they were
        EXPECT_EQ(defaultLines(vesselBlock(b, ship[0])), defaultLines(blockA));
        // Two empty lists would compare equal, so this makes sure there was something to compare.
        EXPECT_EQ(linesWithKeys(blockA, {"STATUS"}).size(), 1u);
        // the spaceplane's own lines, once the re-armed parts have settled
        std::vector<std::string> own = linesWithKeys(blockA, OWN_KEYS);
        // Guards the next comparison in the same way: a key absent from both saves would otherwise
        // go unnoticed.
        EXPECT_EQ(own.size(), OWN_KEYS.size());
        EXPECT_EQ(linesWithKeys(vesselBlock(c, ship[0]), OWN_KEYS), own);
    }
}

TEST(SpaceplaneE2E, EverySpaceplaneLoadsItsWavesUnlessSoundIsOff) {
    const std::string events = tempPath("events.jsonl"), quiet = tempPath("quiet.jsonl");
    const std::string saved = tempPath("sound.scn"), savedQuiet = tempPath("quiet.scn");
    ASSERT_EQ(
        runHostsim({"QuorvelFleet", "--until", "0.2", "--events", events, "--save", saved}).status,
        0);
    // The same run without sound, so that any difference in the saved scenario or the created
    // events comes from the sound calls.
    ASSERT_EQ(runHostsim({"QuorvelFleet", "--until", "0.2", "--events", quiet, "--save", savedQuiet,
                          "--no-sound"})
                  .status,
              0);
    std::vector<std::string> sounds = eventLines(events, "sound");
    for (const auto& ship : FLEET) {
        for (const char* wave : {"gear.wav", "stg2sep.wav", "fasep.wav"}) {
            SCOPED_TRACE(std::string(ship[0]) + " " + wave);
            // The four backslashes in the pattern stand for two in the event line, which is one
            // backslash of the path as JSON escapes it.
            auto n = std::count_if(sounds.begin(), sounds.end(), [&](const std::string& l) {
                return l.find(std::string("\"vessel\":\"") + ship[0] + "\"") != std::string::npos &&
                       l.find("\"op\":\"load\"") != std::string::npos &&
                       l.find(std::string("Sound\\\\Quorvel\\\\") + wave) != std::string::npos;
            });
            EXPECT_EQ(n, 1);
        }
    }
    // Six ships with three waves each make 18. The count takes in sound events of every kind, so
    // an extra load or another operation within the 0.2 s would fail it.
    EXPECT_EQ(sounds.size(), 18u);
    EXPECT_TRUE(eventLines(quiet, "sound").empty());
    // everything else the same
    EXPECT_EQ(readFile(saved), readFile(savedQuiet));
    EXPECT_EQ(eventLines(events, "created"), eventLines(quiet, "created"));
}

TEST(SpaceplaneE2E, DemoOpensTheBayAndLowersTheGear) {
    const std::string saved = tempPath("demo.scn");
    HostsimResult r = runHostsim(
        {"Demo", "--until", "10", "--script", SIM_ROOT "/Scenarios/Demo.script", "--save", saved});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> block = vesselBlock(readFile(saved), "Quorvel1");
    // Compares whole lines, indent and digits included, so GEAR must read exactly 1.0000.
    auto has = [&](const std::string& line) {
        return std::find(block.begin(), block.end(), line) != block.end();
    };
    EXPECT_TRUE(has("  CONFIGURATION 0"));
    EXPECT_TRUE(has("  GEAR 1 1.0000"));
    EXPECT_TRUE(has("  BRAKES 1 1.0000"));
    std::vector<std::string> doors = linesWithKeys(block, {"DOORS"});
    ASSERT_EQ(doors.size(), 1u);
    // Only the start of the number is fixed: 0.6000 to 0.6999 pass, which tolerates small shifts
    // in a position that is still short of 1 at 10 s.
    EXPECT_EQ(doors[0].rfind("  DOORS 3 0.6", 0), 0u) << doors[0];
    std::vector<std::string> hatch = linesWithKeys(block, {"HATCH"});
    // The size is asserted first because indexing an empty list below would be undefined.
    ASSERT_EQ(hatch.size(), 1u);
    EXPECT_EQ(hatch[0].rfind("  HATCH 3 0.8", 0), 0u) << hatch[0];
}

} // namespace
