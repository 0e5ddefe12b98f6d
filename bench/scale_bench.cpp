// Frame cost at scale: the cost per vessel per frame of fleets of plain
// vessels, spaceplanes and crew members from one to 10,000 vessels, the first
// frame of a large spaceplane fleet, lookups by handle and by name, deletions
// in a large world, and reading a long script line.
// scripts/bench.sh runs this and prints the ratios between the cases.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/fleet.h"
#include "host/world/world.h"
#include "runner/script.h"

namespace {

struct Kind {
    const char* label;
    const char* className;
};

// The plain vessel is a class file of generic keys with a main and a hover engine.
constexpr Kind kKinds[] = {
    {"plain", "Bench/PlainHopper"}, {"spaceplane", "Quorvel"}, {"crew", "tarsel_leva"}};

// The vessels stand evenly spaced on one circular orbit, all idle.
std::unique_ptr<host::World> fleet(const Kind& kind, int count) {
    const char* root = std::getenv("SIM_ROOT");
    return bench::orbitFleet(root && *root ? root : SIM_ROOT, kind.className,
                             std::string(kind.label) + "-", count);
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
        benchmark::DoNotOptimize(world->vesselCount()); // closes the gaps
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

// Deletions one at a time, as script commands ask for them, in a large
// world, then the next read of the list: the cost per deletion stays the
// same as the world grows.
void deletions(benchmark::State& state, int count) {
    constexpr int kDeleted = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = fleet(kKinds[0], count);
        std::vector<host::Vessel*> doomed;
        for (int i = 0; i < kDeleted; ++i)
            doomed.push_back(world->vesselAt(size_t(i) * count / kDeleted));
        state.ResumeTiming();
        for (host::Vessel* v : doomed) {
            world->requestDelete(v);
            world->flushDeletions();
        }
        benchmark::DoNotOptimize(world->vesselCount()); // closes the gaps
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["per_deletion"] = benchmark::Counter(
        kDeleted, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A script line of many words before a condition's operator that never
// comes: read once, refused, in time linear in the line.
void conditionWords(benchmark::State& state, int words) {
    std::string line = "0 when";
    for (int i = 0; i < words; ++i)
        line += " ab";
    for (auto _ : state) {
        std::vector<runner::Command> commands;
        std::string error;
        benchmark::DoNotOptimize(runner::parseScriptText(line, "s", &commands, &error));
    }
    state.counters["per_word"] = benchmark::Counter(
        words, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    for (int n : {10000, 100000})
        benchmark::RegisterBenchmark(("delete/" + std::to_string(n)).c_str(), deletions, n)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    for (int n : {10000, 100000})
        benchmark::RegisterBenchmark(("script/when_words/" + std::to_string(n)).c_str(),
                                     conditionWords, n)
            ->Unit(benchmark::kMillisecond);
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
