// A world of idle vessels of one class, evenly spaced on one circular orbit
// 400 km up: the fleets the benchmarks and the instruction budgets step.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "host/world/world.h"

namespace bench {

inline std::unique_ptr<host::World> orbitFleet(const std::string& root, const char* className,
                                               const std::string& prefix, int count) {
    constexpr double kOrbitRadius = 6371000.0 + 400000.0;
    constexpr double kMu = 3.986e14;
    host::WorldOptions options;
    options.root = root;
    auto world = std::make_unique<host::World>(options);
    const double speed = std::sqrt(kMu / kOrbitRadius);
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * PI * i / count;
        VESSELSTATUS vs{};
        vs.rpos = _V(kOrbitRadius * std::cos(a), 0.0, kOrbitRadius * std::sin(a));
        vs.rvel = _V(-speed * std::sin(a), 0.0, speed * std::cos(a));
        world->createVessel(prefix + std::to_string(i), className, &vs);
    }
    return world;
}

} // namespace bench
