// Messages through the message module to the spaceplane and the bay module:
// each input line is one message, "NAME TEXT" (the name is the first word),
// to the bay module when it starts with '>', else to the spaceplane. A line
// "." runs a frame, so the vessels poll what has arrived; a last frame and a
// save follow.
#include "fuzz_support.h"
#include "host/api/platform.h"
#include "host/scenario/scenario_io.h"

namespace {

typedef void (*SendFn)(VESSEL*, const char*, const char*);

const char* const kScenario = "BEGIN_SHIPS\n"
                              "Q:Quorvel\n  STATUS Orbiting Earth\n  RPOS 6771000 0 0\n"
                              "  RVEL 0 7672.6 0\nEND\n"
                              "S:Quorvel_SigInt\n  STATUS Orbiting Earth\n  RPOS 6771000 0 100\n"
                              "  RVEL 0 7672.6 0\nEND\n"
                              "END_SHIPS\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::preloadClasses(fuzz::simRoot(), {"Quorvel", "Quorvel_SigInt"}, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::World world(fuzz::quickWorld(fuzz::simRoot(), true));
    host::loadScenarioText(world, kScenario, "messages.scn");
    host::HostLibrary* lib = host::loadHostLibrary(world, "Modules\\hailpost");
    FARPROC proc = lib ? GetProcAddress(reinterpret_cast<HMODULE>(lib), "SendCMessage") : nullptr;
    if (!proc) __builtin_trap();
    const auto send = reinterpret_cast<SendFn>(proc);
    for (const std::string& line : fuzz::lines(fuzz::text(data, size))) {
        if (line == ".") {
            world.step();
            continue;
        }
        const bool toBay = !line.empty() && line[0] == '>';
        const std::string body = toBay ? line.substr(1) : line;
        const size_t blank = body.find(' ');
        const std::string name = body.substr(0, blank);
        const std::string msg = blank == std::string::npos ? "" : body.substr(blank + 1);
        host::Vessel* to = world.findVessel(toBay ? "S" : "Q");
        if (to && to->iface) send(to->iface, name.c_str(), msg.c_str());
    }
    world.step();
    (void)host::scenarioText(world);
    FreeLibrary(reinterpret_cast<HMODULE>(lib));
    return 0;
}
