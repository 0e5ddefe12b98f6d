// Trigger conditions of "when": [VESSEL.]QUANTITY OP VALUE, OP one of < > <= >=.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/report/flight_data.h"
#include "runner/quantities.h"

namespace host {
class World;
struct Vessel;
} // namespace host

namespace runner {

struct Condition {
    enum class Op { Less, Greater, LessEqual, GreaterEqual };
    std::string vessel; // empty: the focus vessel
    const Quantity* quantity = nullptr;
    Op op = Op::Less;
    double value = 0.0;
    std::string text; // as written, blanks removed
};

// The condition at the start of rest (blanks may stand around the operator);
// on success rest holds what follows it. The reason on failure, else "".
std::string parseCondition(std::string_view& rest, Condition* c);

bool conditionHolds(const Condition& c, double value);

// The instruments of each vessel read once while nothing changes the world:
// every trigger tested in one pass reads the same values. Clear it whenever a
// command runs or a frame passes.
class InstrumentReadings {
  public:
    // The vessel's flight data, with at least the given parts read.
    const host::FlightData& of(const host::Vessel& v, unsigned parts);
    void clear() { read_.clear(); }

  private:
    struct Reading {
        const host::Vessel* vessel;
        unsigned parts; // read so far
        host::FlightData data;
    };
    std::vector<Reading> read_;
};

// False when the vessel does not exist (any more).
bool conditionHolds(const Condition& c, host::World& world, InstrumentReadings& readings);

} // namespace runner
