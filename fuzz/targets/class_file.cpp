// Class files: the host's generic keys, attachment and dock lists, and the
// module a class names. The input is the class file Fuzz of the scratch root
// (whose Modules/ are the real ones) and a vessel of it is created.
#include "fuzz_support.h"
#include "host/scenario/scenario_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::World world(fuzz::scratchWorld("Fuzz", fuzz::text(data, size)));
    if (world.createVessel("F", "Fuzz")) {
        world.step();
        (void)host::scenarioText(world);
    }
    return 0;
}
