// The crew member's class keys (Meshname, Ambiance, Mass, MaxFuel, the
// attachment offsets, UseNumPadForWalking) as its clbkSetClassCaps reads
// them, then its HUD, which shows the attachment points, and one frame.
#include "fuzz_support.h"
#include "host/draw/hud.h"
#include "host/scenario/scenario_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::writeScratchClass("FuzzCrew", "Module = Spacewalker\n");
    host::World world(fuzz::quickWorld(fuzz::scratchRoot()));
    world.createVessel("Preload", "FuzzCrew");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The module line comes last, so it wins over any the input holds.
    fuzz::writeScratchClass("FuzzCrew", fuzz::text(data, size) + "\nModule = Spacewalker\n");
    host::World world(fuzz::quickWorld(fuzz::scratchRoot()));
    host::Vessel* crew = world.createVessel("C", "FuzzCrew");
    if (!crew) return 0;
    const HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    (void)host::drawHud(world, *crew, hps);
    world.step();
    (void)host::scenarioText(world);
    return 0;
}
