// The flight commands of scripts: conditions, triggers, delays, the test
// pilot, throttle and aerodynamic controls, read from script text.
#include <gtest/gtest.h>

#include "OrbiterAPI.h"
#include "runner/script.h"

namespace {

// A failed parse is only recorded here, since gtest's ASSERT macros need a function returning
// void. Callers therefore check the number of commands before they index into the list.
std::vector<runner::Command> parsed(const std::string& text) {
    std::vector<runner::Command> cmds;
    std::string error;
    EXPECT_TRUE(runner::parseScriptText(text, "f.script", &cmds, &error)) << error;
    return cmds;
}

} // namespace

TEST(FlightScript, ConditionsWithAndWithoutBlanksAroundTheOperator) {
    using Op = runner::Condition::Op;
    // An empty vessel stands for a condition that names none. The quantity is what follows the
    // last dot, so a.b.peri is the vessel a.b and its peri, and a hyphen as in Q1-Deorbit belongs
    // to the name.
    const struct {
        const char* line;
        const char* vessel;
        const char* quantity;
        Op op;
        double value;
        const char* then;
    } cases[] = {
        {"0 when alt>144000 key J", "", "alt", Op::Greater, 144000, "key"},
        {"0 when alt > 144000 key J", "", "alt", Op::Greater, 144000, "key"},
        {"0 when mach <6 key G", "", "mach", Op::Less, 6, "key"},
        {"0 when Q1.vspeed>= -2.5 hold off", "Q1", "vspeed", Op::GreaterEqual, -2.5, "hold"},
        {"0 when Q1-Deorbit.fuel <= 0 key J", "Q1-Deorbit", "fuel", Op::LessEqual, 0, "key"},
        {"0 when landed >= 1 throttle main 0", "", "landed", Op::GreaterEqual, 1, "throttle"},
        {"0 when a.b.peri<1e5 key J", "a.b", "peri", Op::Less, 1e5, "key"},
    };
    for (const auto& c : cases) {
        const auto cmds = parsed(c.line);
        ASSERT_EQ(cmds.size(), 1u) << c.line;
        const runner::Command& w = cmds[0];
        EXPECT_EQ(w.name, "when");
        EXPECT_EQ(w.condition.vessel, c.vessel) << c.line;
        // Stops the test here if the quantity was not resolved, as the next check reads through
        // the pointer.
        ASSERT_NE(w.condition.quantity, nullptr) << c.line;
        EXPECT_STREQ(w.condition.quantity->name, c.quantity) << c.line;
        EXPECT_EQ(w.condition.op, c.op) << c.line;
        EXPECT_DOUBLE_EQ(w.condition.value, c.value) << c.line;
        ASSERT_NE(w.then, nullptr);
        EXPECT_EQ(w.then->name, c.then) << c.line;
        // The nested command carries the line number of the script line it stands on.
        EXPECT_EQ(w.then->line, 1);
    }
}

TEST(FlightScript, OperatorsCompareAsWritten) {
    // The value 5 against a bound of 5 is what tells < from <= and > from >=. The bounds of -1
    // check that a minus sign right after the operator is read as part of the number.
    const struct {
        const char* cond;
        double value;
        bool holds;
    } cases[] = {{"alt<5", 4.9, true},   {"alt<5", 5, false},     {"alt<=5", 5, true},
                 {"alt<=5", 5.1, false}, {"alt>5", 5, false},     {"alt>=5", 5, true},
                 {"alt>-1", 0, true},    {"alt>=-1", -1.5, false}};
    for (const auto& c : cases) {
        const auto cmds = parsed(std::string("0 when ") + c.cond + " key J");
        ASSERT_EQ(cmds.size(), 1u);
        // The value is handed in, so the comparison is tested without a world or a vessel.
        EXPECT_EQ(runner::conditionHolds(cmds[0].condition, c.value), c.holds)
            << c.cond << " at " << c.value;
    }
}

TEST(FlightScript, NestedTriggersDelaysAndPilotCommands) {
    // Commands come back ordered by time, and those of equal time keep their written order. The
    // trigger at 5 s is written first but ends up last, as cmds[8], behind the eight commands at 0
    // s.
    const auto cmds = parsed("5 when alt<3000 after 2.5 when groundspeed < 80 key G\n"
                             "0 hold aoa 40\n0 hold bank -60\n0 hold pitch 5\n0 hold off\n"
                             "0 throttle main 1\n0 throttle hover 0.25\n0 adctrl on\n"
                             "0 after 0 adctrl off\n");
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[0].name, "hold");
    EXPECT_EQ(cmds[0].arg, "aoa");
    // The one field factor holds the number of several commands: the angle of a hold, the level of
    // a throttle and the delay of an after.
    EXPECT_DOUBLE_EQ(cmds[0].factor, 40);
    EXPECT_EQ(cmds[1].arg, "bank");
    EXPECT_DOUBLE_EQ(cmds[1].factor, -60);
    EXPECT_EQ(cmds[3].arg, "off");
    EXPECT_EQ(cmds[4].arg, "main");
    EXPECT_DOUBLE_EQ(cmds[5].factor, 0.25);
    EXPECT_EQ(cmds[6].arg, "on");
    EXPECT_EQ(cmds[7].then->arg, "off");
    const runner::Command& w = cmds[8];
    EXPECT_DOUBLE_EQ(w.time, 5);
    // Each link of the chain is asserted before it is followed, because the checks behind it would
    // read through a null pointer. The chain runs when, after, when, key.
    ASSERT_TRUE(w.then && w.then->name == "after");
    EXPECT_DOUBLE_EQ(w.then->factor, 2.5);
    ASSERT_TRUE(w.then->then && w.then->then->name == "when");
    EXPECT_STREQ(w.then->then->condition.quantity->name, "groundspeed");
    ASSERT_TRUE(w.then->then->then);
    EXPECT_EQ(w.then->then->then->key.key, OAPI_KEY_G);
    // The description leaves out the start time and the blanks around the operator, so
    // "groundspeed < 80" comes back as "groundspeed<80".
    EXPECT_EQ(runner::describe(w), "when alt<3000 after 2.5 when groundspeed<80 key G");
}

TEST(FlightScript, BadFlightLinesStopWithFileLineAndReason) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 when height>5 key J", "f.script:1: when: unknown quantity 'height'"},
        {"0 when alt=5 key J", "f.script:1: when: bad operator"},
        {"0 when alt=>5 key J", "f.script:1: when: bad operator"},
        {"0 when alt<<5 key J", "f.script:1: when: bad operator"},
        {"0 when alt<five key J", "f.script:1: when: bad number 'five'"},
        {"0 when alt<", "f.script:1: when: condition 'alt<' incomplete"},
        {"0 when alt<5", "f.script:1: when: command missing"},
        {"0 when .alt<5 key J", "f.script:1: when: vessel name missing"},
        {"\n0 when alt<5 key F13", "f.script:2: when: key: bad key 'F13'"},
        {"0 when alt<5 jump", "f.script:1: when: unknown command 'jump'"},
        {"0 after x key J", "f.script:1: after: bad delay 'x'"},
        {"0 after -1 key J", "f.script:1: after: bad delay '-1'"},
        {"0 after 1", "f.script:1: after: command missing"},
        {"0 hold yaw 5", "f.script:1: hold: expected pitch, aoa, bank or off"},
        {"0 hold pitch", "f.script:1: hold pitch: bad angle ''"},
        {"0 hold bank 400", "f.script:1: hold bank: bad angle '400'"},
        {"0 hold off now", "f.script:1: hold off: unexpected 'now'"},
        {"0 throttle rcs 1", "f.script:1: throttle: expected main, retro or hover"},
        {"0 throttle main 1.5", "f.script:1: throttle: bad level '1.5'"},
        {"0 throttle main", "f.script:1: throttle: bad level ''"},
        {"0 adctrl maybe", "f.script:1: adctrl: expected on or off"},
    };
    for (const auto& c : cases) {
        std::vector<runner::Command> cmds;
        std::string error;
        EXPECT_FALSE(runner::parseScriptText(c.text, "f.script", &cmds, &error)) << c.text;
        // Searching backwards from position 0 can only match at the very start, so the message
        // must begin with the expected text but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(FlightScript, GuideLandNamesABaseAndARunway) {
    // The last word is the runway and everything between land and it is the base, so base names
    // may contain blanks. Blanks around the name are dropped while those inside stay: "  Two
    // Words   33" gives "Two  Words" and "33".
    const struct {
        const char* line;
        const char* arg;
        const char* base;
        const char* runway;
    } cases[] = {
        {"0 guide land Cape Meridian 15", "land", "Cape Meridian", "15"},
        {"0 guide land Strip 09", "land", "Strip", "09"},
        {"0 guide land  Two  Words   33", "land", "Two  Words", "33"},
        {"0 guide off", "off", "", ""},
    };
    for (const auto& c : cases) {
        const auto cmds = parsed(c.line);
        ASSERT_EQ(cmds.size(), 1u) << c.line;
        EXPECT_EQ(cmds[0].name, "guide");
        EXPECT_EQ(cmds[0].arg, c.arg) << c.line;
        EXPECT_EQ(cmds[0].base, c.base) << c.line;
        EXPECT_EQ(cmds[0].runway, c.runway) << c.line;
    }
    // With "land 15" the single word cannot serve as both base and runway, so the line is refused.
    // The others lack an argument, have one too many or use an unknown word.
    for (const char* bad : {"0 guide", "0 guide land", "0 guide land 15", "0 guide off now",
                            "0 guide fly Strip 09"}) {
        std::vector<runner::Command> cmds;
        std::string error;
        EXPECT_FALSE(runner::parseScriptText(bad, "f.script", &cmds, &error)) << bad;
        // Only the place and the command name are fixed here; the wording of the reason is left
        // open.
        EXPECT_NE(error.find("f.script:1: guide"), std::string::npos) << error;
    }
}
