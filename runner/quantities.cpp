#include "runner/quantities.h"

namespace runner {

namespace {

using FD = host::FlightData;

const Quantity kQuantities[] = {
    {"alt", [](const FD& d) { return d.alt; }, true},
    {"vspeed", [](const FD& d) { return d.vspeed; }, true},
    {"airspeed", [](const FD& d) { return d.airspeed; }, true},
    {"groundspeed", [](const FD& d) { return d.groundspeed; }, true},
    {"mach", [](const FD& d) { return d.mach; }, true},
    {"dynp", [](const FD& d) { return d.dynp; }, true},
    {"aoa", [](const FD& d) { return d.aoa; }, true},
    {"pitch", [](const FD& d) { return d.pitch; }, true},
    {"bank", [](const FD& d) { return d.bank; }, true},
    {"heading", [](const FD& d) { return d.heading; }, true},
    {"apo", [](const FD& d) { return d.apo; }, true},
    {"peri", [](const FD& d) { return d.peri; }, true},
    {"mass", [](const FD& d) { return d.mass; }, true},
    {"fuel", [](const FD& d) { return d.fuel; }, true},
    {"main", [](const FD& d) { return d.main; }, true},
    {"hover", [](const FD& d) { return d.hover; }, true},
    {"g", [](const FD& d) { return d.g; }, true},
    {"landed", [](const FD& d) { return d.landed ? 1.0 : 0.0; }, false},
};

} // namespace

const Quantity* quantities(int* count) {
    *count = static_cast<int>(sizeof kQuantities / sizeof kQuantities[0]);
    return kQuantities;
}

const Quantity* findQuantity(const std::string& name) {
    for (const Quantity& q : kQuantities)
        if (name == q.name) return &q;
    return nullptr;
}

} // namespace runner
