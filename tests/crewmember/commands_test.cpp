// The crew member's command keys and its scenario state.
#include "crew_fixture.h"

#include "host/draw/hud.h"

using namespace crewtest;

namespace {

// One row of the key table: the modifiers are held down while the key goes to the crew member, and
// `consumed` is the exact value its callback must return.
struct KeyCase {
    const char* title;
    int key;
    std::vector<int> modifiers;
    int consumed;
};

TEST(CrewKeys, WhichKeysAreConsumed) {
    // A bare E or S returns 1 even with nothing in reach, so the result tells that the key was
    // taken, not that the command succeeded.
    const KeyCase cases[] = {
        {"E boards (nothing near)", OAPI_KEY_E, {}, 1},
        {"S straps (no seat near)", OAPI_KEY_S, {}, 1},
        {"G opens the prompt", OAPI_KEY_G, {}, 1},
        {"1 without prompt walks", OAPI_KEY_1, {}, 0},
        {"2 without prompt walks", OAPI_KEY_2, {}, 0},
        {"8", OAPI_KEY_8, {}, 0},
        {"Shift+E", OAPI_KEY_E, {OAPI_KEY_LSHIFT}, 0},
        {"Shift+S", OAPI_KEY_S, {OAPI_KEY_RSHIFT}, 0},
        {"Shift+G", OAPI_KEY_G, {OAPI_KEY_LSHIFT}, 0},
        {"Ctrl+1", OAPI_KEY_1, {OAPI_KEY_LCONTROL}, 1},
        {"right Ctrl+1", OAPI_KEY_1, {OAPI_KEY_RCONTROL}, 1},
        {"Ctrl+2", OAPI_KEY_2, {OAPI_KEY_LCONTROL}, 0},
        {"Ctrl+E", OAPI_KEY_E, {OAPI_KEY_LCONTROL}, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new world for each row keeps state from leaking: a prompt left open by the G row would
        // change what the 1 and 2 rows test.
        CrewSim sim;
        host::Vessel* crew = sim.orbiting("K1-PLT", "tarsel_leva");
        EXPECT_EQ(sim.consumed(crew, c.key, c.modifiers), c.consumed);
    }
}

TEST(CrewKeys, ReleasesAreNotConsumed) {
    CrewSim sim;
    host::Vessel* crew = sim.orbiting("K1-PLT", "tarsel_leva");
    // The callback is called directly because `consumed` passes only key-down events.
    for (int key : {OAPI_KEY_E, OAPI_KEY_S, OAPI_KEY_G})
        EXPECT_EQ(CrewSim::callbacks(crew)->clbkConsumeBufferedKey(key, false,
                                                                   sim.world.keyboard().state),
                  0);
}

TEST(CrewKeys, ShiftedCommandsDoNothing) {
    CrewSim sim;
    sim.loadScenario("EvaSeatOrbit.scn"); // a seat in reach
    host::Vessel* crew = sim.find("W2-PLT");
    sim.press(OAPI_KEY_S, {OAPI_KEY_LSHIFT});
    sim.press(OAPI_KEY_G, {OAPI_KEY_LSHIFT});
    EXPECT_EQ(attachedAt(*crew, "BUTT"), nullptr);
    // The prompt shows only as HUD text, so the HUD is drawn to learn whether G opened it.
    HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 21};
    EXPECT_EQ(host::drawHud(sim.world, *crew, hps).findText("1 <- GRAB -> 2"), nullptr);

    CrewSim board;
    board.loadScenario("EvaCarrierOrbit.scn");
    board.press(OAPI_KEY_E, {OAPI_KEY_RSHIFT});
    // The crew member still being found by name is the sign that it did not board.
    EXPECT_NE(board.find("Q1-PLT"), nullptr);
}

TEST(CrewKeys, EveryKeyPressClearsTheDebugLine) {
    CrewSim sim;
    host::Vessel* crew = sim.orbiting("K1-PLT", "tarsel_leva");
    // S is consumed and 8 is not, so the clearing must not depend on the result the key gives.
    for (int key : {OAPI_KEY_S, OAPI_KEY_8, OAPI_KEY_M}) {
        std::snprintf(oapiDebugString(), 64, "%s", "old text");
        // Logs the old text before the key wipes it; each key thus adds two events, "old text" and
        // then "", six in all.
        sim.world.checkDebugLine();
        sim.world.keyDown(key);
        EXPECT_STREQ(oapiDebugString(), "") << key;
        sim.world.keyUp(key);
    }
    EXPECT_EQ(sim.debugTexts(),
              (std::vector<std::string>{"old text", "", "old text", "", "old text", ""}));
    EXPECT_NE(sim.find("K1-PLT"), nullptr);
    EXPECT_EQ(crew->flightStatus(), 0);
}

// ---------------------------------------------------------------- scenario state

std::vector<std::string> savedLines(CrewSim& sim, const std::string& name) {
    // Saves the whole world as text and picks out one ship's block, without its header and END; an
    // unknown name gives an empty list.
    std::istringstream in(host::scenarioText(sim.world));
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t");
        // A blank line has no first character, and `substr(npos)` would throw.
        line = first == std::string::npos ? "" : line.substr(first);
        if (!inside)
            inside = line.rfind(name + ":", 0) == 0;
        else if (line == "END")
            break;
        else
            lines.push_back(line);
    }
    return lines;
}

TEST(CrewScenario, OnlyTheDefaultLinesAreWrittenAndRead) {
    // Its own lines, an unknown line and a landed place: every line goes to
    // the default reader.
    const std::string text = "BEGIN_SHIPS\n"
                             "L1-PLT:tarsel_leva\n"
                             "  STATUS Landed Earth\n"
                             "  POS 12.5000000 -33.2500000\n"
                             "  HEADING 45.00\n"
                             "  WHATEVER 1 2 3\n"
                             "  PRPLEVEL 0:0.500000\n"
                             "END\n"
                             "END_SHIPS\n";
    CrewSim sim;
    host::loadScenarioText(sim.world, text, "crew.scn");
    host::Vessel* crew = sim.find("L1-PLT");
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(crew->flightStatus(), 1);
    EXPECT_NEAR(crew->lng, 12.5 * kDeg, 1e-9);
    EXPECT_NEAR(crew->lat, -33.25 * kDeg, 1e-9);
    EXPECT_NEAR(crew->hdg, 45.0 * kDeg, 1e-9);
    // Half of the 20 kg tank: 0.5 * 20 = 10.
    EXPECT_DOUBLE_EQ(crew->tanks[0]->mass, 10.0);

    std::vector<std::string> crewLines = savedLines(sim, "L1-PLT");
    // Without this check an empty block would pass the loop below untested.
    ASSERT_FALSE(crewLines.empty());
    for (const std::string& l : crewLines) {
        // The key is the text before the first space, or the whole line if there is none; a
        // WHATEVER line written back would fail here.
        const std::string key = l.substr(0, l.find(' '));
        EXPECT_TRUE(key == "STATUS" || key == "POS" || key == "HEADING" || key == "PRPLEVEL") << l;
    }
}

} // namespace
