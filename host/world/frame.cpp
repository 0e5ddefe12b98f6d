// One frame: direct keys of the focus vessel, pre-steps, physics (in
// sub-steps), post-steps, deletions.
#include "host/physics/advance.h"
#include "host/world/world.h"

namespace host {

static VESSEL2* callbacks(Vessel* v) {
    return v ? v->callbacks : nullptr;
}

void World::step() {
    const double dt = options_.dt * timeAccel_;
    if (dt != segmentDt_) {
        segmentStart_ = simTime_;
        segmentDt_ = dt;
        segmentFrames_ = 0;
    }
    simStep_ = dt;
    simTime_ = segmentStart_ + (double)(++segmentFrames_) * dt;
    mjd_ = startMjd_ + simTime_ / 86400.0;

    closeGaps();
    beginPilotFrame();
    // Vessels created during the frame join from the next one; the list only
    // grows during a frame (a vessel removed leaves a null gap), so indices
    // stay valid.
    for (size_t i = 0; i < vessels_.size(); ++i) {
        prefetchAhead(vessels_, i);
        Vessel* v = vessels_[i].get();
        if (!v || !v->participating) continue; // null: removed during the frame
        if (VESSEL2* c = callbacks(v)) c->clbkPreStep(simTime_, dt, mjd_);
    }
    advancePhysics(*this, dt);
    for (size_t i = 0; i < vessels_.size(); ++i) {
        prefetchAhead(vessels_, i);
        Vessel* v = vessels_[i].get();
        if (!v || !v->participating) continue; // null: removed during the frame
        if (VESSEL2* c = callbacks(v)) c->clbkPostStep(simTime_, dt, mjd_);
    }
    flushDeletions();
    ++frames_;
    checkDebugLine();
}

} // namespace host
