// Class files: the host's generic keys, attachment and dock lists, and the
// module a class names. The input is written as a class file of the scratch
// root (whose Modules/ are the real ones) and a vessel of it is created.
#include "fuzz_support.h"
#include "host/scenario/scenario_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeScratchClass("Fuzz", fuzz::text(data, size));
    host::World world(fuzz::quickWorld(fuzz::scratchRoot()));
    if (world.createVessel("F", "Fuzz")) {
        world.step();
        (void)host::scenarioText(world);
    }
    return 0;
}
