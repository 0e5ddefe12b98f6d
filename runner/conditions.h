// Trigger conditions of "when": [VESSEL.]QUANTITY OP VALUE, OP one of < > <= >=.
#pragma once

#include <string>

#include "runner/quantities.h"

namespace host {
class World;
}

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
std::string parseCondition(std::string& rest, Condition* c);

bool conditionHolds(const Condition& c, double value);
// False when the vessel does not exist (any more).
bool conditionHolds(const Condition& c, host::World& world);

} // namespace runner
