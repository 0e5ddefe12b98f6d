// How long one simulation frame takes with a busy world: spaceplanes in each
// configuration, bay modules and a crew member, all stepping every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "host/world/world.h"

namespace {

VESSELSTATUS orbitStatus(double along) {
    VESSELSTATUS vs{};
    vs.rpos = _V(6471000.0, 0.0, along);
    vs.rvel = _V(0.0, 7800.0, 0.0);
    return vs;
}

void populate(host::World& world, int copies) {
    static const char* classes[] = {"QuorvelWTranstage", "QuorvelWDeorbit", "Quorvel",
                                    "Bayunit",           "Quorvel_SigInt",  "tarsel_leva"};
    int n = 0;
    for (int c = 0; c < copies; ++c) {
        for (const char* cls : classes) {
            const VESSELSTATUS vs = orbitStatus(100.0 * n);
            world.createVessel(std::string(cls) + "-" + std::to_string(n++), cls, &vs);
        }
    }
}

void BM_Frame(benchmark::State& state) {
    host::WorldOptions options;
    options.root = SIM_ROOT;
    host::World world(options);
    populate(world, static_cast<int>(state.range(0)));
    world.step(); // first frames do one-time work (captures, top-ups)
    for (auto _ : state) {
        world.step();
    }
    state.counters["vessels"] = static_cast<double>(world.vesselCount());
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(8);

// One frame of the same world (one copy) at a time acceleration: the physics
// divides it into sub-steps, long ones in orbit.
void BM_FrameAccelerated(benchmark::State& state) {
    host::WorldOptions options;
    options.root = SIM_ROOT;
    host::World world(options);
    populate(world, 1);
    world.step();
    world.setTimeAccel(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        world.step();
    }
    state.counters["vessels"] = static_cast<double>(world.vesselCount());
}
BENCHMARK(BM_FrameAccelerated)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
