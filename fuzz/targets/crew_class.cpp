// The crew member's class keys (Meshname, Ambiance, Mass, MaxFuel, the
// attachment offsets, UseNumPadForWalking) as its clbkSetClassCaps reads
// them. Two crew members of the class stand together, so the HUD's display of
// nearby attachment points shows the other one's seat point; then one frame.
#include "fuzz_support.h"
#include "host/draw/hud.h"
#include "host/scenario/scenario_io.h"

namespace {

// In orbit, turned, a metre apart.
const char* const kPair = "BEGIN_SHIPS\n"
                          "C:FuzzCrew\n  STATUS Orbiting Earth\n  RPOS 6771000 0 0\n"
                          "  RVEL 0 7672.6 0\n  AROT 10 20 30\nEND\n"
                          "D:FuzzCrew\n  STATUS Orbiting Earth\n  RPOS 6771000 0 1\n"
                          "  RVEL 0 7672.6 0\n  AROT -30 5 60\nEND\n"
                          "END_SHIPS\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::World world(fuzz::scratchWorld("FuzzCrew", "Module = Spacewalker\n"));
    world.createVessel("Preload", "FuzzCrew");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The module line comes last, so it wins over any the input holds.
    host::World world(
        fuzz::scratchWorld("FuzzCrew", fuzz::text(data, size) + "\nModule = Spacewalker\n"));
    host::loadScenarioText(world, kPair, "crew.scn");
    host::Vessel* crew = world.findVessel("C");
    if (!crew) return 0;
    const HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    (void)host::drawHud(world, *crew, hps);
    world.step();
    (void)host::scenarioText(world);
    return 0;
}
