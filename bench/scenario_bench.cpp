// Flies one scenario as hostsim does and reports how many times faster than
// real time it ran (simulated seconds per second of CPU time):
//   scenario_bench [benchmark options] SCENARIO --until T [other hostsim options]
// scripts/bench.sh runs it on the scripted mission when the root holds one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/hostsim.h"

namespace {

void flyScenario(benchmark::State& state, std::vector<std::string> args, double until) {
    for (auto _ : state) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        if (runner::runHostsim(static_cast<int>(argv.size()), argv.data()) != 0) {
            state.SkipWithError("hostsim failed");
            break;
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(until, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [benchmark options] SCENARIO --until T [hostsim options]\n",
                     argv[0]);
        return 2;
    }
    std::vector<std::string> args{"hostsim"};
    double until = 0.0;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
        if (args.back() == "--until" && i + 1 < argc) until = std::atof(argv[i + 1]);
    }
    benchmark::RegisterBenchmark(("scenario/" + args[1]).c_str(), flyScenario, args, until)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
