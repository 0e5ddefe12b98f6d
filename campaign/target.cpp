/*
 * Turns the name of a dispersion into a Target by matching it against two fixed tables and the
 * script prefix. readTarget tries whole world names first, then script lines, then vessel names,
 * which it recognises by their ending because the vessel's own name may contain dots. targetNames
 * lists the same tables, so a new row is both read and shown in messages.
 */
#include "campaign/target.h"

#include <cstdlib>

namespace campaign {

namespace {

// Names after "VESSEL.": the quantity, and the thruster group for thrust and isp.
struct VesselName {
    const char* suffix;
    Quantity quantity;
    // Rows of quantities other than thrust and isp hold THGROUP_MAIN, which is also the default in
    // Target.
    THGROUP_TYPE group;
};

const VesselName kVesselNames[] = {
    {"start.along", Quantity::StartAlong, THGROUP_MAIN},
    {"start.altitude", Quantity::StartAltitude, THGROUP_MAIN},
    {"start.speed", Quantity::StartSpeed, THGROUP_MAIN},
    {"start.fpa", Quantity::StartFpa, THGROUP_MAIN},
    {"start.heading", Quantity::StartHeading, THGROUP_MAIN},
    {"start.pitch", Quantity::StartPitch, THGROUP_MAIN},
    {"start.yaw", Quantity::StartYaw, THGROUP_MAIN},
    {"start.bank", Quantity::StartBank, THGROUP_MAIN},
    {"mass.empty", Quantity::EmptyMass, THGROUP_MAIN},
    {"propellant", Quantity::Propellant, THGROUP_MAIN},
    {"thrust.main", Quantity::Thrust, THGROUP_MAIN},
    {"thrust.retro", Quantity::Thrust, THGROUP_RETRO},
    {"thrust.hover", Quantity::Thrust, THGROUP_HOVER},
    {"isp.main", Quantity::Isp, THGROUP_MAIN},
    {"isp.retro", Quantity::Isp, THGROUP_RETRO},
    {"isp.hover", Quantity::Isp, THGROUP_HOVER},
    {"lift", Quantity::Lift, THGROUP_MAIN},
    {"drag", Quantity::Drag, THGROUP_MAIN},
};

struct WorldName {
    const char* name;
    Quantity quantity;
};

const WorldName kWorldNames[] = {
    {"air.density", Quantity::AirDensity},
    {"wind.speed", Quantity::WindSpeed},
    {"wind.from", Quantity::WindFrom},
};

// A whole non-negative decimal number.
bool readIndex(const std::string& text, int* out) {
    // At most six digits, so that atoi cannot overflow an int; leading zeros are accepted, and
    // "007" reads as 7.
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *out = std::atoi(text.c_str());
    return true;
}

} // namespace

bool Target::isFactor() const {
    switch (quantity) {
    case Quantity::EmptyMass:
    case Quantity::Propellant:
    case Quantity::Thrust:
    case Quantity::Isp:
    case Quantity::Lift:
    case Quantity::Drag:
    case Quantity::AirDensity:
        return true;
    default:
        return false;
    }
}

bool Target::ofVessel() const {
    // readTarget fills vessel just for names of the vessel table, and never with an empty string.
    return !vessel.empty();
}

bool Target::ofStart() const {
    // Relies on the order of the enum: the start quantities come first and StartBank is the last
    // of them. A new one must be placed before StartBank to be counted here.
    return quantity <= Quantity::StartBank;
}

bool readTarget(const std::string& what, Target* t, std::string* reason) {
    *t = Target{};
    for (const WorldName& w : kWorldNames)
        if (what == w.name) {
            t->quantity = w.quantity;
            return true;
        }
    // The prefix decides: a name that begins with it either reads as a script line, counted from
    // 1, or fails here without being tried as a vessel name.
    if (what.rfind("script.", 0) == 0) {
        t->quantity = Quantity::ScriptTime;
        if (readIndex(what.substr(7), &t->scriptLine) && t->scriptLine > 0) return true;
        *reason = "'" + what + "': script.LINE takes a line number of the script";
        return false;
    }
    for (const VesselName& n : kVesselNames) {
        const std::string suffix = std::string(".") + n.suffix;
        // The bare suffix must end the name; the one with a trailing dot is for a propellant
        // tank's index. "Q1.propellant.2" fails the first, as ".2" is left over, and the second
        // gives vessel "Q1" and tank 2.
        for (const std::string& tail : {suffix, suffix + "."}) {
            // The last occurrence counts, so "A.lift.lift" is the lift of vessel "A.lift". A match
            // at position 0 would leave no vessel name and is passed over.
            const size_t at = what.rfind(tail);
            if (at == std::string::npos || at == 0) continue;
            const std::string rest = what.substr(at + tail.size());
            if (tail.back() == '.' && n.quantity != Quantity::Propellant) continue;
            if (tail.back() != '.' && !rest.empty()) continue;
            if (tail.back() == '.' && !readIndex(rest, &t->tank)) continue;
            t->vessel = what.substr(0, at);
            t->quantity = n.quantity;
            t->group = n.group;
            return true;
        }
    }
    *reason = "unknown dispersion '" + what + "' (known: " + targetNames() + ")";
    return false;
}

std::string targetNames() {
    std::string s;
    for (const VesselName& n : kVesselNames)
        s += std::string("VESSEL.") + n.suffix +
             (n.quantity == Quantity::Propellant ? "[.TANK]" : "") + ", ";
    for (const WorldName& w : kWorldNames)
        s += std::string(w.name) + ", ";
    return s + "script.LINE";
}

} // namespace campaign
