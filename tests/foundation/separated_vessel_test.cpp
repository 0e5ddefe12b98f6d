// Names of separated bodies: the derived name, numbered when it is taken,
// always within the name buffer with suffix and number whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "separated_vessel.h"

namespace {

// Derived names are composed into a caller's buffer and compared whole. Suffix and number take
// their room first, and the base gets what is left of the 255 characters before the terminator.
// With 250 N's and "-Deorbit Stage" numbered 2, 14 + 2 characters are spoken for and 239 N's
// remain. Numbers 0 and 1 add nothing to the name; from 2 on the number follows a dash.
TEST(SeparatedName, SuffixAndNumberStayWholeAndTheBaseIsCut) {
    struct Case {
        std::string base;
        const char* suffix;
        int number;
        std::string expected;
    };
    const std::string n250(250, 'N');
    const Case cases[] = {
        {"Q1", "-Transtage", 1, "Q1-Transtage"},
        {"Q1", "-Transtage", 2, "Q1-Transtage-2"},
        {"Sat", "", 12, "Sat-12"},
        {"Q1", "-PLT", 0, "Q1-PLT"},
        {n250, "-Deorbit Stage", 1, std::string(241, 'N') + "-Deorbit Stage"},
        {n250, "-Deorbit Stage", 2, std::string(239, 'N') + "-Deorbit Stage-2"},
        {n250, "-Antenna", MAX_NAME_NUMBER, std::string(243, 'N') + "-Antenna-999"},
        {n250, "", 1, n250},
        {std::string(300, 'N'), "", 1, std::string(255, 'N')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Eight spare bytes filled with 'x' lie behind the real buffer, so a write past its end
        // changes name[VESSEL_NAME_SIZE] instead of unseen stack memory.
        char name[VESSEL_NAME_SIZE + 8];
        std::fill(std::begin(name), std::end(name), 'x');
        ComposeSeparatedName(c.base.c_str(), c.suffix, c.number, name);
        EXPECT_EQ(std::string(name), c.expected);
        EXPECT_LE(std::string(name).size(), size_t(VESSEL_NAME_SIZE - 1));
        EXPECT_EQ(name[VESSEL_NAME_SIZE], 'x') << "nothing written past the buffer";
    }
}

TEST(SeparatedName, ANullBaseGivesTheSuffixAlone) {
    char name[VESSEL_NAME_SIZE];
    ComposeSeparatedName(nullptr, "-Hatch", 3, name);
    EXPECT_STREQ(name, "-Hatch-3");
}

} // namespace
