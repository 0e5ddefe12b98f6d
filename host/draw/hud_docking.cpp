// Docking mode: the target vessel's box, name and range, and the velocity
// relative to it.
#include <limits>

#include "host/draw/standard_hud.h"
#include "host/scenario/number_text.h"
#include "host/world/world.h"

namespace host {
namespace {

// The script's target when it names another vessel, else the nearest other vessel.
const Vessel* dockingTarget(const Vessel& v) {
    if (!v.world) return nullptr;
    World& w = *v.world;
    // A target name that finds no vessel, or finds v itself, falls through to the nearest-vessel
    // search.
    if (!w.hudTarget().empty()) {
        const Vessel* t = w.findVessel(w.hudTarget());
        if (t && t != &v) return t;
    }
    const Vessel* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& other : w.vessels()) {
        if (!other || other.get() == &v) continue;
        const double d = length(other->pos - v.pos);
        // The strict comparison keeps the earlier vessel in the list when two are equally far;
        // with no other vessel, nearest stays null.
        if (d < best) {
            best = d;
            nearest = other.get();
        }
    }
    return nearest;
}

} // namespace

void drawDockingHud(const Vessel& v, HudPen& pen) {
    const Vessel* t = dockingTarget(v);
    pen.text(10, 5, t ? "DOCK " + t->name : std::string("DOCK"));
    if (!t) return;
    const double m = pen.unit();
    const VECTOR3 rel = t->pos - v.pos;
    // The transposed rotation takes the offset into the vessel frame, which is what project and
    // pointer expect.
    const VECTOR3 towards = tmul(v.rot, rel);
    double x, y;
    if (pen.project(towards, &x, &y)) {
        pen.skp().Rectangle(static_cast<int>(x - m), static_cast<int>(y - m),
                            static_cast<int>(x + m), static_cast<int>(y + m));
        pen.text(x + m + 4, y - m - 2, t->name);
        pen.text(x + m + 4, y + 2, fixedNumber(length(rel), 1) + " m");
    } else {
        pen.pointer(towards, t->name);
    }
    // The velocity of v as seen from the target, so the towards marker shows where v is heading
    // relative to it.
    const VECTOR3 closing = v.vel - t->vel;
    const double speed = length(closing);
    // Written as a negation so that a NaN speed also ends here, before a direction is taken from
    // it.
    if (!(speed > 1e-3)) return;
    const VECTOR3 dir = tmul(v.rot, closing);
    if (pen.project(dir, &x, &y)) {
        pen.towardsMarker(x, y);
        pen.text(x + 2 * m + 4, y - 7, fixedNumber(speed, 2));
    }
    // project needs a positive z, so at most one of dir and -dir gets a marker.
    if (pen.project(-dir, &x, &y)) {
        pen.awayMarker(x, y);
        pen.text(x + 2 * m + 4, y - 7, "-" + fixedNumber(speed, 2));
    }
}

} // namespace host
