// One frame: direct keys of the focus vessel, pre-steps, physics (in
// sub-steps), post-steps, deletions.
#include "host/physics/advance.h"
#include "host/world/world.h"

namespace host {

static VESSEL2* callbacks(Vessel* v) {
    return v ? v->callbacks : nullptr;
}

double World::frameLength(double endTime) const {
    const double full = options_.dt * timeAccel_;
    const double left = endTime - simTime_;
    return left > 0.0 && left < full - kSameTime ? left : full;
}

void World::stepUntil(double endTime) {
    const double dt = frameLength(endTime);
    const double left = endTime - simTime_;
    if (left > 0.0 && left <= options_.dt * timeAccel_ + kSameTime) {
        // The frame reaches endTime: the time is endTime itself, not the
        // start plus a rounded step; a later frame counts anew from here.
        simTime_ = endTime;
        segmentDt_ = 0.0;
    } else {
        // Counted in frames since the last change of length rather than
        // summed, so the time does not drift.
        if (dt != segmentDt_) {
            segmentStart_ = simTime_;
            segmentDt_ = dt;
            segmentFrames_ = 0;
        }
        simTime_ = segmentStart_ + (double)(++segmentFrames_) * dt;
    }
    simStep_ = dt;
    mjd_ = startMjd_ + simTime_ / 86400.0;
    planet_.setDate(startMjd_, simTime_);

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
