// Attaching and releasing children, and undocking.
#include "host/world/child_placement.h"
#include "host/physics/attachment_geometry.h"
#include "host/world/vessel_records.h"
#include "host/world/world.h"

namespace host {

// The walk starts at the parent of the second vessel, so a vessel is not its own ancestor. With C
// on B and B on A, isAncestor(A, C) passes B, reaches A and returns true.
static bool isAncestor(const Vessel* maybe, const Vessel* of) {
    for (const Vessel* p = of->attachedParent(); p; p = p->attachedParent())
        if (p == maybe) return true;
    return false;
}

static void logPair(Vessel& parent, Vessel& child, const char* type) {
    if (parent.world)
        parent.world->logEvent(
            type, {EventField::str("parent", parent.name), EventField::str("child", child.name)});
}

// The mate is read first, because clearing the parent's point loses the way to the child's.
static void unlink(Attachment* pp) {
    Attachment* cp = pp->mate;
    pp->other = nullptr;
    pp->mate = nullptr;
    if (cp) {
        cp->other = nullptr;
        cp->mate = nullptr;
    }
}

bool attachChild(Vessel& parent, Attachment* pp, Vessel& child, Attachment* cp) {
    if (!pp || !cp || pp->toParent || !cp->toParent) return false;
    if (pp->owner != &parent || cp->owner != &child || &parent == &child) return false;
    // Hanging a vessel below its own descendant would close a loop, and the walks up and down the
    // tree would not end.
    if (isAncestor(&child, &parent)) return false;
    if (pp->other == &child && pp->mate == cp) { // already so: just re-seat
        placeAttachedChild(child);
        placeChildrenOf(child);
        return true;
    }
    // Both points must be free before the new link is written. If this same child hangs here by a
    // different point, this call already releases it and the next line finds nothing to do.
    if (pp->other) detachChild(parent, pp, 0.0);
    if (Attachment* old = child.pointOnParent()) detachChild(*old->other, old->mate, 0.0);
    pp->other = &child;
    pp->mate = cp;
    cp->other = &parent;
    cp->mate = pp;
    placeAttachedChild(child);
    placeChildrenOf(child);
    logPair(parent, child, "attach");
    return true;
}

bool detachChild(Vessel& parent, Attachment* pp, double vel) {
    if (!pp || pp->toParent || !pp->other) return false;
    Vessel& child = *pp->other;
    unlink(pp);
    // Only the velocity is set; position and rotation stay as they were last placed on the parent.
    child.vel = releaseVelocity(parent.vel, parent.rot, pp->dir, vel);
    logPair(parent, child, "detach");
    return true;
}

// Takes one port index or ALLDOCKS, passes over ports docked to the excluded vessel, and returns
// the number of connections released.
int undock(Vessel& v, UINT n, const Vessel* exclude) {
    int released = 0;
    for (size_t i = 0; i < v.docks.size(); ++i) {
        if (n != ALLDOCKS && i != n) continue;
        Dock* d = v.docks[i].get();
        if (!d->mate || d->mate == exclude) continue;
        Vessel* other = d->mate;
        Dock* op = d->matePort;
        // Both ports are cleared before either module hears of it, so a callback that inspects the
        // docks finds the pair already apart.
        d->mate = nullptr;
        d->matePort = nullptr;
        int otherIndex = -1;
        if (op) {
            otherIndex = indexOfDock(*other, op);
            op->mate = nullptr;
            op->matePort = nullptr;
        }
        ++released;
        if (v.world) v.world->logEvent("undock", {EventField::str("vessel", v.name)});
        if (auto* a = v.iface2()) a->clbkDockEvent((int)i, nullptr);
        if (auto* b = other->iface2(); b && otherIndex >= 0) b->clbkDockEvent(otherIndex, nullptr);
    }
    return released;
}

} // namespace host
