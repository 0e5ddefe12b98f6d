// The host's scenario reader with module-less classes: sections, vessel
// blocks, the default state lines, attachments and docks, focus. One frame,
// then the scenario is written out again.
// With FUZZ_ROUNDTRIP set, the save must load and save again unchanged.
#include "fuzz_support.h"
#include "host/scenario/scenario_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::World world(fuzz::quickWorld(fuzz::plainRoot()));
    host::loadScenarioText(world, fuzz::text(data, size), "fuzz.scn");
    fuzz::checkRoundTrip(world, host::scenarioText(world));
    world.step();
    (void)host::scenarioText(world);
    return 0;
}
