// The bay modules end to end through hostsim: members arriving as block-line
// messages (as a released stage receives them), the bay-door message and the
// K key, each checked in the saved scenario, the events and the inspection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "hostsim_runner.h"

using e2e::runHostsim;
using e2e::tempPath;

namespace {

// One vessel under test and what a check should expect of it. The antenna flag steers both checks:
// it adds a mesh and a saved line to what the member check expects, and picks the branch the door
// check takes.
struct BayScenario {
    const char* scenario; // under the simulator root's Scenarios/
    const char* vessel;
    const char* mainMesh;
    bool antenna;
};

// Both tests walk this table, so a new row gets the member check and the door check at once. Its
// mesh names must match the inspection exactly, as the lists are compared whole and in order.
const BayScenario BAY_SCENARIOS[] = {
    {"BayunitAlone", "PAX1", "Quorvel/Paxbay", false},
    {"BaySigIntAlone", "SIGINT1", "Quorvel/SigInt", true},
};

// Each line is sent as a message and later compared character for character with the saved
// scenario, so spacing and the two decimals must be just what the vessel writes. The order counts
// too: the saved block is expected to keep it.
const char* const MEMBER_LINES[] = {
    "STAGE Rack Quorvel/BayRack Dummy 0.00 0.00 1.00 300.00 0.00 0.00",
    "PAYLOAD Sensor1 Quorvel/SensorPod Dummy 0.00 0.60 1.50 80.00 0.00 1.00",
    "ENDSTAGE",
    "PAYLOAD Crate1 Quorvel/Crate Dummy 0.00 0.40 -1.20 150.00 0.00 0.00",
};

// Mesh names of one vessel in an inspection file, in index order.
std::vector<std::string> inspectedMeshes(const std::string& json, const std::string& vessel) {
    std::vector<std::string> names;
    // The search is plain text, so it depends on the inspection's spacing after the colon. The
    // quotes around the name keep PAX1 from matching a longer name such as PAX10. An unknown
    // vessel gives an empty list.
    size_t at = json.find("\"name\": \"" + vessel + "\"");
    if (at == std::string::npos) return names;
    at = json.find("\"meshes\": [", at);
    if (at == std::string::npos) return names;
    // Entries of the mesh list may hold arrays of their own, so the end is found by bracket depth,
    // not by the first closing bracket. For "[{[0,0]}]" the depth runs 1, 2, 1, 0 and the scan
    // stops at the last bracket.
    size_t open = json.find('[', at), end = open;
    for (int depth = 0; end < json.size(); ++end) {
        if (json[end] == '[') ++depth;
        if (json[end] == ']' && --depth == 0) break;
    }
    const std::string list = json.substr(open, end - open);
    const std::string key = "\"name\": \"";
    // Each round steps past the key, takes the text up to the next quote and goes on from that
    // quote, so a name is not found twice. The search stays inside the list cut out above and
    // can't pick up names from later parts of the vessel.
    for (size_t p = list.find(key); p != std::string::npos; p = list.find(key, p)) {
        p += key.size();
        const size_t q = list.find('"', p);
        if (q == std::string::npos) break;
        names.push_back(list.substr(p, q - p));
        p = q;
    }
    return names;
}

// The vessel's saved lines from DOORS on, trimmed.
std::vector<std::string> ownAndBlockLines(const std::string& scenario, const std::string& vessel) {
    std::vector<std::string> out;
    for (std::string l : e2e::vesselBlock(scenario, vessel)) {
        const size_t a = l.find_first_not_of(' '), b = l.find_last_not_of(' ');
        // A line of spaces alone has no first non-space, and substr from npos would throw, so it
        // becomes an empty string here.
        l = a == std::string::npos ? "" : l.substr(a, b - a + 1);
        // Nothing is kept until the first line starting with DOORS; from then on the list is not
        // empty and every line goes in. Callers can therefore rely on index 0 being the DOORS
        // line.
        if (!out.empty() || l.rfind("DOORS", 0) == 0) out.push_back(l);
    }
    return out;
}

void checkMembersByMessage(const BayScenario& b) {
    const std::string script = tempPath("members.script");
    const std::string before = tempPath("before.json"), after = tempPath("after.json");
    std::string text;
    for (const char* line : MEMBER_LINES) {
        const std::string l = line;
        // The message name is the line's first word and its text is the whole line, so the word
        // appears twice: "0.1 message PAX1 STAGE STAGE Rack ...". ENDSTAGE has no space, so find
        // gives npos and substr returns the full word.
        text += "0.1 message " + std::string(b.vessel) + " " + l.substr(0, l.find(' ')) + " " + l +
                "\n";
    }
    // The first view is taken at the same script time as the messages and must not show the
    // members yet; the one at 0.12 must. The pair pins down that the meshes appear after the
    // messages, not while they are handled.
    text += "0.1 inspect " + before + "\n0.12 inspect " + after + "\n";
    e2e::writeFile(script, text);

    const std::string saved = tempPath("saved.scn"), events = tempPath("events.jsonl");
    auto r = runHostsim(
        {b.scenario, "--until", "1", "--script", script, "--save", saved, "--events", events});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(e2e::eventLines(events, "message").size(), 4u);

    // Expected order is the main mesh, the antenna if there is one, then the members in the order
    // of their lines. ENDSTAGE adds no mesh, so four messages give three more names.
    std::vector<std::string> own = {b.mainMesh};
    if (b.antenna) own.push_back("Quorvel/SigIntAnt");
    std::vector<std::string> all = own;
    for (const char* m : {"Quorvel/BayRack", "Quorvel/SensorPod", "Quorvel/Crate"})
        all.push_back(m);
    EXPECT_EQ(inspectedMeshes(e2e::readFile(before), b.vessel), own);
    EXPECT_EQ(inspectedMeshes(e2e::readFile(after), b.vessel), all);

    // Own lines first, then the block.
    std::vector<std::string> lines = ownAndBlockLines(e2e::readFile(saved), b.vessel);
    // DOORS is one own line and ANTENNA a second, so the block starts at index 1 or 2 and the
    // total is 5 or 6 lines. The size is asserted because the lines are indexed below.
    const size_t ownLines = b.antenna ? 2 : 1;
    ASSERT_EQ(lines.size(), ownLines + 4) << e2e::readFile(saved);
    if (b.antenna) {
        EXPECT_EQ(lines[1], "ANTENNA 0");
    }
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lines[ownLines + i], MEMBER_LINES[i]);

    // Loaded again, it shows them at once and saves them unchanged.
    const std::string inspect2 = tempPath("loaded.json"), saved2 = tempPath("saved2.scn");
    // This run has no script, so the members can come only from the saved block.
    auto r2 = runHostsim({saved, "--until", "0.1", "--inspect", inspect2, "--save", saved2});
    ASSERT_EQ(r2.status, 0) << r2.err;
    EXPECT_EQ(inspectedMeshes(e2e::readFile(inspect2), b.vessel), all);
    std::vector<std::string> lines2 = ownAndBlockLines(e2e::readFile(saved2), b.vessel);
    ASSERT_EQ(lines2.size(), lines.size());
    // Only the block is compared with the first save; the vessel's own lines are merely counted.
    // The size assertion above keeps std::equal from reading past the end of lines2.
    EXPECT_TRUE(std::equal(lines.begin() + ownLines, lines.end(), lines2.begin() + ownLines));
}

void checkBayDoorCommands(const BayScenario& b) {
    const std::string script = tempPath("commands.script");
    const std::string v = b.vessel;
    // The two messages come 1.5 s apart, then both forms of the key at 3 s, and the run ends 1 s
    // later. Those gaps are what the expected door position is worked out from.
    e2e::writeFile(script, "0.5 message " + v + " MSG REVERTPROTRUSIONS\n" + "2 message " + v +
                               " MSG REVERTPROTRUSIONS\n" + "3 key shift+K\n" + "3 key K\n");
    const std::string saved = tempPath("saved.scn"), events = tempPath("events.jsonl");
    const std::string inspect = tempPath("end.json");
    auto r = runHostsim({b.scenario, "--until", "4", "--script", script, "--save", saved,
                         "--events", events, "--inspect", inspect});
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> lines = ownAndBlockLines(e2e::readFile(saved), v);
    ASSERT_FALSE(lines.empty()) << e2e::readFile(saved);
    int state = -1;
    double position = -1.0;
    // sscanf must convert both values; a DOORS line in another form stops the check here, before
    // the starting -1 values could be compared.
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "DOORS %d %lf", &state, &position), 2);
    std::vector<std::string> created;
    // The scenario's own vessel has a created event as well, so it is left out. What remains are
    // vessels made during the run, such as a jettisoned antenna.
    for (const std::string& e : e2e::eventLines(events, "created"))
        if (e.find("\"name\":\"" + v + "\"") == std::string::npos) created.push_back(e);

    if (b.antenna) {
        // Jettisoned once, by the first message.
        ASSERT_EQ(created.size(), 1u);
        EXPECT_NE(created[0].find("\"name\":\"SIGINT1-Antenna\",\"class\":\"Quorvel/SigIntAnt\""),
                  std::string::npos)
            << created[0];
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], "ANTENNA 1");
        EXPECT_EQ(inspectedMeshes(e2e::readFile(inspect), v),
                  std::vector<std::string>{"Quorvel/SigInt"});
        // Loaded stowed and at rest, it stays so.
        EXPECT_EQ(state, 0);
        EXPECT_EQ(position, 0.0);
    } else {
        // Opens for 1.5 s, closes for 1 s, opens again for 1 s (shift+K does nothing).
        EXPECT_TRUE(created.empty());
        // Travel is 1.5 - 1 + 1 = 1.5 s in the opening direction, which at 0.07125 per second
        // gives 0.106875. The door is still on its way at the end, and the tolerance of 0.002
        // allows about 0.03 s of movement.
        EXPECT_EQ(state, 3);
        EXPECT_NEAR(position, 1.5 * 0.07125, 0.002);
    }
}

// Both builds, one after the other (value-parameterised names would not do
// as temporary file names).
TEST(BayE2E, MembersSentAsMessagesShowAfterThePostStepAndSurviveASave) {
    // A failed ASSERT inside a helper leaves only that helper, so the loop still checks the next
    // vessel; the trace tells which one failed.
    for (const BayScenario& b : BAY_SCENARIOS) {
        SCOPED_TRACE(b.scenario);
        checkMembersByMessage(b);
    }
}

TEST(BayE2E, BayDoorMessageAndKeyRevertTheProtrusion) {
    for (const BayScenario& b : BAY_SCENARIOS) {
        SCOPED_TRACE(b.scenario);
        checkBayDoorCommands(b);
    }
}

} // namespace
