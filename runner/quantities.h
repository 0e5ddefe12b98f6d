// The named flight quantities of scripts and records, read from the host's
// flight data of a vessel.
#pragma once

#include <string>

#include "host/report/flight_data.h"

namespace runner {

struct Quantity {
    const char* name;
    double (*value)(const host::FlightData&);
    bool column;    // one column of the flight record ("landed" is its status column)
    unsigned parts; // the flight data it is read from (host::FlightDataPart)
    // Decimals the record writes, for a quantity whose unit sets the
    // resolution it needs at any size (metres, kilograms); kSignificant for
    // six significant digits.
    int decimals;
};

constexpr int kSignificant = -1;

// All quantities, the record's columns in their order.
const Quantity* quantities(int* count);
// Null when the name is unknown.
const Quantity* findQuantity(const std::string& name);

} // namespace runner
