// JSON outputs (event log, inspect) are valid UTF-8 whatever bytes a name
// holds, and inspect shows what a vessel's pilot has switched on.
#include "host_fixture.h"

#include <cstdint>

#include "VesselAPI.h"
#include "host/report/event_log.h"
#include "host/report/vessel_report.h"

namespace {

// Feeds well-formed and broken byte sequences to the JSON writers and checks the result in two
// ways: against the exact expected text, and with isUtf8, a decoder of the test's own that doesn't
// rely on the host's code. The table test calls jsonString directly, while the next one sends the
// same kinds of bytes through vessel names into the event log and inspectJson. The last test
// builds a new world for each case and looks for a fixed block of inspect text.
const std::string kFffd = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// Strict UTF-8 by code points: shortest form, no surrogates, at most U+10FFFF.
bool isUtf8(const std::string& s) {
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < s.size();) {
        const unsigned c = (unsigned char)s[i];
        // The lead byte gives the number of continuation bytes. A continuation byte in lead
        // position, or F8 and above, gives -1.
        const int more = c < 0x80             ? 0
                         : (c & 0xE0) == 0xC0 ? 1
                         : (c & 0xF0) == 0xE0 ? 2
                         : (c & 0xF8) == 0xF0 ? 3
                                              : -1;
        // A sequence cut off by the end of the string fails here, before the loop below could read
        // past it: "ab" plus E2 82 has i = 2, more = 2 and size 4.
        if (more < 0 || i + more >= s.size()) return false;
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three continuation bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
        uint32_t cp = more == 0 ? c : c & (0x3Fu >> more);
        for (int k = 1; k <= more; ++k) {
            const unsigned b = (unsigned char)s[i + k];
            if ((b & 0xC0) != 0x80) return false;
            cp = cp << 6 | (b & 0x3F);
        }
        // Overlong forms decode to a value below the minimum for their length: C0 AF gives 0x2F,
        // under 0x80.
        if (cp < kMin[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

} // namespace

// A cut-off but so far valid start such as E2 82 becomes one U+FFFD. In E0 80 AF the second byte
// can't follow E0, so each of the three bytes gets its own.
TEST(JsonText, IllFormedUtf8BecomesOneReplacementPerMaximalPart) {
    const struct {
        const char* title;
        std::string in, out; // out: the string's text between the quotes
    } cases[] = {
        {"ASCII", "Q1", "Q1"},
        {"escapes still apply", "a\"\\\x01", "a\\\"\\\\\\u0001"},
        {"two-byte form", "\xC2\x80", "\xC2\x80"},
        {"euro sign", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"last before the surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"four-byte form", "\xF0\x9F\x9A\x80", "\xF0\x9F\x9A\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a byte that is never UTF-8",
         "Q\xFF"
         "1",
         "Q" + kFffd + "1"},
        {"stray continuation byte", "\x80x", kFffd + "x"},
        {"overlong two-byte form", "\xC0\xAF", kFffd + kFffd},
        {"overlong three-byte form", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
        {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"cut off at the end", "ab\xE2\x82", "ab" + kFffd},
        {"cut off before ASCII",
         "\xF0\x9F\x9A"
         "x",
         kFffd + "x"},
        {"cut off before a lead byte", "\xE2\xC2\x80", kFffd + "\xC2\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string json = host::jsonString(c.in);
        EXPECT_EQ(json, "\"" + c.out + "\"");
        EXPECT_TRUE(isUtf8(json));
    }
}

TEST_F(HostTest, EventLogAndInspectAreUtf8WhateverTheNames) {
    // The first literal is split because a hex escape takes in all hex digits that follow; "\xFF1"
    // would be a single escape.
    const std::string names[] = {"Q\xFF"
                                 "1",
                                 "S\xC0\xAF", "\xED\xA0\x80", "Ok\xE2\x82\xAC"};
    for (const auto& n : names)
        ASSERT_NE(create(n, "Plain"), nullptr);
    // The deleted event is written when the frame ends, so the step has to come before the log is
    // read. Inspect then shows the three vessels that remain.
    world->requestDelete(world->findVessel(names[1]));
    world->step();
    const std::string log = world->events().text();
    const std::string inspect = host::inspectJson(*world);
    EXPECT_TRUE(isUtf8(log)) << log;
    EXPECT_TRUE(isUtf8(inspect));
    EXPECT_NE(log.find("\"type\":\"created\",\"name\":\"Q" + kFffd + "1\""), std::string::npos);
    EXPECT_NE(log.find("\"type\":\"deleted\",\"name\":\"S" + kFffd + kFffd + "\""),
              std::string::npos)
        << log;
    EXPECT_NE(inspect.find("\"name\": \"Q" + kFffd + "1\""), std::string::npos);
    EXPECT_NE(inspect.find("\"name\": \"" + kFffd + kFffd + kFffd + "\""), std::string::npos);
    EXPECT_NE(inspect.find("\"name\": \"Ok\xE2\x82\xAC\""), std::string::npos);
}

TEST_F(HostTest, InspectShowsActiveNavmodesAndTheAerodynamicControlMode) {
    const struct {
        const char* title;
        // The second case activates hold altitude first, yet expects level first: the output order
        // doesn't follow activation.
        std::vector<int> navmodes; // activated in this order
        // A bit mask: 1 elevator, 2 rudder, 4 ailerons, so 5 is elevator and ailerons.
        DWORD adctrl;
        std::string expected; // the lines inspect shows
    } cases[] = {
        {"nothing on",
         {},
         0,
         "\"navmodes\": [],\n      \"adctrl_mode\": 0,\n      \"adctrl_surfaces\": []"},
        {"level and hold altitude, all surfaces",
         {NAVMODE_HOLDALT, NAVMODE_HLEVEL},
         7,
         "\"navmodes\": [\"NAVMODE_HLEVEL\", \"NAVMODE_HOLDALT\"],\n      \"adctrl_mode\": 7,\n"
         "      \"adctrl_surfaces\": [\"elevator\", \"rudder\", \"ailerons\"]"},
        {"retrograde replaces prograde, elevator and ailerons",
         {NAVMODE_PROGRADE, NAVMODE_RETROGRADE},
         5,
         "\"navmodes\": [\"NAVMODE_RETROGRADE\"],\n      \"adctrl_mode\": 5,\n"
         "      \"adctrl_surfaces\": [\"elevator\", \"ailerons\"]"},
        {"kill rotation, rudder",
         {NAVMODE_KILLROT},
         2,
         "\"navmodes\": [\"NAVMODE_KILLROT\"],\n      \"adctrl_mode\": 2,\n"
         "      \"adctrl_surfaces\": [\"rudder\"]"},
        {"normal, antinormal",
         {NAVMODE_NORMAL, NAVMODE_ANTINORMAL},
         1,
         "\"navmodes\": [\"NAVMODE_ANTINORMAL\"],\n      \"adctrl_mode\": 1,\n"
         "      \"adctrl_surfaces\": [\"elevator\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        makeWorld();
        host::Vessel* v = create("P", "Plain");
        ASSERT_NE(v, nullptr);
        for (int m : c.navmodes)
            v->iface->ActivateNavmode(m);
        v->iface->SetADCtrlMode(c.adctrl);
        const std::string j = host::inspectJson(*world);
        // The expected text spans several lines, so the order of the three keys and their
        // indentation are part of the check.
        EXPECT_NE(j.find(c.expected), std::string::npos) << j.substr(0, 1500);
    }
}
