// Command-line options, key names and script lines.
#include <gtest/gtest.h>

#include <map>

#include "OrbiterAPI.h"
#include "runner/key_names.h"
#include "runner/options.h"
#include "runner/script.h"

namespace {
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
    EXPECT_FALSE(o.sound || o.messages);
}

TEST(Options, RefusesBadArguments) {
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
        EXPECT_FALSE(error.empty());
    }
}

TEST(KeySpec, ModifiersKeysAndScanCodes) {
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
    std::map<int, std::string> seen;
    for (const auto& n : names) {
        runner::KeySpec k;
        ASSERT_TRUE(runner::parseKeySpec(n, &k)) << n;
        EXPECT_TRUE(k.modifiers.empty()) << n;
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
    runner::KeySpec k;
    ASSERT_TRUE(runner::parseKeySpec("ctrl+add", &k));
    EXPECT_EQ(k.modifiers, std::vector<int>{OAPI_KEY_LCONTROL});
    EXPECT_EQ(k.key, OAPI_KEY_ADD);
}

TEST(Script, CommandsSortByTimeKeepingFileOrder) {
    std::vector<runner::Command> cmds;
    std::string error;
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
    EXPECT_EQ(cmds[1].arg, "Q 1");
    EXPECT_EQ(cmds[2].name, "message") << "within a microsecond counts as the same time";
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
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}

TEST(Options, FlightRecordAndPlot) {
    runner::Options o;
    std::string error;
    ASSERT_TRUE(parse({"M", "--record", "r.csv", "--plot", "p.png"}, &o, &error)) << error;
    EXPECT_EQ(o.record, "r.csv");
    EXPECT_EQ(o.plot, "p.png");
    EXPECT_DOUBLE_EQ(o.recordEvery, 1.0) << "one sample per second unless told";
    runner::Options every;
    ASSERT_TRUE(parse({"M", "--record-every", "0.5"}, &every, &error)) << error;
    EXPECT_DOUBLE_EQ(every.recordEvery, 0.5);
    for (const char* bad : {"0", "-1", "x"}) {
        runner::Options fresh;
        EXPECT_FALSE(parse({"M", "--record-every", bad}, &fresh, &error)) << bad;
        EXPECT_NE(error.find("--record-every"), std::string::npos) << error;
    }
}
