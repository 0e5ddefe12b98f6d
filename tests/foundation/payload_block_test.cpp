// The member table read from and written to scenario text, with its meshes
// and mass, through the TestCarrier fixture module.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "carrier_module.h"
#include "foundation_support.h"

namespace {

// Loads a carrier from scenario lines and compares its member table, meshes and mass with what the
// lines say, then saves the world and compares the text. loadCarrier wraps the lines in a full
// scenario, and loading runs the fixture's callbacks, so the table is filled and the meshes are
// built when it returns. savedOwnLines strips the host's state lines from the saved text, which
// leaves the member block alone for comparison. The world owns the vessel, so the raw pointers
// must not be used after the struct is gone.
struct Carrier {
    std::unique_ptr<host::World> world;
    host::Vessel* record = nullptr;
    TestCarrier* vessel = nullptr;
};

// An empty list gives an empty string, so the vessel block then holds only the default state
// lines.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += "  " + l + "\n";
    return out;
}

// Loads a carrier "C1" whose scenario block holds the given lines.
Carrier loadCarrier(const std::vector<std::string>& lines) {
    Carrier c;
    c.world = ftest::makeWorld();
    host::loadScenarioText(*c.world, ftest::vesselScenario("C1", "TestCarrier", joinLines(lines)),
                           "test");
    c.record = c.world->findVessel("C1");
    // Stays null when the scenario produced no C1, which is why the tests assert on `vessel`
    // first.
    if (c.record) c.vessel = static_cast<TestCarrier*>(c.record->iface);
    return c;
}

// Lists the parents in slot order and skips free slots. A value is the slot number of the
// enclosing stage, or -1 at top level, so {-1, 0, -1} means a stage or member, something inside
// slot 0, and another one at top level.
std::vector<int> parentsInUse(const TestCarrier& v) {
    std::vector<int> out;
    for (const auto& s : v.slots)
        if (s.inUse) out.push_back(s.parent);
    return out;
}

// A block line with fixed numbers for a member called `name`.
std::string member(const char* keyword, const std::string& name) {
    // The numbers already have two decimals, the form in which they are saved, so such a line can
    // be compared with the saved text as it is. The mesh name is the member name with "Mesh"
    // added.
    return std::string(keyword) + " " + name + " " + name + "Mesh TestProbe 0.00 0.00 -2.00 " +
           "100.00 0.00 1.00";
}

void expectVec(const VECTOR3& v, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Fills slots 0 to 2 with parents -1, 0 and -1. The masses add up to 1500 + 350 + 200 = 2050.
const std::vector<std::string> EXAMPLE = {
    "STAGE Carrier CarrierMesh CarrierClass 0.00 0.00 -6.00 1500.00 0.00 1.00",
    "PAYLOAD Probe1 ProbeMesh ProbeClass 0.00 1.20 -6.00 350.00 90.00 0.00",
    "ENDSTAGE",
    "PAYLOAD Probe2 ProbeMesh ProbeClass 0.00 0.80 2.00 200.00 0.00 0.50",
};

TEST(PayloadBlock, ExampleBlockIsReadIntoTheTableAndWrittenBackUnchanged) {
    Carrier c = loadCarrier(EXAMPLE);
    ASSERT_NE(c.vessel, nullptr);
    const TestCarrier& v = *c.vessel;

    const PAYLOAD_SLOT& stage = v.slots[0];
    EXPECT_TRUE(stage.inUse);
    // Kind 1 marks a stage and kind 0 a payload.
    EXPECT_EQ(stage.kind, 1);
    EXPECT_EQ(stage.parent, -1);
    EXPECT_STREQ(stage.name, "Carrier");
    EXPECT_STREQ(stage.mesh.meshName, "CarrierMesh");
    EXPECT_STREQ(stage.className, "CarrierClass");
    expectVec(stage.mesh.offset, 0, 0, -6);
    EXPECT_DOUBLE_EQ(stage.mass, 1500);
    EXPECT_DOUBLE_EQ(stage.fuelLevel, 1.0);

    const PAYLOAD_SLOT& probe1 = v.slots[1];
    EXPECT_EQ(probe1.kind, 0);
    // The parent is the slot number of the enclosing stage, here slot 0.
    EXPECT_EQ(probe1.parent, 0);
    EXPECT_STREQ(probe1.name, "Probe1");
    EXPECT_DOUBLE_EQ(probe1.pitch, 90.0);
    expectVec(probe1.mesh.offset, 0, 1.2, -6);

    const PAYLOAD_SLOT& probe2 = v.slots[2];
    // ENDSTAGE closed slot 0 before this line was read, so the member is back at top level.
    EXPECT_EQ(probe2.parent, -1);
    EXPECT_DOUBLE_EQ(probe2.fuelLevel, 0.5);
    EXPECT_FALSE(v.slots[3].inUse);
    EXPECT_EQ(v.currentStage, -1);

    // Members follow the carrier's own meshes in slot order, where their offsets say.
    EXPECT_EQ(ftest::meshNames(*c.record),
              (std::vector<std::string>{"TestCarrierHull", "TestCarrierDeck", "CarrierMesh",
                                        "ProbeMesh", "ProbeMesh"}));
    // Slot i is drawn as mesh 2 + i because the hull and the deck take the first two indices. The
    // loop checks the host's record and the base's own list, which must agree on that index.
    for (int i = 0; i < 3; ++i) {
        const VECTOR3& ofs = v.slots[i].mesh.offset;
        expectVec(c.record->meshes[2 + i].offset, ofs.x, ofs.y, ofs.z);
        expectVec(v.slots[i].position, ofs.x, ofs.y, ofs.z);
        EXPECT_EQ(v.meshList[2 + i].meshIndex, static_cast<UINT>(2 + i));
        EXPECT_EQ(c.record->meshes[2 + i].visibility, MESHVIS_EXTERNAL);
    }
    EXPECT_DOUBLE_EQ(c.vessel->GetPayloadMass(), 2050.0);
    EXPECT_DOUBLE_EQ(c.record->emptyMass, TestCarrier::OWN_MASS + 2050.0);

    // An exact text comparison, possible because the numbers in EXAMPLE are written with two
    // decimals.
    EXPECT_EQ(ftest::savedOwnLines(host::scenarioText(*c.world), "C1"), EXAMPLE);
}

TEST(PayloadBlock, EmptyTableShowsOnlyOwnMeshesAndWritesNothing) {
    Carrier c = loadCarrier({});
    ASSERT_NE(c.vessel, nullptr);
    EXPECT_EQ(ftest::meshNames(*c.record),
              (std::vector<std::string>{"TestCarrierHull", "TestCarrierDeck"}));
    // Exact equality holds here, since an empty sum involves no rounding.
    EXPECT_EQ(c.vessel->GetPayloadMass(), 0.0);
    EXPECT_TRUE(ftest::savedOwnLines(host::scenarioText(*c.world), "C1").empty());
}

// `written` may differ from `read`: saving uses ENDSTAGE for either closing keyword, adds closings
// the block left out and drops those that closed nothing.
struct NestingCase {
    const char* what;
    std::vector<std::string> read;
    std::vector<int> parents;
    std::vector<std::string> written;
};

TEST(PayloadBlock, NestingSurvivesSaveAndLoad) {
    const std::string A = member("STAGE", "A"), B = member("STAGE", "B"), C = member("STAGE", "C");
    const std::string p = member("PAYLOAD", "p"), q = member("PAYLOAD", "q");
    const std::string END = "ENDSTAGE";
    // The first case, traced: A takes slot 0 with parent -1, B slot 1 with parent 0, p slot 2 with
    // parent 1. Two closings lead back to top level, so q gets -1.
    const NestingCase cases[] = {
        {"two levels end after one member",
         {A, B, p, END, END, q},
         {-1, 0, 1, -1},
         {A, B, p, END, END, q}},
        {"stage without members, then a member at its level", {A, END, p}, {-1, -1}, {A, END, p}},
        {"empty stage inside a stage, then a member of the outer stage",
         {A, B, END, p, END},
         {-1, 0, 0},
         {A, B, END, p, END}},
        {"three open levels at the end of the block are closed",
         {A, B, C, p},
         {-1, 0, 1, 2},
         {A, B, C, p, END, END, END}},
        {"ENDCVE closes one level like ENDSTAGE", {A, p, "ENDCVE", q}, {-1, 0, -1}, {A, p, END, q}},
        {"a closing line with no level open is ignored", {END, p, "ENDCVE", q}, {-1, -1}, {p, q}},
    };
    for (const NestingCase& tc : cases) {
        SCOPED_TRACE(tc.what);
        std::vector<std::string> saved;
        {
            // The inner scope ends this world before the next one is made, so only the saved text
            // carries over into the second load.
            Carrier c = loadCarrier(tc.read);
            ASSERT_NE(c.vessel, nullptr);
            EXPECT_EQ(parentsInUse(*c.vessel), tc.parents);
            saved = ftest::savedOwnLines(host::scenarioText(*c.world), "C1");
            EXPECT_EQ(saved, tc.written);
        }
        Carrier again = loadCarrier(saved);
        ASSERT_NE(again.vessel, nullptr);
        EXPECT_EQ(parentsInUse(*again.vessel), tc.parents);
        // Saving the reloaded vessel must give the same text again, so repeated saving and loading
        // does not alter the block.
        EXPECT_EQ(ftest::savedOwnLines(host::scenarioText(*again.world), "C1"), saved);
    }
}

// The expected values depend on the distance from the z axis. With enough sideways offset the
// velocity points outwards in the x-y plane with length 2: (3, 4, 0) has length 5, giving 2 *
// (0.6, 0.8) = (1.2, 1.6, 0). Otherwise it is (0, 0, 0.5), also for negative z.
TEST(PayloadBlock, SeparationVelocityComesFromTheOffset) {
    struct Case {
        VECTOR3 offset, velocity;
    };
    // The cases bracket the choice between the two. A sideways part of 1 against z = 10 still
    // gives the axial velocity, while 1 against z = 2 gives the sideways one. An offset of 0.01
    // alone is too small to give a direction.
    const Case cases[] = {
        {_V(0, 0, 5), _V(0, 0, 0.5)},    {_V(0, 0, -5), _V(0, 0, 0.5)},
        {_V(3, 4, 0), _V(1.2, 1.6, 0)},  {_V(0, 0, 0), _V(0, 0, 0.5)},
        {_V(0, 0.01, 0), _V(0, 0, 0.5)}, {_V(1, 0, 10), _V(0, 0, 0.5)},
        {_V(-3, 0, -4), _V(-2, 0, 0)},   {_V(0, -1, 2), _V(0, -2, 0)},
    };
    std::vector<std::string> lines;
    for (const Case& tc : cases) {
        char line[200];
        // Two decimals are just enough to keep the 0.01 offset from turning into zero.
        std::snprintf(line, sizeof line, "PAYLOAD P M TestProbe %.2f %.2f %.2f 1.00 0.00 0.00",
                      tc.offset.x, tc.offset.y, tc.offset.z);
        lines.push_back(line);
    }
    Carrier c = loadCarrier(lines);
    ASSERT_NE(c.vessel, nullptr);
    // The lines open no stage and are all accepted, so case i sits in slot i.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(lines[i]);
        const VECTOR3& v = cases[i].velocity;
        expectVec(c.vessel->slots[i].separationVelocity, v.x, v.y, v.z, 1e-12);
    }
}

TEST(PayloadBlock, DoubtfulLinesAreIgnoredOrHandedOn) {
    // Longer than the name field of a slot, to show that the cut does not disturb the fields
    // behind it.
    const std::string longName(200, 'n');
    Carrier c = loadCarrier({
        "PAYLOAD\tTabbed M TestProbe 0 0 0 1 0 0", // tab after the keyword: ignored
        "PAYLOAD Short M TestProbe 0 0 0 1 0",     // eight fields: no member
        "payload Lower M TestProbe 0 0 0 1 0 0",   // lower case: HandleMessage
        "PAYLOAD " + longName + " LongMesh TestProbe 1 2 3 44 5 0.333",
    });
    ASSERT_NE(c.vessel, nullptr);
    const TestCarrier& v = *c.vessel;
    // Only the long-named line becomes a member, and it takes slot 0 because the lines before it
    // used up no slot.
    ASSERT_EQ(parentsInUse(v).size(), 1u);
    EXPECT_EQ(std::string(v.slots[0].name), longName.substr(0, 127));
    EXPECT_STREQ(v.slots[0].mesh.meshName, "LongMesh");
    EXPECT_STREQ(v.slots[0].className, "TestProbe");
    expectVec(v.slots[0].mesh.offset, 1, 2, 3);
    EXPECT_DOUBLE_EQ(v.slots[0].mass, 44);
    // The table keeps the value as read. It is shortened to 0.33 only when the line is written.
    EXPECT_DOUBLE_EQ(v.slots[0].fuelLevel, 0.333);

    // Only the lower-case line and the default state lines before it reach
    // HandleMessage, each with its first word and the whole line.
    EXPECT_EQ(v.handled, 5); // STATUS, RPOS, RVEL, AROT, payload
    EXPECT_STREQ(v.handledKeyword, "payload");
    EXPECT_STREQ(v.handledText, "payload Lower M TestProbe 0 0 0 1 0 0");

    // Numbers are written with two decimals.
    EXPECT_EQ(ftest::savedOwnLines(host::scenarioText(*c.world), "C1"),
              (std::vector<std::string>{"PAYLOAD " + longName.substr(0, 127) +
                                        " LongMesh TestProbe 1.00 2.00 3.00 44.00 5.00 0.33"}));
}

TEST(PayloadBlock, FullTableDropsFurtherLinesAndCountsEverySlot) {
    // The stage takes slot 0 with mass 1 and stays open, so the payloads that follow are its
    // members.
    std::vector<std::string> lines = {"STAGE S0 StageMesh TestCarrier 0 0 0 1 0 0"};
    // Payload i lands in slot i with z offset i and mass i + 1. The last one, P49, has offset 49
    // and mass 50, so a wrong slot shows up in both numbers.
    for (int i = 1; i < MAX_PAYLOAD_SLOTS; ++i)
        lines.push_back("PAYLOAD P" + std::to_string(i) + " M TestProbe 0 0 " + std::to_string(i) +
                        " " + std::to_string(i + 1) + " 0 0");
    lines.push_back("ENDSTAGE"); // dropped: the table is full
    // With a mass of 1000 this line would stand out in the sum below if it had been stored.
    lines.push_back("PAYLOAD Extra M TestProbe 0 0 0 1000 0 0");
    Carrier c = loadCarrier(lines);
    ASSERT_NE(c.vessel, nullptr);
    const TestCarrier& v = *c.vessel;

    EXPECT_EQ(parentsInUse(v).size(), static_cast<size_t>(MAX_PAYLOAD_SLOTS));
    EXPECT_STREQ(v.slots[MAX_PAYLOAD_SLOTS - 1].name, "P49");
    EXPECT_EQ(v.currentStage, 0); // the closing line never arrived
    // Masses 1..50, the 50th slot included.
    EXPECT_DOUBLE_EQ(c.vessel->GetPayloadMass(), 50.0 * 51.0 / 2.0);
    ASSERT_EQ(c.record->meshes.size(), static_cast<size_t>(2 + MAX_PAYLOAD_SLOTS));
    expectVec(c.record->meshes[2 + 49].offset, 0, 0, 49);
    // Two own meshes come first, so slot 49 has mesh index 51.
    EXPECT_EQ(v.meshList[2 + 49].meshIndex, 51u);

    // Written back: fifty lines, no ENDSTAGE after the member in the last slot.
    std::vector<std::string> saved = ftest::savedOwnLines(host::scenarioText(*c.world), "C1");
    // One stage line and 49 payload lines. The saved block ends with the member in the last slot.
    ASSERT_EQ(saved.size(), static_cast<size_t>(MAX_PAYLOAD_SLOTS));
    EXPECT_EQ(saved.back(), "PAYLOAD P49 M TestProbe 0.00 0.00 49.00 50.00 0.00 0.00");
}

} // namespace
