// The member table's block lines (PAYLOAD, STAGE, ENDSTAGE, ENDCVE) on the
// common vessel base, compiled in with a small carrier as the modules drive
// it: lines read, meshes rebuilt, the table saved and read back into a second
// carrier, then every member released as a vessel of its own. With
// FUZZ_ROUNDTRIP set, the second carrier must save the same lines.
#include <cstdlib>

#include "common_vessel_ex.h"
#include "fuzz_support.h"
#include "host/scenario/scenario_file.h"

namespace {

class BlockCarrier : public COMMON_VESSEL_EX {
  public:
    using COMMON_VESSEL_EX::COMMON_VESSEL_EX;
    void Rebuild() {
        ClearPayloadMeshes();
        AddPayloadMeshes();
        SetEmptyMass(1000.0 + GetPayloadMass());
    }
};

// The carriers fly in a low orbit. Without a state they would stand at the
// planet's centre, deep under ground, where the last frame's ground contact
// cut every step of every released member into many sub-steps: two thirds of
// each input's time, on a path the whole-world target covers anyway.
VESSELSTATUS inOrbit(double along) {
    VESSELSTATUS vs{};
    vs.rpos = _V(6771000.0, 0.0, along);
    vs.rvel = _V(0.0, 7672.6, 0.0);
    return vs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::World world(fuzz::quickWorld(fuzz::plainRoot()));
    const VESSELSTATUS firstAt = inOrbit(0.0), secondAt = inOrbit(100.0);
    host::Vessel* first = world.createVessel("C1", "Plain", &firstAt);
    host::Vessel* second = world.createVessel("C2", "Plain", &secondAt);
    if (!first || !second) __builtin_trap();
    BlockCarrier a(host::toHandle(first));
    for (const std::string& line : fuzz::lines(fuzz::text(data, size)))
        a.ParsePayloadLine(line.c_str());
    a.Rebuild();

    host::ScenarioFile saved;
    a.SavePayloadStack(host::toHandle(&saved));
    BlockCarrier b(host::toHandle(second));
    for (const std::string& line : fuzz::lines(saved.text))
        b.ParsePayloadLine(host::trim(line).c_str());
    b.Rebuild();
    static const bool roundTrip = std::getenv("FUZZ_ROUNDTRIP") != nullptr;
    if (roundTrip) {
        host::ScenarioFile again;
        b.SavePayloadStack(host::toHandle(&again));
        if (again.text != saved.text) std::abort();
    }

    for (int i = 0; i <= MAX_PAYLOAD_SLOTS && a.ReleaseTopMember(); ++i)
        a.Rebuild();
    world.step();
    return 0;
}
