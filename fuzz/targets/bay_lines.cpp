// The bay module's own scenario lines (DOORS, ANTENNA) and the member block
// lines it hands on, read into both builds of the class (Bayunit with the
// door only, Quorvel_SigInt with the antenna). One frame, then a save.
// With FUZZ_ROUNDTRIP set, the save after loading must load and save again
// unchanged.
#include "fuzz_support.h"
#include "host/scenario/scenario_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::preloadClasses(fuzz::simRoot(), {"Bayunit", "Quorvel_SigInt"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::text(data, size);
    host::World world(fuzz::quickWorld(fuzz::simRoot()));
    host::loadScenarioText(world,
                           fuzz::scenarioOf(fuzz::vesselBlock("B", "Bayunit", input) +
                                            fuzz::vesselBlock("S", "Quorvel_SigInt", input)),
                           "fuzz.scn");
    fuzz::checkRoundTrip(world, host::scenarioText(world));
    world.step();
    (void)host::scenarioText(world);
    return 0;
}
