// The spaceplane's own scenario lines (CONFIGURATION, the flags, the moving
// parts) and the member block lines it hands on, read through the host's
// scenario reading into a Quorvel's clbkLoadStateEx. One frame applies the
// loaded positions; then the vessel is saved.
// With FUZZ_ROUNDTRIP set, the save after loading must load and save again
// unchanged.
#include "fuzz_support.h"
#include "host/scenario/scenario_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::preloadClasses(fuzz::simRoot(), {"Quorvel"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::World world(fuzz::quickWorld(fuzz::simRoot()));
    host::loadScenarioText(
        world, fuzz::scenarioOf(fuzz::vesselBlock("Q", "Quorvel", fuzz::text(data, size))),
        "fuzz.scn");
    fuzz::checkRoundTrip(world, host::scenarioText(world));
    world.step();
    (void)host::scenarioText(world);
    return 0;
}
