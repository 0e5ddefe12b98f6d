// A session runs script commands before the first frame that starts at or
// after their time, and the ones up to the end time before the outputs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/world/world.h"
#include "runner/session.h"

namespace {

// Holds a world and the options for one session, both of which outlive it, so a test can add
// vessels before run and look at events and vessels afterwards. Only the end time is set; the
// frame step stays at its default, on which the expected frame times depend.
struct SessionRun {
    explicit SessionRun(double until) {
        host::WorldOptions wo;
        wo.root = HOST_TEST_ROOT;
        wo.sound = false;
        wo.messages = false;
        world = std::make_unique<host::World>(wo);
        options.until = until;
    }
    // Parses the script and returns the session's result, 0 in these tests. EXPECT is used because
    // a gtest ASSERT cannot return from a function with a result.
    int run(const std::string& script) {
        std::vector<runner::Command> cmds;
        std::string error;
        EXPECT_TRUE(runner::parseScriptText(script, "s.txt", &cmds, &error)) << error;
        runner::Session s(*world, options, "s.txt");
        return s.run(cmds);
    }
    std::unique_ptr<host::World> world;
    runner::Options options;
};

} // namespace

TEST(Session, CommandsRunBeforeTheFirstFrameStartingAtOrAfterTheirTime) {
    SessionRun r(0.1);
    VESSELSTATUS vs{};
    vs.rpos = _V(7e6, 0, 0);
    ASSERT_NE(r.world->createVessel("A", "Probe", &vs), nullptr);
    ASSERT_NE(r.world->createVessel("B", "Probe", &vs), nullptr);
    // Commands are out of time order on purpose. Focus at 0.03 waits for the frame at 0.04, and
    // the release at 0.05 for the one at 0.06.
    EXPECT_EQ(r.run("0.03 focus B\n0 down ctrl+W\n0.05 up ctrl+W\n0.1 delete A\n0.5 delete B\n"),
              0);
    // Frames start at 0, 0.02, ..., 0.08; W is held in the frames starting at 0, 0.02, 0.04.
    EXPECT_EQ(r.world->events().ofType("probe").size() > 0, true);
    int held = 0;
    for (const auto& l : r.world->events().ofType("probe"))
        if (l.find("held_w") != std::string::npos) ++held;
    EXPECT_EQ(held, 3);
    const std::string log = r.world->events().text();
    EXPECT_NE(log.find("{\"t\":0.04,\"type\":\"focus\",\"name\":\"B\"}"), std::string::npos) << log;
    EXPECT_NE(log.find("{\"t\":0.1,\"type\":\"deleted\",\"name\":\"A\"}"), std::string::npos)
        << "a command at the end time runs before the outputs";
    EXPECT_NE(r.world->findVessel("B"), nullptr) << "commands after the end never run";
    // Releasing "ctrl+W" must let go of the modifier as well as the key.
    EXPECT_EQ(r.world->keyboard().held(OAPI_KEY_LCONTROL), false);
}

TEST(Session, UntilZeroRunsTimeZeroCommandsAfterLoading) {
    SessionRun r(0.0);
    VESSELSTATUS vs{};
    vs.rpos = _V(7e6, 0, 0);
    ASSERT_NE(r.world->createVessel("A", "Probe", &vs), nullptr);
    const std::string out = testing::TempDir() + "/session_inspect.json";
    // With the end at 0 no frame runs, yet both commands at time 0 do, so the inspect file is
    // written. The key at 0.02 lies past the end, which leaves one accepted key.
    EXPECT_EQ(r.run("0 key K\n0 inspect " + out + "\n0.02 key K\n"), 0);
    EXPECT_EQ(r.world->frameCount(), 0);
    int keys = 0;
    for (const auto& l : r.world->events().ofType("probe"))
        if (l.find("key_accepted") != std::string::npos) ++keys;
    EXPECT_EQ(keys, 1);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("\"name\": \"A\""), std::string::npos);
}
