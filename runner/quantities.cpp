/*
 * Ties each quantity name to a small function that reads it from a FlightData, together with the
 * flight data parts it comes from and the way a record writes it. Lookup by name and listing in
 * order share one constant table, so the pointers handed out stay valid while the program runs and
 * are not the caller's to free.
 */
#include "runner/quantities.h"

namespace runner {

namespace {

using FD = host::FlightData;

// The order of the rows is the order of the record's columns, so moving a row moves its column.
// The last field decides the precision: 123456.789 becomes 123456.79 with 2 decimals, but 123457
// with kSignificant.
const Quantity kQuantities[] = {
    {"alt", [](const FD& d) { return d.alt; }, true, host::kFlightAir, 2},
    {"vspeed", [](const FD& d) { return d.vspeed; }, true, host::kFlightHorizon, 3},
    {"airspeed", [](const FD& d) { return d.airspeed; }, true, host::kFlightAir, 3},
    {"groundspeed", [](const FD& d) { return d.groundspeed; }, true, host::kFlightHorizon, 3},
    {"mach", [](const FD& d) { return d.mach; }, true, host::kFlightAir, kSignificant},
    {"dynp", [](const FD& d) { return d.dynp; }, true, host::kFlightAir, kSignificant},
    {"aoa", [](const FD& d) { return d.aoa; }, true, host::kFlightAoa, kSignificant},
    {"pitch", [](const FD& d) { return d.pitch; }, true, host::kFlightAttitude, kSignificant},
    {"bank", [](const FD& d) { return d.bank; }, true, host::kFlightAttitude, kSignificant},
    {"heading", [](const FD& d) { return d.heading; }, true, host::kFlightAttitude, kSignificant},
    {"apo", [](const FD& d) { return d.apo; }, true, host::kFlightOrbit, 2},
    {"peri", [](const FD& d) { return d.peri; }, true, host::kFlightOrbit, 2},
    {"mass", [](const FD& d) { return d.mass; }, true, host::kFlightMass, 3},
    {"fuel", [](const FD& d) { return d.fuel; }, true, host::kFlightMass, 3},
    {"main", [](const FD& d) { return d.main; }, true, host::kFlightEngines, kSignificant},
    {"hover", [](const FD& d) { return d.hover; }, true, host::kFlightEngines, kSignificant},
    {"g", [](const FD& d) { return d.g; }, true, host::kFlightEngines, kSignificant},
    // After the first columns, so that readers counting columns keep finding them.
    {"lon", [](const FD& d) { return d.lon; }, true, host::kFlightPlace, 6},
    {"lat", [](const FD& d) { return d.lat; }, true, host::kFlightPlace, 6},
    {"slip", [](const FD& d) { return d.slip; }, true, host::kFlightAoa, kSignificant},
    {"pitchrate", [](const FD& d) { return d.pitchrate; }, true, host::kFlightRates, kSignificant},
    {"yawrate", [](const FD& d) { return d.yawrate; }, true, host::kFlightRates, kSignificant},
    {"bankrate", [](const FD& d) { return d.bankrate; }, true, host::kFlightRates, kSignificant},
    {"landed", [](const FD& d) { return d.landed ? 1.0 : 0.0; }, false, host::kFlightEngines,
     kSignificant},
    // Not a column: it is there only while a runway is targeted.
    {"range", [](const FD& d) { return d.range; }, false, host::kFlightPlace, kSignificant},
};

} // namespace

// The count covers the whole table, including the rows whose column flag is false, so a caller
// that writes columns has to test that flag. count must not be null.
const Quantity* quantities(int* count) {
    *count = static_cast<int>(sizeof kQuantities / sizeof kQuantities[0]);
    // The array decays to a pointer to its first row; the rows follow it without a gap.
    return kQuantities;
}

// Compares whole names with case, so "Alt" does not find "alt".
const Quantity* findQuantity(const std::string& name) {
    // Bound by reference: the address returned must be that of the table row, not of a copy that
    // ends with the loop.
    for (const Quantity& q : kQuantities)
        if (name == q.name) return &q;
    return nullptr;
}

} // namespace runner
