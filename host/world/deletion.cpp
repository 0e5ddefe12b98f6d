// Deletion takes effect at the end of a frame: links are released, the
// module's ovcExit runs, the focus moves on.
#include "host/world/module_library.h"
#include "host/world/plain_vessel.h"
#include "host/world/vessel_records.h"
#include "host/world/world.h"

namespace host {

bool World::requestDelete(Vessel* v, OBJHANDLE focusAlternative) {
    if (!v || v->pendingDelete) return false;
    v->pendingDelete = true;
    v->deleteFocusAlt = focusAlternative;
    deletionsRequested_ = true;
    return true;
}

static void releaseLinks(Vessel& v) {
    for (auto& p : v.childPoints)
        if (p->other) detachChild(v, p.get(), 0.0);
    if (Attachment* own = v.pointOnParent()) detachChild(*own->other, own->mate, 0.0);
    undock(v, ALLDOCKS, nullptr);
}

void World::flushDeletions() {
    // A module's ovcExit may ask for further deletions while one is flushed.
    while (deletionsRequested_) {
        deletionsRequested_ = false;
        for (;;) {
            Vessel* v = nullptr;
            for (auto& u : vessels_)
                if (u->pendingDelete) {
                    v = u.get();
                    break;
                }
            if (!v) break;
            releaseLinks(*v);
            logEvent("deleted", {EventField::str("name", v->name)});
            if (focus_ == v) moveFocusFrom(v, v->deleteFocusAlt);
            destroyVessel(v);
        }
    }
}

void World::moveFocusFrom(Vessel* gone, OBJHANDLE alternative) {
    Vessel* alt = findVessel(alternative);
    if (alt && alt != gone && setFocus(alt)) return;
    Vessel* best = nullptr;
    double bestDist = 0.0;
    for (auto& u : vessels_) {
        Vessel* c = u.get();
        if (c == gone || c->pendingDelete || !c->enableFocus) continue;
        const double d = dist(c->pos, gone->pos);
        if (!best || d < bestDist) {
            best = c;
            bestDist = d;
        }
    }
    if (best) {
        setFocus(best);
    } else {
        focus_ = nullptr;
    }
}

void World::destroyVessel(Vessel* v) {
    if (focus_ == v) focus_ = nullptr;
    releaseLinks(*v);
    // Only the module knows its class, so only its ovcExit deletes its object.
    VESSEL* iface = v->iface;
    unbindVesselInterface(iface);
    v->callbacks = nullptr;
    if (iface) {
        if (v->module) {
            if (v->module->exit) v->module->exit(iface);
        } else {
            delete static_cast<PlainVessel*>(iface);
        }
    }
    v->iface = nullptr;
    unlistVessel(v);
}

} // namespace host
