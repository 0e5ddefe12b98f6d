// The host's scenario reader with module-less classes: sections, vessel
// blocks, the default state lines, attachments and docks, focus. One frame,
// then the scenario is written out again.
//
// With FUZZ_ROUNDTRIP=1 a scenario that loads without a warning or a failed
// creation must save, load and save again to the same text.
#include <cstdlib>

#include "fuzz_support.h"
#include "host/scenario/scenario_io.h"

static bool loadedCleanly(host::World& world) {
    return world.warnings().empty() && world.events().ofType("create_failed").empty();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool roundTrip = std::getenv("FUZZ_ROUNDTRIP") != nullptr;
    host::World world(fuzz::quickWorld(fuzz::plainRoot()));
    host::loadScenarioText(world, fuzz::text(data, size), "fuzz.scn");
    const std::string first = host::scenarioText(world);
    if (roundTrip && loadedCleanly(world)) {
        host::World again(fuzz::quickWorld(fuzz::plainRoot()));
        host::loadScenarioText(again, first, "saved.scn");
        if (host::scenarioText(again) != first) std::abort();
    }
    world.step();
    (void)host::scenarioText(world);
    return 0;
}
