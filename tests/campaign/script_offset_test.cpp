// A script line's dispersed time: the delay of the line's last `after`, else
// the line's own time, never below 0; the commands stay in time order.
#include <gtest/gtest.h>

#include "campaign/dispersion.h"

namespace {

const char* const kScript = "10 key G\n"                              // line 1
                            "20 when alt<3000 after 5 key J\n"        // line 2
                            "30 after 2 when alt<100 after 4 key K\n" // line 3
                            "40 key H\n";                             // line 4

campaign::Campaign withOffset(int line) {
    campaign::Campaign c;
    c.path = "t.toml";
    c.script = "t.script";
    campaign::DispersionSpec d;
    d.what = "script." + std::to_string(line);
    d.target.quantity = campaign::Quantity::ScriptTime;
    d.target.scriptLine = line;
    d.line = 3;
    c.dispersions.push_back(d);
    return c;
}

// The time and the delays along the chain of the command from a line.
std::vector<double> timing(const std::vector<runner::Command>& commands, int line) {
    for (const runner::Command& c : commands)
        if (c.line == line) {
            std::vector<double> t = {c.time};
            for (const runner::Command* k = &c; k; k = k->then.get())
                if (k->name == "after") t.push_back(k->factor);
            return t;
        }
    return {};
}

} // namespace

TEST(ScriptOffset, GoesToTheLastAfterElseToTheLinesTime) {
    struct Case {
        int line;
        double offset;
        std::vector<double> timing; // time, then each after's delay
        int firstLine;              // the first command in time order afterwards
    } const cases[] = {
        {1, 2.5, {12.5}, 1},      {1, 15.0, {25.0}, 2},      {1, -20.0, {0.0}, 1},
        {2, 1.5, {20.0, 6.5}, 1}, {2, -9.0, {20.0, 0.0}, 1}, {3, 3.0, {30.0, 2.0, 7.0}, 1},
        {4, -39.0, {1.0}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.line) + " " + std::to_string(k.offset));
        std::vector<runner::Command> commands;
        std::string error;
        ASSERT_TRUE(runner::parseScriptText(kScript, "t.script", &commands, &error)) << error;
        ASSERT_TRUE(campaign::applyToScript(withOffset(k.line), {k.offset}, commands, &error));
        EXPECT_EQ(timing(commands, k.line), k.timing);
        EXPECT_EQ(commands.front().line, k.firstLine);
        for (size_t i = 1; i < commands.size(); ++i)
            EXPECT_LE(commands[i - 1].time, commands[i].time);
    }
    std::vector<runner::Command> commands;
    std::string error;
    ASSERT_TRUE(runner::parseScriptText(kScript, "t.script", &commands, &error));
    EXPECT_FALSE(campaign::applyToScript(withOffset(9), {1.0}, commands, &error));
    EXPECT_EQ(error, "t.toml:3: script.9: line 9 of t.script holds no command");
}
