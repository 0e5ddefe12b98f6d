#include "runner/quantities.h"

namespace runner {

namespace {

using FD = host::FlightData;

const Quantity kQuantities[] = {
    {"alt", [](const FD& d) { return d.alt; }, true, host::kFlightAir},
    {"vspeed", [](const FD& d) { return d.vspeed; }, true, host::kFlightHorizon},
    {"airspeed", [](const FD& d) { return d.airspeed; }, true, host::kFlightAir},
    {"groundspeed", [](const FD& d) { return d.groundspeed; }, true, host::kFlightHorizon},
    {"mach", [](const FD& d) { return d.mach; }, true, host::kFlightAir},
    {"dynp", [](const FD& d) { return d.dynp; }, true, host::kFlightAir},
    {"aoa", [](const FD& d) { return d.aoa; }, true, host::kFlightAoa},
    {"pitch", [](const FD& d) { return d.pitch; }, true, host::kFlightAttitude},
    {"bank", [](const FD& d) { return d.bank; }, true, host::kFlightAttitude},
    {"heading", [](const FD& d) { return d.heading; }, true, host::kFlightAttitude},
    {"apo", [](const FD& d) { return d.apo; }, true, host::kFlightOrbit},
    {"peri", [](const FD& d) { return d.peri; }, true, host::kFlightOrbit},
    {"mass", [](const FD& d) { return d.mass; }, true, host::kFlightMass},
    {"fuel", [](const FD& d) { return d.fuel; }, true, host::kFlightMass},
    {"main", [](const FD& d) { return d.main; }, true, host::kFlightEngines},
    {"hover", [](const FD& d) { return d.hover; }, true, host::kFlightEngines},
    {"g", [](const FD& d) { return d.g; }, true, host::kFlightEngines},
    {"landed", [](const FD& d) { return d.landed ? 1.0 : 0.0; }, false, host::kFlightEngines},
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
