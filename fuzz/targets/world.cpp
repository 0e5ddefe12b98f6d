// A whole scenario with the real modules, sound service and message module,
// as hostsim runs it. After a line "@@SCRIPT" the input goes on as a hostsim
// script whose key, focus, delete, timeaccel and message commands run at their
// times (commands that write files are left out). Twelve frames, the focus
// vessel's HUD, and a save.
// With FUZZ_ROUNDTRIP set, the save after loading must load and save again
// unchanged.
#include <cstring>

#include "fuzz_support.h"
#include "host/draw/hud.h"
#include "host/scenario/scenario_io.h"
#include "runner/session.h"

namespace {

const int kFrames = 12;
const char* const kScriptMarker = "\n@@SCRIPT\n";

bool writesFiles(const runner::Command& c) {
    return c.name == "save" || c.name == "inspect" || c.name == "hud";
}

host::WorldOptions fullWorld() {
    host::WorldOptions o = fuzz::quickWorld(fuzz::simRoot(), true);
    o.sound = true;
    return o;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::preloadClasses(fuzz::simRoot(), {"Quorvel", "Bayunit", "Quorvel_SigInt", "tarsel_leva"},
                         true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    const size_t marker = input.find(kScriptMarker);
    std::vector<runner::Command> commands;
    if (marker != std::string::npos) {
        std::string error;
        runner::parseScriptText(input.substr(marker + std::strlen(kScriptMarker)), "fuzz.script",
                                &commands, &error);
    }
    host::World world(fullWorld());
    host::loadScenarioText(world, input.substr(0, marker), "fuzz.scn");
    fuzz::checkRoundTrip(world, host::scenarioText(world));
    runner::Options options;
    runner::Session session(world, options, "fuzz.script");
    size_t next = 0;
    for (int frame = 0; frame <= kFrames; ++frame) {
        while (next < commands.size() && commands[next].time <= world.simTime() + 1e-6) {
            const runner::Command& c = commands[next++];
            if (!writesFiles(c)) session.execute(c);
        }
        if (frame < kFrames) world.step();
    }
    if (host::Vessel* focus = world.focus()) {
        const HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
        (void)host::drawHud(world, *focus, hps);
    }
    (void)host::scenarioText(world);
    return 0;
}
