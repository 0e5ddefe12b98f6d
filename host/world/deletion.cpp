// Deletion takes effect at the end of a frame: links are released, the
// module's ovcExit runs, the focus moves on.
#include <algorithm>

#include "host/world/module_library.h"
#include "host/world/plain_vessel.h"
#include "host/world/vessel_records.h"
#include "host/world/world.h"

namespace host {

// Heap order of the waiting deletions: the vessel listed first on top.
static bool laterInList(const std::pair<uint64_t, OBJHANDLE>& a,
                        const std::pair<uint64_t, OBJHANDLE>& b) {
    return a.first > b.first;
}

bool World::requestDelete(Vessel* v, OBJHANDLE focusAlternative) {
    if (!v || v->pendingDelete) return false;
    v->pendingDelete = true;
    v->deleteFocusAlt = focusAlternative;
    deletions_.emplace_back(v->listOrder, v->handle);
    std::push_heap(deletions_.begin(), deletions_.end(), laterInList);
    return true;
}

static void releaseLinks(Vessel& v) {
    for (auto& p : v.childPoints)
        if (p->other) detachChild(v, p.get(), 0.0);
    if (Attachment* own = v.pointOnParent()) detachChild(*own->other, own->mate, 0.0);
    undock(v, ALLDOCKS, nullptr);
}

void World::flushDeletions() {
    // The waiting vessel first in the list goes first; a module's ovcExit
    // may ask for further deletions while one is flushed.
    while (!deletions_.empty()) {
        std::pop_heap(deletions_.begin(), deletions_.end(), laterInList);
        Vessel* v = findVessel(deletions_.back().second);
        deletions_.pop_back();
        if (!v || !v->pendingDelete) continue;
        releaseLinks(*v);
        logEvent("deleted", {EventField::str("name", v->name)});
        if (focus_ == v) moveFocusFrom(v, v->deleteFocusAlt);
        destroyVessel(v);
    }
}

void World::moveFocusFrom(Vessel* gone, OBJHANDLE alternative) {
    Vessel* alt = findVessel(alternative);
    if (alt && alt != gone && setFocus(alt)) return;
    Vessel* best = nullptr;
    double bestDist = 0.0;
    for (auto& u : vessels_) {
        Vessel* c = u.get();
        if (!c || c == gone || c->pendingDelete || !c->enableFocus) continue;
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
