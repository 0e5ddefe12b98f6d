// Command-line options, key names and script lines.
#include <gtest/gtest.h>

#include <map>

#include "OrbiterAPI.h"
#include "runner/key_names.h"
#include "runner/options.h"
#include "runner/script.h"

namespace {
// Inserts "hostsim" at the front because parseOptions expects argv as main gets it, with the
// program name at index 0. The vector is taken by value, so the caller's list is unchanged. The
// const_cast only satisfies the char** parameter: the strings are literals, so the parser must not
// write to them. There is no null pointer after the last argument, so the count is the only bound.
bool parse(std::vector<const char*> args, runner::Options* o, std::string* error) {
    args.insert(args.begin(), "hostsim");
    return runner::parseOptions((int)args.size(), const_cast<char**>(args.data()), o, error);
}
} // namespace

TEST(Options, ReadsEveryOption) {
    runner::Options o;
    std::string error;
    ASSERT_TRUE(parse({"Demo", "--root", "/r", "--dt", "0.05", "--until", "10", "--script", "s",
                       "--save", "a.scn", "--events", "e", "--inspect", "i", "--hud", "h.png",
                       "--no-sound", "--no-messages"},
                      &o, &error))
        << error;
    EXPECT_EQ(o.scenario, "Demo");
    EXPECT_EQ(o.root, "/r");
    EXPECT_DOUBLE_EQ(o.dt, 0.05);
    EXPECT_DOUBLE_EQ(o.until, 10);
    EXPECT_EQ(o.hud, "h.png");
    // The two switches take no value and both must turn off a setting; the "or" fails if either
    // one is still on.
    EXPECT_FALSE(o.sound || o.messages);
}

TEST(Options, RefusesBadArguments) {
    // In order: no arguments at all, an option but no scenario, two scenarios, a missing value, a
    // zero step, a step that is no number, a negative end time and an unknown option. Zero is
    // refused for --dt but is a valid end time for --until, as the session tests use it.
    const std::vector<std::vector<const char*>> bad = {{},
                                                       {"--until", "5"},
                                                       {"A", "B"},
                                                       {"A", "--dt"},
                                                       {"A", "--dt", "0"},
                                                       {"A", "--dt", "x"},
                                                       {"A", "--until", "-1"},
                                                       {"A", "--frobnicate"}};
    for (const auto& args : bad) {
        runner::Options o;
        std::string error;
        EXPECT_FALSE(parse(args, &o, &error)) << args.size();
        // A refusal must also give a reason, since a bare false would leave the user with nothing
        // to act on.
        EXPECT_FALSE(error.empty());
    }
}

TEST(KeySpec, ModifiersKeysAndScanCodes) {
    // A spec is zero or more modifiers and then one key, joined by "+". Letter case is ignored, a
    // modifier without a side means the left key, and modifiers keep the order written:
    // "rshift+alt+K" gives right shift, then left alt. A 0x number is taken directly as the scan
    // code.
    const struct {
        const char* text;
        std::vector<int> mods;
        int key;
    } cases[] = {{"J", {}, OAPI_KEY_J},
                 {"z", {}, OAPI_KEY_Z},
                 {"0", {}, OAPI_KEY_0},
                 {"1", {}, OAPI_KEY_1},
                 {"NUMPAD5", {}, OAPI_KEY_NUMPAD5},
                 {"0x1c", {}, 0x1C},
                 {"ctrl+E", {OAPI_KEY_LCONTROL}, OAPI_KEY_E},
                 {"rshift+alt+K", {OAPI_KEY_RSHIFT, OAPI_KEY_LALT}, OAPI_KEY_K},
                 {"rctrl+shift+1", {OAPI_KEY_RCONTROL, OAPI_KEY_LSHIFT}, OAPI_KEY_1}};
    for (const auto& c : cases) {
        runner::KeySpec k;
        ASSERT_TRUE(runner::parseKeySpec(c.text, &k)) << c.text;
        EXPECT_EQ(k.modifiers, c.mods) << c.text;
        EXPECT_EQ(k.key, c.key) << c.text;
    }
    // Each of these lies just outside what is accepted: a modifier without a key, F13 after the
    // last name F12, hex without digits, 0x100 as the first value above one byte, NUMPAD without a
    // digit or with two, and ESCAPE where the name is ESC.
    for (const char* bad :
         {"", "ctrl+", "F13", "AB", "0x", "0x100", "NUMPAD", "NUMPAD10", "meta+J", "ESCAPE"}) {
        runner::KeySpec k;
        EXPECT_FALSE(runner::parseKeySpec(bad, &k)) << bad;
    }
}

// Every name of the simulator's key map, each with its own scan code; a few
// codes checked against the keyboard's published values.
TEST(KeySpec, EveryKeyMapNameHasItsOwnScanCode) {
    std::vector<std::string> names = {
        "ESC",      "MINUS",  "EQUALS",    "BACK",       "TAB",     "LBRACKET",
        "RBRACKET", "RETURN", "SEMICOLON", "APOSTROPHE", "GRAVE",   "BACKSLASH",
        "COMMA",    "PERIOD", "SLASH",     "MULTIPLY",   "SPACE",   "CAPITAL",
        "NUMLOCK",  "SCROLL", "SUBTRACT",  "ADD",        "DECIMAL", "NUMPADENTER",
        "DIVIDE",   "SYSRQ",  "HOME",      "UP",         "PGUP",    "LEFT",
        "RIGHT",    "END",    "DOWN",      "PGDOWN",     "INSERT",  "DELETE"};
    for (char c = 'A'; c <= 'Z'; ++c)
        names.push_back(std::string(1, c));
    for (int i = 0; i <= 9; ++i) {
        names.push_back(std::to_string(i));
        names.push_back("NUMPAD" + std::to_string(i));
    }
    for (int i = 1; i <= 12; ++i)
        names.push_back("F" + std::to_string(i));
    // Maps each scan code to the first name that gave it. The lists above make 36 + 26 + 20 + 12 =
    // 94 names, so 94 different codes are expected.
    std::map<int, std::string> seen;
    for (const auto& n : names) {
        runner::KeySpec k;
        ASSERT_TRUE(runner::parseKeySpec(n, &k)) << n;
        EXPECT_TRUE(k.modifiers.empty()) << n;
        // emplace leaves an existing entry alone, so on a clash the message can show the earlier
        // name beside the new one.
        const auto [it, fresh] = seen.emplace(k.key, n);
        EXPECT_TRUE(fresh) << n << " has the code of " << it->second;
    }
    const struct {
        const char* name;
        int code;
    } known[] = {{"ESC", 0x01},         {"0", 0x0B},        {"BACK", 0x0E},   {"LBRACKET", 0x1A},
                 {"GRAVE", 0x29},       {"MULTIPLY", 0x37}, {"F10", 0x44},    {"SUBTRACT", 0x4A},
                 {"ADD", 0x4E},         {"DECIMAL", 0x53},  {"F11", 0x57},    {"F12", 0x58},
                 {"NUMPADENTER", 0x9C}, {"DIVIDE", 0xB5},   {"SYSRQ", 0xB7},  {"HOME", 0xC7},
                 {"PGUP", 0xC9},        {"END", 0xCF},      {"PGDOWN", 0xD1}, {"DELETE", 0xD3}};
    for (const auto& c : known) {
        runner::KeySpec k;
        ASSERT_TRUE(runner::parseKeySpec(c.name, &k)) << c.name;
        EXPECT_EQ(k.key, c.code) << c.name;
    }
    // Names longer than one letter also ignore case, and one modifier goes before them just as
    // before a letter.
    runner::KeySpec k;
    ASSERT_TRUE(runner::parseKeySpec("ctrl+add", &k));
    EXPECT_EQ(k.modifiers, std::vector<int>{OAPI_KEY_LCONTROL});
    EXPECT_EQ(k.key, OAPI_KEY_ADD);
}

TEST(Script, CommandsSortByTimeKeepingFileOrder) {
    std::vector<runner::Command> cmds;
    std::string error;
    // The times in file order are 2, 1, 0, 1.0000001 and 1. Sorted, they give timeaccel, focus,
    // message, delete, key: message stays ahead of delete although its time is slightly later,
    // because the two count as equal and file order decides.
    ASSERT_TRUE(runner::parseScriptText("# header\n"
                                        "2 key J\n"
                                        "1 focus Q 1   # a comment\n"
                                        "0 timeaccel 10\n"
                                        "1.0000001 message Bay MSG REVERT PROTRUSIONS\n"
                                        "\n"
                                        "1 delete Other\n",
                                        "s.txt", &cmds, &error))
        << error;
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].name, "timeaccel");
    EXPECT_DOUBLE_EQ(cmds[0].factor, 10);
    EXPECT_EQ(cmds[1].name, "focus");
    // The name is the rest of the line, so it may hold spaces, while the trailing comment and the
    // blanks before it are cut off.
    EXPECT_EQ(cmds[1].arg, "Q 1");
    EXPECT_EQ(cmds[2].name, "message") << "within a microsecond counts as the same time";
    // A message line splits into the vessel, one word for the message name, and all remaining
    // words as the text.
    EXPECT_EQ(cmds[2].arg, "Bay");
    EXPECT_EQ(cmds[2].messageName, "MSG");
    EXPECT_EQ(cmds[2].messageText, "REVERT PROTRUSIONS");
    EXPECT_EQ(cmds[3].name, "delete");
    EXPECT_EQ(cmds[3].line, 7);
    EXPECT_EQ(cmds[4].key.key, OAPI_KEY_J);
}

TEST(Script, BadLinesNameFileAndLine) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {{"0 key J\nx key J\n", "s.txt:2:"},
                 {"0 jump\n", "s.txt:1:"},
                 {"-1 key J\n", "s.txt:1:"},
                 {"0 key F13\n", "s.txt:1:"},
                 {"0 key J K\n", "s.txt:1:"},
                 {"0 timeaccel 0\n", "s.txt:1:"},
                 {"\n\n0 focus\n", "s.txt:3:"},
                 {"0 message Bay\n", "s.txt:1:"},
                 {"0\n", "s.txt:1:"}};
    for (const auto& c : cases) {
        std::vector<runner::Command> cmds;
        std::string error;
        EXPECT_FALSE(runner::parseScriptText(c.text, "s.txt", &cmds, &error)) << c.text;
        // rfind with position 0 can match only at the start, so this checks that the error begins
        // with file and line.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

namespace {
// Joins the piece to itself the given number of times; the piece must bring its own trailing space
// to keep script words apart.
std::string repeated(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}
} // namespace

// when and after chain up to the limit; a deeper line is refused with the
// file and line, however deep, before it is read into commands.
TEST(Script, NestingDeeperThanTheLimitIsRefused) {
    // The rows that use limit / 2 need an even limit, since each of their pieces nests two levels.
    // With a limit of 8, for instance, 4 pieces reach exactly 8, and one more "after 2" makes 9
    // and is refused. An odd limit would round down and miss the boundary.
    const int limit = runner::kMaxNesting;
    const struct {
        std::string line;
        bool accepted;
    } cases[] = {
        {"0 " + repeated("after 0 ", limit) + "key J", true},
        {"0 " + repeated("when alt>0 ", limit) + "key J", true},
        {"0 " + repeated("when alt > 0 after 1 ", limit / 2) + "key J", true},
        {"0 " + repeated("after 0 ", limit + 1) + "key J", false},
        {"0 " + repeated("when alt>0 ", limit + 1) + "key J", false},
        {"0 " + repeated("after 0 when alt<1 ", limit / 2) + "after 2 key J", false},
        {"0 " + repeated("after 0 ", 40000) + "key J", false},
        {"0 " + repeated("when alt>0 ", 100000) + "key J", false},
    };
    for (const auto& c : cases) {
        // The longest line has 100000 pieces of 11 characters, over a million in all, so traces
        // and messages show only its start.
        SCOPED_TRACE(c.line.substr(0, 60));
        std::vector<runner::Command> cmds;
        std::string error;
        // The comment line in front puts the tested line at number 2, which shows that the error
        // reports the real line and not a fixed 1.
        const bool ok = runner::parseScriptText("# deep\n" + c.line + "\n", "s.txt", &cmds, &error);
        ASSERT_EQ(ok, c.accepted) << error;
        if (!c.accepted) {
            EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error.substr(0, 200);
            EXPECT_NE(error.find("more than " + std::to_string(limit) + " when/after nested"),
                      std::string::npos)
                << error.substr(0, 200);
            continue;
        }
        // Each when or after is a command that holds the next one in its then pointer, and the
        // final key command has none. Following the links therefore counts the nesting levels, and
        // at() throws if no command was read.
        int depth = 0;
        for (const runner::Command* c = &cmds.at(0); c->then; c = c->then.get())
            ++depth;
        EXPECT_EQ(depth, limit);
    }
}

// A condition's words may stand apart around the operator; many words before
// an operator that never comes are refused as incomplete.
TEST(Script, ConditionWordsAroundTheOperator) {
    // Spaces inside a condition are dropped, even within the operator, so "< =" reads as "<=".
    // Without an operator nothing marks where the condition ends, so all of "a b c d" is collected
    // as 'abcd'.
    const struct {
        const char* line;
        const char* text; // the condition as read, or the start of the reason
    } cases[] = {
        {"0 when alt < 5 key J", "alt<5"},
        {"0 when alt< =5 key J", "alt<=5"},
        {"0 when Ship . alt >= -1 key J", "Ship.alt>=-1"},
        {"0 when a b c d", "condition 'abcd' incomplete"},
        {"0 when alt <", "condition 'alt<' incomplete"},
    };
    for (const auto& c : cases) {
        std::vector<runner::Command> cmds;
        std::string error;
        // The parse result decides what text is compared with: the stored condition if the line
        // was accepted, otherwise a part of the error.
        if (runner::parseScriptText(c.line, "s.txt", &cmds, &error))
            EXPECT_EQ(cmds.at(0).condition.text, c.text) << c.line;
        else
            EXPECT_NE(error.find(c.text), std::string::npos) << c.line << ": " << error;
    }
    std::vector<runner::Command> cmds;
    std::string error;
    // The joined condition is 199998 characters long, so only the beginning of the error is
    // compared and printed.
    EXPECT_FALSE(
        runner::parseScriptText("0 when " + repeated("ab ", 66666), "s.txt", &cmds, &error));
    EXPECT_EQ(error.rfind("s.txt:1: when: condition 'abab", 0), 0u) << error.substr(0, 80);
}

TEST(Options, FlightRecordAndPlot) {
    runner::Options o;
    std::string error;
    ASSERT_TRUE(parse({"M", "--record", "r.csv", "--plot", "p.png"}, &o, &error)) << error;
    EXPECT_EQ(o.record, "r.csv");
    EXPECT_EQ(o.plot, "p.png");
    EXPECT_DOUBLE_EQ(o.recordEvery, 1.0) << "one sample per second unless told";
    runner::Options every;
    // The interval is accepted without --record or --plot, so it can be given on its own.
    ASSERT_TRUE(parse({"M", "--record-every", "0.5"}, &every, &error)) << error;
    EXPECT_DOUBLE_EQ(every.recordEvery, 0.5);
    for (const char* bad : {"0", "-1", "x"}) {
        runner::Options fresh;
        EXPECT_FALSE(parse({"M", "--record-every", bad}, &fresh, &error)) << bad;
        // The error must name the option, so that the user knows which value was refused.
        EXPECT_NE(error.find("--record-every"), std::string::npos) << error;
    }
}
