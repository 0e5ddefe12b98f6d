// The cases scripts/bench.sh --budgets counts under callgrind, one per run:
//   budget_cases CASE
// Each builds its world outside the count, then counts only what the case
// names (callgrind started with --collect-atstart=no) and prints what the
// count is to be divided by ("per N") or, for a case that is no instruction
// count, its value ("value X").
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/fleet.h"
#include "host/world/world.h"

namespace {

std::unique_ptr<host::World> fleet(const char* className, int count) {
    return bench::orbitFleet(SIM_ROOT, className, "V", count);
}

// Frames counted after the first ones (captures, top-ups) have run.
int ordinaryFrames(const char* className, int count, int frames) {
    auto world = fleet(className, count);
    world->step();
    world->step();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < frames; ++i)
        world->step();
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("per %d\n", frames);
    return 0;
}

int firstFrame(const char* className, int count) {
    auto world = fleet(className, count);
    CALLGRIND_TOGGLE_COLLECT;
    world->step();
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("per 1\n");
    return 0;
}

// A stage coasting in orbit at a time acceleration: physics steps a frame.
int coastSteps(double warp) {
    auto world = fleet("Quorvel/Quorvel_Transtage", 1);
    world->setTimeAccel(warp);
    unsigned most = 0;
    for (int i = 0; i < 20; ++i) {
        world->step();
        most = std::max(most, world->vesselAt(0)->frameSteps);
    }
    std::printf("value %u\n", most);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string c = argc > 1 ? argv[1] : "";
    if (c == "plain_frame") return ordinaryFrames("Bench/PlainHopper", 1, 100);
    if (c == "spaceplane_frame") return ordinaryFrames("Quorvel", 1, 100);
    if (c == "spaceplane_frame_3000") return ordinaryFrames("Quorvel", 3000, 1);
    if (c == "spaceplane_first_frame_3000") return firstFrame("Quorvel", 3000);
    if (c == "coast_x1000_steps") return coastSteps(1000.0);
    std::fprintf(stderr,
                 "usage: %s plain_frame|spaceplane_frame|spaceplane_frame_3000|"
                 "spaceplane_first_frame_3000|coast_x1000_steps\n",
                 argv[0]);
    return 2;
}
