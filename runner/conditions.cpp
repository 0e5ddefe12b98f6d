/*
 * Turns the text of a trigger condition into a Condition and tests it against the world. Parsing
 * joins words until an operator and something after it are there, then splits the text at the
 * operator. A test looks up the vessel afresh, takes its flight data from the shared
 * InstrumentReadings and hands the quantity's value to the plain comparison.
 */
#include "runner/conditions.h"

#include "host/world/world.h"
#include "runner/script_words.h"

namespace runner {

namespace {

struct OpName {
    const char* text;
    Condition::Op op;
};
// Two-character operators first so that "<=" is not read as "<".
const OpName kOps[] = {{"<=", Condition::Op::LessEqual},
                       {">=", Condition::Op::GreaterEqual},
                       {"<", Condition::Op::Less},
                       {">", Condition::Op::Greater}};

} // namespace

std::string parseCondition(std::string_view& rest, Condition* c) {
    // Words until the text holds an operator with something after it. Only
    // the new word is searched, so many words cost their length once.
    std::string text;
    size_t opAt = std::string::npos;
    for (;;) {
        const std::string w = nextWord(rest);
        if (w.empty())
            return text.find_first_of("=!") == std::string::npos
                       ? "condition '" + text + "' incomplete"
                       : "bad operator in '" + text + "'";
        const size_t start = text.size();
        text += w;
        if (opAt == std::string::npos) {
            const size_t inWord = w.find_first_of("<>");
            if (inWord == std::string::npos) continue;
            opAt = start + inWord;
        }
        // An '=' may come as a word of its own: "alt < = 5" has grown to "alt<=" after three
        // words, still with nothing behind the operator, so the loop goes on to "5".
        const size_t after = opAt + (opAt + 1 < text.size() && text[opAt + 1] == '=' ? 2 : 1);
        if (after < text.size()) break;
    }
    c->text = text;
    const std::string left = text.substr(0, opAt);
    // Cannot stay null: opAt points at '<' or '>', and the one-character entries match either.
    const OpName* op = nullptr;
    for (const OpName& o : kOps)
        if (text.compare(opAt, std::string(o.text).size(), o.text) == 0) {
            op = &o;
            break;
        }
    const std::string right = text.substr(opAt + std::string(op->text).size());
    if (left.find_first_of("=!") != std::string::npos || right.find_first_of("<>=") == 0)
        return "bad operator in '" + text + "'";
    // The last dot separates the quantity, so a vessel name may itself contain dots.
    const size_t dot = left.rfind('.');
    c->vessel = dot == std::string::npos ? "" : left.substr(0, dot);
    const std::string name = dot == std::string::npos ? left : left.substr(dot + 1);
    c->quantity = findQuantity(name);
    if (!c->quantity) return "unknown quantity '" + name + "'";
    if (dot != std::string::npos && c->vessel.empty()) return "vessel name missing before '.'";
    c->op = op->op;
    if (!parseNumber(right, &c->value)) return "bad number '" + right + "'";
    return "";
}

bool conditionHolds(const Condition& c, double v) {
    // A NaN value fails all four comparisons.
    switch (c.op) {
    case Condition::Op::Less:
        return v < c.value;
    case Condition::Op::Greater:
        return v > c.value;
    case Condition::Op::LessEqual:
        return v <= c.value;
    case Condition::Op::GreaterEqual:
        return v >= c.value;
    }
    return false;
}

// The reference lasts until clear() or a call that adds another vessel, since growing the vector
// may move the readings.
const host::FlightData& InstrumentReadings::of(const host::Vessel& v, unsigned parts) {
    Reading* r = nullptr;
    for (Reading& each : read_)
        if (each.vessel == &v) r = &each;
    if (!r) r = &read_.emplace_back(Reading{&v, 0u, {}});
    // Reads just the parts not yet held: with 1 held and 3 asked for, only 2 is filled.
    if (const unsigned missing = parts & ~r->parts) {
        host::fillFlightData(v, missing, &r->data);
        r->parts |= missing;
    }
    return r->data;
}

bool conditionHolds(const Condition& c, host::World& world, InstrumentReadings& readings) {
    const host::Vessel* v = c.vessel.empty() ? world.focus() : world.findVessel(c.vessel);
    if (!v || !c.quantity) return false;
    return conditionHolds(c, c.quantity->value(readings.of(*v, c.quantity->parts)));
}

} // namespace runner
