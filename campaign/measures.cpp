/*
 * Keeps running peaks of one vessel's flight and, at the end, turns them, the first touchdown
 * event and the propellant left into a list of named measures. The peaks build up frame by frame,
 * so they must be fed throughout the flight before the list is made. The table of fixed names sets
 * both the order of that list and the ranks by which names are checked and sorted.
 */
#include "campaign/measures.h"

#include <cmath>
#include <cstdlib>

#include "host/physics/vessel_loads.h"
#include "host/report/flight_data.h"

namespace campaign {

namespace {

// The position here is the measure's rank, so moving a name moves it among the others.
const char* const kFixed[] = {
    "touchdown.time", "touchdown.lon",  "touchdown.lat",         "touchdown.along",
    "touchdown.off",  "touchdown.sink", "touchdown.groundspeed", "peak.g",
    "peak.g.air",     "peak.dynp",      "peak.heating",          "propellant"};
constexpr int kFixedCount = sizeof(kFixed) / sizeof(kFixed[0]);
// Dynamic pressure above which the vessel flies in the air, Pa.
constexpr double kInAir = 10.0;

int tankOf(const std::string& name) {
    // The prefix is 11 characters, so a name needs 1 to 4 digits after it: propellant.12 gives 12.
    // The length limit keeps the number at 9999 or below, well within an int.
    if (name.rfind("propellant.", 0) != 0 || name.size() == 11 || name.size() > 15) return -1;
    if (name.find_first_not_of("0123456789", 11) != std::string::npos) return -1;
    return std::atoi(name.c_str() + 11);
}

// Null when the key is missing or its value is not a number; the measure then stays without a
// value.
const host::EventField* field(const host::Event& e, const char* key) {
    for (const host::EventField& f : e.fields)
        if (f.key == key && f.kind == host::EventField::Kind::Number) return &f;
    return nullptr;
}

} // namespace

bool isMeasureName(const std::string& name) {
    return measureRank(name) >= 0;
}

std::string measureNames() {
    std::string s;
    for (const char* n : kFixed)
        s += std::string(n) + ", ";
    return s + "propellant.TANK, cpu";
}

int measureRank(const std::string& name) {
    for (int i = 0; i < kFixedCount; ++i)
        if (name == kFixed[i]) return i;
    if (const int tank = tankOf(name); tank >= 0) return kFixedCount + tank;
    // Past the highest tank rank, 12 + 9999 = 10011, so cpu sorts last.
    if (name == "cpu") return 1 << 20;
    return -1;
}

void MeasureWatch::frame(host::World& world) {
    const host::Vessel* v = world.findVessel(vessel_);
    if (!v) return;
    host::FlightData d;
    host::fillFlightData(*v, host::kFlightAir | host::kFlightEngines, &d);
    peakG_ = std::max(peakG_, d.g);
    if (d.dynp > kInAir) peakGAir_ = std::max(peakGAir_, d.g);
    peakDynp_ = std::max(peakDynp_, d.dynp);
    const double rho = host::vesselAirData(*v).atm.density;
    peakHeating_ = std::max(peakHeating_, std::sqrt(rho) * d.airspeed * d.airspeed * d.airspeed);
}

bool MeasureWatch::landed(host::World& world) const {
    const host::Vessel* v = world.findVessel(vessel_);
    return v && v->landed;
}

Measures MeasureWatch::finish(host::World& world, double cpu) const {
    Measures m;
    // Each fixed name goes in first without a value, so a flight with no touchdown still lists its
    // touchdown measures.
    for (const char* n : kFixed)
        m.push_back({n, std::nullopt});
    auto set = [&](const char* name, std::optional<double> value) {
        for (Measure& x : m)
            if (x.name == name) x.value = value;
    };
    for (const host::Event& e : world.events().entries()) {
        if (e.type != "touchdown" || e.text("name") != vessel_) continue;
        set("touchdown.time", e.t);
        const char* const keys[][2] = {{"lon", "touchdown.lon"},
                                       {"lat", "touchdown.lat"},
                                       {"along", "touchdown.along"},
                                       {"off", "touchdown.off"},
                                       {"groundspeed", "touchdown.groundspeed"}};
        for (const auto& k : keys)
            if (const host::EventField* f = field(e, k[0])) set(k[1], f->number);
        // The event's speed is positive upwards: a vspeed of -2.5 becomes a sink of 2.5.
        if (const host::EventField* f = field(e, "vspeed")) set("touchdown.sink", -f->number);
        break; // the first contact is the landing
    }
    set("peak.g", peakG_);
    set("peak.g.air", peakGAir_);
    set("peak.dynp", peakDynp_);
    set("peak.heating", peakHeating_);
    if (const host::Vessel* v = world.findVessel(vessel_)) {
        set("propellant", v->propellantMass());
        for (size_t i = 0; i < v->tanks.size(); ++i)
            m.push_back({"propellant." + std::to_string(i), v->tanks[i]->mass});
    }
    m.push_back({"cpu", cpu});
    return m;
}

} // namespace campaign
