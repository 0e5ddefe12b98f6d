#include "campaign/dispersion.h"

#include <algorithm>
#include <memory>

#include "campaign/random_stream.h"
#include "campaign/start_state.h"
#include "host/world/vessel_records.h"

namespace campaign {

namespace {

double draw(const DispersionSpec& d, RandomStream& s) {
    if (d.distribution == Distribution::Uniform) return s.uniform(d.a, d.b);
    for (;;) {
        const double x = s.normal(d.a, d.b);
        if (!d.cut || (x >= d.low && x <= d.high)) return x;
    }
}

std::string where(const Campaign& c, const DispersionSpec& d) {
    return c.path + ":" + std::to_string(d.line) + ": " + d.what + ": ";
}

void scaleGroup(host::Vessel& v, THGROUP_TYPE type, bool thrust, double f) {
    auto& groups = v.factors.groups;
    auto it = std::find_if(groups.begin(), groups.end(),
                           [type](const host::VesselFactors::Group& g) { return g.type == type; });
    if (it == groups.end()) it = groups.insert(groups.end(), {type, 1.0, 1.0});
    (thrust ? it->thrust : it->isp) *= f;
    host::refreshThrusterFactors(v);
}

bool applyToVessel(host::Vessel& v, const host::Planet& planet, const Target& t, double x,
                   std::string* reason) {
    if (t.ofStart()) return moveStart(v, planet, t.quantity, x, reason);
    switch (t.quantity) {
    case Quantity::EmptyMass:
        v.factors.emptyMass *= x;
        return true;
    case Quantity::Propellant:
        if (t.tank >= (int)v.tanks.size()) {
            *reason = v.name + " has no tank " + std::to_string(t.tank);
            return false;
        }
        for (size_t i = 0; i < v.tanks.size(); ++i)
            if (t.tank < 0 || (int)i == t.tank) {
                host::Tank& k = *v.tanks[i];
                k.mass = std::min(k.maxMass, k.mass * x);
            }
        return true;
    case Quantity::Thrust:
    case Quantity::Isp:
        scaleGroup(v, t.group, t.quantity == Quantity::Thrust, x);
        return true;
    case Quantity::Lift:
        v.factors.lift *= x;
        return true;
    case Quantity::Drag:
        v.factors.drag *= x;
        return true;
    default:
        return true;
    }
}

// Adds dt to the delay of the chain's last `after`; false when it has none.
bool delayLastAfter(runner::Command& c, double dt) {
    if (c.then) {
        auto then = std::make_shared<runner::Command>(*c.then);
        if (delayLastAfter(*then, dt)) {
            c.then = std::move(then);
            return true;
        }
    }
    if (c.name != "after") return false;
    c.factor = std::max(0.0, c.factor + dt);
    return true;
}

} // namespace

std::vector<double> drawCase(const Campaign& c, long number) {
    RandomStream stream = RandomStream::forCase(c.seed, number);
    std::vector<double> values;
    for (const DispersionSpec& d : c.dispersions) {
        RandomStream own = stream.split();
        values.push_back(draw(d, own));
    }
    return values;
}

bool applyToWorld(const Campaign& c, const std::vector<double>& values, host::World& world,
                  std::string* error) {
    host::Planet& planet = world.planet();
    for (size_t i = 0; i < c.dispersions.size(); ++i) {
        const DispersionSpec& d = c.dispersions[i];
        const Target& t = d.target;
        const double x = values[i];
        std::string reason;
        if (t.ofVessel()) {
            host::Vessel* v = world.findVessel(t.vessel);
            if (!v) reason = "the scenario has no vessel " + t.vessel;
            if (v && applyToVessel(*v, planet, t, x, &reason)) continue;
            *error = where(c, d) + reason;
            return false;
        }
        if (t.quantity == Quantity::AirDensity) planet.densityFactor *= x;
        if (t.quantity == Quantity::WindSpeed) planet.windSpeed = x;
        if (t.quantity == Quantity::WindFrom) planet.windFrom = x;
    }
    return true;
}

bool applyToScript(const Campaign& c, const std::vector<double>& values,
                   std::vector<runner::Command>& commands, std::string* error) {
    bool moved = false;
    for (size_t i = 0; i < c.dispersions.size(); ++i) {
        const DispersionSpec& d = c.dispersions[i];
        if (d.target.quantity != Quantity::ScriptTime) continue;
        auto it = std::find_if(commands.begin(), commands.end(), [&](const runner::Command& k) {
            return k.line == d.target.scriptLine;
        });
        if (it == commands.end()) {
            *error =
                where(c, d) + (c.script.empty() ? std::string("the campaign has no script")
                                                : "line " + std::to_string(d.target.scriptLine) +
                                                      " of " + c.script + " holds no command");
            return false;
        }
        if (!delayLastAfter(*it, values[i])) it->time = std::max(0.0, it->time + values[i]);
        moved = true;
    }
    // Back in time order; lines of one time in file order.
    if (moved)
        std::stable_sort(commands.begin(), commands.end(),
                         [](const runner::Command& a, const runner::Command& b) {
                             return a.time < b.time || (a.time == b.time && a.line < b.line);
                         });
    return true;
}

} // namespace campaign
