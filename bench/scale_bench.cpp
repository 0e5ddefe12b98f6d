// Frame cost at scale: the cost per vessel per frame of fleets of plain
// vessels, spaceplanes and crew members from one to 10,000 vessels, the first
// frame of a large spaceplane fleet, and lookups by handle and by name.
// scripts/bench.sh runs this and prints the ratios between the cases.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/world/world.h"

namespace {

struct Kind {
    const char* label;
    const char* className;
};

// The plain vessel is a class file of generic keys with a main and a hover engine.
constexpr Kind kKinds[] = {
    {"plain", "Bench/PlainHopper"}, {"spaceplane", "Quorvel"}, {"crew", "tarsel_leva"}};

constexpr double kOrbitRadius = 6371000.0 + 400000.0;
constexpr double kMu = 3.986e14;

// The vessels stand evenly spaced on one circular orbit, all idle.
std::unique_ptr<host::World> fleet(const Kind& kind, int count) {
    host::WorldOptions options;
    const char* root = std::getenv("SIM_ROOT");
    options.root = root && *root ? root : SIM_ROOT;
    auto world = std::make_unique<host::World>(options);
    const double speed = std::sqrt(kMu / kOrbitRadius);
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * PI * i / count;
        VESSELSTATUS vs{};
        vs.rpos = _V(kOrbitRadius * std::cos(a), 0.0, kOrbitRadius * std::sin(a));
        vs.rvel = _V(-speed * std::sin(a), 0.0, speed * std::cos(a));
        world->createVessel(std::string(kind.label) + "-" + std::to_string(i), kind.className, &vs);
    }
    return world;
}

void perVesselCounter(benchmark::State& state, int count) {
    state.counters["per_vessel"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// An ordinary frame: the first frames (captures, top-ups) have run.
void ordinaryFrame(benchmark::State& state, const Kind& kind, int count) {
    auto world = fleet(kind, count);
    world->step();
    world->step();
    for (auto _ : state)
        world->step();
    perVesselCounter(state, count);
}

// The first frame of a freshly loaded fleet.
void firstFrame(benchmark::State& state, const Kind& kind, int count) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = fleet(kind, count);
        state.ResumeTiming();
        world->step();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    perVesselCounter(state, count);
}

// Lookups of every vessel by name and by handle in a large world.
void lookups(benchmark::State& state, int count) {
    auto world = fleet(kKinds[0], count);
    std::vector<std::string> names;
    std::vector<OBJHANDLE> handles;
    for (int i = 0; i < count; ++i) {
        names.push_back(world->vesselAt(i)->name);
        handles.push_back(oapiGetVesselByIndex(i));
    }
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            OBJHANDLE h = oapiGetVesselByName(names[i].data());
            benchmark::DoNotOptimize(oapiGetVesselInterface(h));
            benchmark::DoNotOptimize(oapiGetSize(handles[i]));
        }
    }
    perVesselCounter(state, count);
}

void registerAll() {
    for (const Kind& k : kKinds) {
        for (int n : {1, 10, 1000, 10000}) {
            const std::string name = std::string("frame/") + k.label + "/" + std::to_string(n);
            benchmark::RegisterBenchmark(name.c_str(), ordinaryFrame, k, n)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("frame/spaceplane/3000", ordinaryFrame, kKinds[1], 3000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first_frame/spaceplane/3000", firstFrame, kKinds[1], 3000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    for (int n : {10, 1000, 10000})
        benchmark::RegisterBenchmark(("lookup/" + std::to_string(n)).c_str(), lookups, n)
            ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
