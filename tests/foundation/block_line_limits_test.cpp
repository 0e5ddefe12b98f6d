// Block lines at and beyond their limits: writer and reader agree on one
// maximum length, a longer line or one with a number that is not finite is
// refused with a warning, and a stage left open and then released no longer
// takes in members that arrive later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carrier_scene.h"

namespace {

using Scene = ftest::CarrierScene;
using ftest::loadCarrier;

int slotsInUse(const TestCarrier& v) {
    int n = 0;
    for (const auto& s : v.slots)
        n += s.inUse;
    return n;
}

bool warned(const host::World& w, const std::string& start, const std::string& piece) {
    for (const auto& s : w.warnings())
        if (s.rfind(start, 0) == 0 && s.find(piece) != std::string::npos) return true;
    return false;
}

// A PAYLOAD line of exactly `length` characters: three names of 127
// characters, the fuel level 0.75 padded with leading zeros.
std::string longPayload(size_t length) {
    const std::string name(127, 'n'), mesh(127, 'm');
    std::string head = "PAYLOAD " + name + " " + mesh + " TestProbe 0.00 0.00 -2.00 100.00 0.00 ";
    return head + std::string(length - head.size() - 4, '0') + "0.75";
}

} // namespace

TEST(BlockLineLimits, LongLinesUpToTheLimitKeepEveryField) {
    // Once cut at 511 characters: at 515 the fuel came back as 0.00, at 524
    // the line was dropped in silence.
    Scene s = loadCarrier({longPayload(515), longPayload(524), longPayload(1023)});
    ASSERT_NE(s.carrier, nullptr);
    ASSERT_EQ(slotsInUse(*s.carrier), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(s.carrier->slots[i].fuelLevel, 0.75) << i;
    EXPECT_TRUE(s.world->warnings().empty());
    const std::string first = host::scenarioText(*s.world);
    Scene again = loadCarrier(ftest::savedOwnLines(first, "C1"));
    EXPECT_EQ(host::scenarioText(*again.world), first);
}

TEST(BlockLineLimits, BadBlockLinesAreRefusedWithFileAndLine) {
    const struct {
        const char* title;
        std::string line;
        const char* warning;
    } cases[] = {
        {"1024 characters", longPayload(1024), "longer than 1023 characters"},
        {"2000 characters", longPayload(2000), "longer than 1023 characters"},
        {"offset nan", "PAYLOAD P1 M TestProbe nan 0 0 100 0 1", "not finite or beyond 1e12"},
        {"mass 1e200", "STAGE S1 M TestProbe 0 0 0 1e200 0 1", "not finite or beyond 1e12"},
        {"fuel -inf", "PAYLOAD P1 M TestProbe 0 0 0 100 0 -inf", "not finite or beyond 1e12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Scene s = loadCarrier({c.line, "PAYLOAD Good M TestProbe 0 0 0 10 0 1"});
        ASSERT_NE(s.carrier, nullptr);
        EXPECT_EQ(slotsInUse(*s.carrier), 1);
        EXPECT_STREQ(s.carrier->slots[0].name, "Good");
        // The carrier's block starts at line 2; its own lines follow the four default lines.
        EXPECT_TRUE(warned(*s.world, "carrier.scn:7: warning: ", c.warning));
    }
}

TEST(BlockLineLimits, ReleasedOpenStageNoLongerTakesInMembers) {
    Scene s = loadCarrier({"STAGE S0 S0Mesh TestCarrier 0.00 0.00 -6.00 1500.00 0.00 1.00"});
    ASSERT_NE(s.carrier, nullptr);
    ASSERT_EQ(s.carrier->currentStage, 0) << "the stage was left open";
    s.world->keyDown(OAPI_KEY_J);
    s.world->keyUp(OAPI_KEY_J);
    ASSERT_NE(s.world->findVessel("S0"), nullptr);
    EXPECT_EQ(s.carrier->currentStage, -1);

    ASSERT_TRUE(ftest::sendMessage(s.carrier, "PAYLOAD",
                                   "PAYLOAD P9 P9Mesh TestProbe 0.00 1.00 0.00 10.00 0.00 1.00"));
    s.world->step();
    ASSERT_EQ(slotsInUse(*s.carrier), 1);
    EXPECT_EQ(s.carrier->slots[0].parent, -1) << "not inside the released stage";
    const std::string saved = host::scenarioText(*s.world);
    EXPECT_EQ(ftest::savedOwnLines(saved, "C1").back(),
              "PAYLOAD P9 P9Mesh TestProbe 0.00 1.00 0.00 10.00 0.00 1.00");
    s.world->keyDown(OAPI_KEY_K);
    s.world->keyUp(OAPI_KEY_K);
    EXPECT_NE(s.world->findVessel("P9"), nullptr) << "the member is released";
    EXPECT_EQ(slotsInUse(*s.carrier), 0);
}
