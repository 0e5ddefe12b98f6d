// Surface bases: the base-file reader, the bases a world reads at start, the
// oapi base calls and the inspector's view of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/report/base_report.h"
#include "host/report/vessel_report.h"
#include "host/scenario/base_file.h"
#include "host/world/world.h"

namespace fs = std::filesystem;

namespace {

// Tests surface bases in three steps: text goes straight through readBaseFile, files in a
// temporary root go through a world's start, and one shipped base is measured and looked up in the
// inspector's JSON. The reader gives longitude and latitude in degrees as written, while a world's
// bases hold radians, so expected values are multiplied by kDeg. The oapi calls take no world
// argument, so a test makes its world before it calls them. Bad input is expected to cost the
// runway or base concerned and one warning.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct Read {
    bool ok = false;
    host::BaseFile base;
    std::vector<std::string> warnings; // "where|what"
};

// Runs the reader on a string; Test.cfg is just the label that appears before the line number in a
// warning's place.
Read readText(const std::string& text) {
    Read r;
    std::istringstream in(text);
    r.ok = host::readBaseFile(in, "Test.cfg", &r.base,
                              [&](const std::string& where, const std::string& what) {
                                  r.warnings.push_back(where + "|" + what);
                              });
    return r;
}

const char kHead[] = "BASE-V2.0\nName = Test Field\nLocation = 10.5 -20.25\n";

} // namespace

TEST(BaseFile, ReadsNamePlaceAndRunwaysAndSkipsWhatIsBad) {
    struct Case {
        const char* what;
        std::string text;
        bool ok;           // the base is kept
        size_t runways;    // runways kept
        double width;      // of the first runway kept
        std::string where; // the warning's place, empty: no warning
    };
    // Five lines long. Its width of 45 differs from the 60 m default, so the width tells this
    // runway from one read without WIDTH.
    const std::string runway = "RUNWAY\n END1 -100 0 0\n END2 2900 0 400\n WIDTH 45\nEND\n";
    const std::string noWidth = "RUNWAY\n END1 -100 0 0\n END2 2900 0 400\nEND\n";
    // Its END1 x would be a bad number in a runway. No warning is expected, as keys in another
    // object's block must not be read as runway keys.
    const std::string scenery = "MARKER\n POS 1 2 3\n END1 x\nEND\n";
    const Case cases[] = {
        {"a good file", std::string(kHead) + "BEGIN_OBJECTLIST\n" + runway + "END_OBJECTLIST\n",
         true, 1, 45, ""},
        {"keys and keywords in any case, comments, scenery skipped",
         "; a comment first\nbase-v2.0\nname = Test Field ; the name\nLOCATION=10.5 -20.25\n"
         "Symbol = x\nbegin_objectlist\n" +
             scenery +
             "runway\n end1 -100 0 0\n End2 2900 0 400 ; threshold\n width 45\nend\n"
             "end_objectlist\n",
         true, 1, 45, ""},
        {"no WIDTH: 60 m", std::string(kHead) + "BEGIN_OBJECTLIST\n" + noWidth + "END_OBJECTLIST\n",
         true, 1, 60, ""},
        {"WIDTH commented out: 60 m",
         std::string(kHead) + "BEGIN_OBJECTLIST\nRUNWAY\n END1 -100 0 0\n END2 2900 0 400\n"
                              " ; WIDTH 45\nEND\nEND_OBJECTLIST\n",
         true, 1, 60, ""},
        {"a bad number skips the runway",
         std::string(kHead) +
             "BEGIN_OBJECTLIST\nRUNWAY\n END1 -100 zero 0\n END2 2900 0 400\n"
             "END\n" +
             runway + "END_OBJECTLIST\n",
         true, 1, 45, "Test.cfg:6"},
        {"a width of 0 skips the runway",
         std::string(kHead) + "BEGIN_OBJECTLIST\nRUNWAY\n END1 -100 0 0\n END2 2900 0 400\n"
                              " WIDTH 0\nEND\nEND_OBJECTLIST\n",
         true, 0, 0, "Test.cfg:8"},
        {"a number beyond 1e12 skips the runway",
         std::string(kHead) + "BEGIN_OBJECTLIST\nRUNWAY\n END1 -100 0 1e300\n END2 2900 0 400\n"
                              "END\nEND_OBJECTLIST\n",
         true, 0, 0, "Test.cfg:6"},
        {"a runway without END2 is skipped",
         std::string(kHead) + "BEGIN_OBJECTLIST\nRUNWAY\n END1 -100 0 0\nEND\n" + runway +
             "END_OBJECTLIST\n",
         true, 1, 45, "Test.cfg:5"},
        {"a runway without END is skipped",
         std::string(kHead) + "BEGIN_OBJECTLIST\nRUNWAY\n END1 -100 0 0\n END2 2900 0 400\n"
                              "END_OBJECTLIST\n",
         true, 0, 0, "Test.cfg:5"},
        {"a runway without END at the end of the file is skipped",
         std::string(kHead) + "BEGIN_OBJECTLIST\n" + runway + "RUNWAY\n END1 -100 0 0\n", true, 1,
         45, "Test.cfg:10"},
        {"a runway whose ends coincide is skipped",
         std::string(kHead) + "BEGIN_OBJECTLIST\nRUNWAY\n END1 5 0 5\n END2 5 9 5\nEND\n"
                              "END_OBJECTLIST\n",
         true, 0, 0, "Test.cfg:5"},
        {"a bad header skips the base", "BASE-V1.0\nName = Test Field\nLocation = 10.5 -20.25\n",
         false, 0, 0, "Test.cfg:1"},
        {"an empty file skips the base", "\n; nothing\n", false, 0, 0, "Test.cfg:1"},
        {"no Name skips the base", "BASE-V2.0\nLocation = 10.5 -20.25\n", false, 0, 0,
         "Test.cfg:1"},
        {"a bad Location skips the base", "BASE-V2.0\nName = Test Field\nLocation = 10.5\n", false,
         0, 0, "Test.cfg:3"},
        {"a latitude beyond 90 skips the base",
         "BASE-V2.0\nName = Test Field\nLocation = 10.5 95\n", false, 0, 0, "Test.cfg:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = readText(c.text);
        EXPECT_EQ(r.ok, c.ok);
        if (c.where.empty()) {
            EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
        } else {
            // Fatal, since the next line indexes the list. One warning also means that a skipped
            // runway's remaining lines set off no more.
            ASSERT_EQ(r.warnings.size(), 1u);
            EXPECT_EQ(r.warnings[0].substr(0, r.warnings[0].find('|')), c.where) << r.warnings[0];
        }
        if (!c.ok) continue;
        EXPECT_EQ(r.base.name, "Test Field");
        EXPECT_EQ(r.base.lngDeg, 10.5);
        EXPECT_EQ(r.base.latDeg, -20.25);
        ASSERT_EQ(r.base.runways.size(), c.runways);
        if (c.runways == 0) continue;
        const host::BaseFileRunway& w = r.base.runways[0];
        // Where a bad runway comes before a good one, 45 shows that the good one was kept: the bad
        // one has no WIDTH and would have given 60.
        EXPECT_EQ(w.width, c.width);
        EXPECT_EQ(w.end1[0], -100);
        EXPECT_EQ(w.end2[0], 2900);
        EXPECT_EQ(w.end2[2], 400);
    }
}

namespace {

// A root of its own with base files a test writes.
class BaseRootTest : public ::testing::Test {
  protected:
    // The folder carries the test's name so that different tests do not share files, and is
    // emptied first in case an aborted run left some behind.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = (fs::temp_directory_path() / ("host-bases-" + std::string(info->name()))).string();
        fs::remove_all(root);
        fs::create_directories(root + "/Config/Earth/Base");
    }
    void TearDown() override { fs::remove_all(root); }

    void writeBase(const std::string& file, const std::string& text) {
        std::ofstream(root + "/Config/Earth/Base/" + file) << text;
    }

    // A world reads its bases when it is made, so the files have to be written first. Warnings are
    // not echoed; tests read them from warnings() instead.
    std::unique_ptr<host::World> makeWorld(const std::string& at) {
        host::WorldOptions o;
        o.root = at;
        o.sound = false;
        o.messages = false;
        o.echoWarnings = false;
        return std::make_unique<host::World>(o);
    }

    std::string root;
};

OBJHANDLE earth() {
    char name[] = "Earth";
    return oapiGetGbodyByName(name);
}

} // namespace

// The files are written in another order than the one expected: Alpha, Broken, Zulu, Zulu2. Bases
// and warnings both follow that order, and Notes.txt gives neither.
TEST_F(BaseRootTest, WorldReadsTheBaseFilesInNameOrderAndSkipsBadOnesWithAWarning) {
    writeBase("Zulu.cfg", "BASE-V2.0\nName = Zulu Strip\nLocation = 1 2\n");
    writeBase("Alpha.cfg", "BASE-V2.0\nName = Alpha Field\nLocation = 3 4\n");
    writeBase("Broken.cfg", "BASE-V2.0\nName = Broken\nLocation = north\n");
    // Same Name as Zulu.cfg but another place: the first file in name order keeps the name, the
    // later one is dropped.
    writeBase("Zulu2.cfg", "BASE-V2.0\nName = Zulu Strip\nLocation = 5 6\n");
    writeBase("Notes.txt", "not a base");
    auto world = makeWorld(root);
    ASSERT_EQ(world->bases().size(), 2u);
    EXPECT_EQ(world->bases()[0]->name, "Alpha Field");
    EXPECT_EQ(world->bases()[1]->name, "Zulu Strip");
    EXPECT_DOUBLE_EQ(world->bases()[1]->lng, 1 * kDeg) << "the file Zulu.cfg, not Zulu2.cfg";
    ASSERT_EQ(world->warnings().size(), 2u);
    EXPECT_NE(world->warnings()[0].find("Broken.cfg:3: warning:"), std::string::npos)
        << world->warnings()[0];
    EXPECT_NE(world->warnings()[1].find("Zulu2.cfg:1: warning:"), std::string::npos)
        << world->warnings()[1];
    // A root without a Base folder has no bases and no warning.
    fs::remove_all(root + "/Config");
    auto bare = makeWorld(root);
    EXPECT_TRUE(bare->bases().empty());
    EXPECT_TRUE(bare->warnings().empty());
    EXPECT_EQ(oapiGetBaseCount(earth()), 0u);
}

TEST_F(BaseRootTest, ApiAnswersWithTheBasesOfThePlanet) {
    writeBase("Alpha.cfg", "BASE-V2.0\nName = Alpha Field\nLocation = -3 4.5\n");
    writeBase("Beta.cfg", "BASE-V2.0\nName = Beta Field\nLocation = 120 -33\n");
    auto world = makeWorld(root);
    const OBJHANDLE planet = earth();
    ASSERT_NE(planet, nullptr);
    EXPECT_EQ(oapiGetBaseCount(planet), 2u);
    EXPECT_EQ(oapiGetBaseCount(nullptr), 0u) << "no planet, no bases";
    const OBJHANDLE alpha = oapiGetBaseByIndex(planet, 0);
    const OBJHANDLE beta = oapiGetBaseByIndex(planet, 1);
    ASSERT_TRUE(alpha && beta);
    EXPECT_NE(alpha, beta);
    EXPECT_EQ(oapiGetBaseByIndex(planet, 2), nullptr);
    char betaName[] = "Beta Field", unknown[] = "Gamma Field";
    EXPECT_EQ(oapiGetBaseByName(planet, betaName), beta);
    EXPECT_EQ(oapiGetBaseByName(planet, unknown), nullptr);
    EXPECT_EQ(oapiGetBaseByName(nullptr, betaName), nullptr);
    EXPECT_EQ(oapiGetBaseByName(alpha, betaName), nullptr) << "a base is not a planet";
    char name[32];
    oapiGetObjectName(beta, name, sizeof name);
    EXPECT_STREQ(name, "Beta Field");
    double lng = 1, lat = 1, rad = 1;
    oapiGetBaseEquPos(beta, &lng, &lat, &rad);
    EXPECT_DOUBLE_EQ(lng, 120 * kDeg);
    EXPECT_DOUBLE_EQ(lat, -33 * kDeg);
    EXPECT_EQ(rad, world->planet().radius);
    oapiGetBaseEquPos(alpha, &lng, &lat); // the radius is optional
    EXPECT_DOUBLE_EQ(lng, -3 * kDeg);
    EXPECT_DOUBLE_EQ(lat, 4.5 * kDeg);
    // lng and rad still hold alpha's longitude and the planet's radius, so the zeros show that the
    // call clears them for a handle that is not a base.
    oapiGetBaseEquPos(planet, &lng, &lat, &rad);
    EXPECT_EQ(lng, 0.0) << "the planet is not a base";
    EXPECT_EQ(rad, 0.0);
}

// Reads the simulator's own root, so a change to the shipped base file can break it. The expected
// figures fit together: 0.0354 degrees of latitude and 0.0245 of longitude between the thresholds
// are about 3936 m south and 2392 m east, hence 4606 m and a heading of 148.7 degrees.
TEST(ShippedBase, RunwayEndsLieOnThePublicThresholdsAndInspectShowsThem) {
    host::WorldOptions o;
    o.root = SIM_ROOT;
    o.sound = false;
    o.messages = false;
    host::World world(o);
    const host::Base* base = world.findBase(std::string("Cape Meridian"));
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->runways.size(), 1u);
    const host::Runway& r = base->runways[0];
    // Thresholds of the real runway this one stands for (15 end, 33 end).
    const double r0 = world.planet().radius;
    // Flat approximation, good enough for the few metres compared here: an angle times the radius
    // is a length, and eastward lengths shrink with the cosine of the latitude.
    auto metresApart = [&](double lng, double lat, double lngDeg, double latDeg) {
        const double north = (lat - latDeg * kDeg) * r0;
        const double east = (lng - lngDeg * kDeg) * r0 * std::cos(lat);
        return std::hypot(north, east);
    };
    EXPECT_LT(metresApart(r.end1Lng, r.end1Lat, -80.7069, 28.6326), 20.0);
    EXPECT_LT(metresApart(r.end2Lng, r.end2Lat, -80.6824, 28.5972), 20.0);
    EXPECT_GE(r.length, 4000.0);
    EXPECT_NEAR(r.length, 4606.0, 20.0); // the thresholds' distance
    EXPECT_EQ(r.width, 91.0);
    EXPECT_NEAR(r.heading / kDeg, 148.7, 0.5); // towards the south-east
    const std::string json = host::inspectJson(world);
    // Cuts off what comes before the bases, so that a name or width earlier in the report cannot
    // satisfy the checks. Without the key, substr throws and the test fails.
    const std::string bases = json.substr(json.find("\"bases\""));
    EXPECT_NE(bases.find("\"name\": \"Cape Meridian\""), std::string::npos) << bases;
    // The base's place is the midpoint of the two thresholds: (-80.7069 - 80.6824) / 2 =
    // -80.69465, and likewise 28.6149 for the latitude.
    EXPECT_NE(bases.find("\"lng\": -80.69465"), std::string::npos) << bases;
    EXPECT_NE(bases.find("\"lat\": 28.6149"), std::string::npos) << bases;
    EXPECT_NE(bases.find("\"width\": 91"), std::string::npos) << bases;
    EXPECT_NE(bases.find("\"end1\": [-80.7069"), std::string::npos) << bases;
    EXPECT_NE(bases.find("\"end2\": [-80.682"), std::string::npos) << bases;
    EXPECT_NE(bases.find("\"length\": 46"), std::string::npos) << bases;
    EXPECT_NE(bases.find("\"heading\": 148."), std::string::npos) << bases;
}
