#include "host/physics/advance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/physics/attachment_geometry.h"
#include "host/physics/orbit_step.h"
#include "host/physics/sub_step.h"
#include "host/physics/vessel_step.h"
#include "host/world/world.h"

namespace host {
namespace {

constexpr double kShortestSubStep = 1e-5; // s

// The vessel another one moves with: its attachment parent, else the mate of
// a docking port that stands earlier in the vessel list.
struct Leader {
    Vessel* vessel = nullptr;
    MountPoint leaderPoint, ownPoint;
};

MountPoint mountOf(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) {
    MountPoint m;
    m.pos = pos;
    m.dir = dir;
    m.rot = rot;
    return m;
}

// True when v stands at its own place in this frame's list.
bool listed(const Vessel* v, const std::vector<std::unique_ptr<Vessel>>& list) {
    return v->frameIndex < list.size() && list[v->frameIndex].get() == v;
}

Leader leaderOf(const Vessel& v, const std::vector<std::unique_ptr<Vessel>>& list) {
    Leader l;
    if (const Attachment* own = v.pointOnParent();
        own && own->other && own->mate && listed(own->other, list)) {
        l.vessel = own->other;
        l.leaderPoint = mountOf(own->mate->pos, own->mate->dir, own->mate->rot);
        l.ownPoint = mountOf(own->pos, own->dir, own->rot);
        return l;
    }
    for (const auto& d : v.docks) {
        if (!d->mate || !d->matePort || !listed(d->mate, list)) continue;
        if (d->mate->frameIndex >= v.frameIndex) continue;
        l.vessel = d->mate;
        l.leaderPoint = mountOf(d->matePort->pos, d->matePort->dir, d->matePort->rot);
        l.ownPoint = mountOf(d->pos, d->dir, d->rot);
        return l;
    }
    return l;
}

void follow(Vessel& v, const Leader& l) {
    const Vessel& p = *l.vessel;
    const Pose pose = attachedPose(Pose{p.pos, p.rot}, l.leaderPoint, l.ownPoint);
    const MATRIX3 toLeader = attachmentRotation(l.leaderPoint, l.ownPoint);
    v.vel = carriedVelocity(p.vel, p.rot, p.angVel, tmul(p.rot, pose.pos - p.pos));
    v.pos = pose.pos;
    v.rot = pose.rot;
    v.angVel = tmul(toLeader, p.angVel);
    v.landed = false;
}

enum class Mark { Open, Busy, Done };

// The frame's working lists, kept between frames so that a frame allocates
// nothing once the world has stopped growing.
struct FrameLists {
    std::vector<Leader> leaders;
    std::vector<Mark> marks;
    std::vector<size_t> path;
};

// Places every follower after its leader; a cycle leaves its members where
// they are.
void placeFollowers(const std::vector<std::unique_ptr<Vessel>>& list, FrameLists& f) {
    const size_t n = list.size();
    f.marks.assign(n, Mark::Open);
    for (size_t start = 0; start < n; ++start) {
        size_t i = start;
        while (f.marks[i] == Mark::Open) {
            f.marks[i] = Mark::Busy;
            f.path.push_back(i);
            if (!f.leaders[i].vessel) break;
            i = f.leaders[i].vessel->frameIndex;
        }
        // Place from the leader end of the chain back to the start.
        while (!f.path.empty()) {
            const size_t k = f.path.back();
            f.path.pop_back();
            const Leader& l = f.leaders[k];
            if (l.vessel && f.marks[l.vessel->frameIndex] == Mark::Done) follow(*list[k], l);
            f.marks[k] = Mark::Done;
        }
    }
}

// A free vessel through the frame in sub-steps as long as its own state
// allows, each part of the frame divided into equal ones; a frame that only
// the orbit would divide goes in one step along it (orbit_step.h).
void advanceFree(Vessel& v, const Planet& planet, double dt, double frameStart) {
    double nextLimit = subStepLimit(v, planet);
    if (nextLimit < dt && advanceOnOrbit(v, planet, dt, frameStart)) {
        v.frameSteps = 1;
        return;
    }
    double done = 0.0;
    while (done < dt) {
        const double left = dt - done;
        double limit = std::min(left, done > 0.0 ? subStepLimit(v, planet) : nextLimit);
        if (!(limit >= kShortestSubStep)) limit = kShortestSubStep;
        const double parts = std::ceil(left / limit - 1e-9);
        const double h = parts <= 1.0 ? left : left / parts;
        stepVessel(v, h, frameStart + done);
        ++v.frameSteps;
        done = parts <= 1.0 ? dt : done + h;
    }
}

} // namespace

void advancePhysics(World& world, double dt) {
    const auto& list = world.vessels();
    const size_t n = list.size();
    thread_local FrameLists lists;
    lists.leaders.resize(n);
    bool followers = false;

    // Vessels move independently of each other but for the followers, so
    // each free vessel takes the sub-steps its own state needs; the followers
    // are placed once their leaders have gone through the frame.
    const double frameStart = world.simTime() - dt;
    for (size_t i = 0; i < n; ++i) {
        prefetchAhead(list, i);
        Vessel& v = *list[i];
        lists.leaders[i] = leaderOf(v, list);
        followers = followers || lists.leaders[i].vessel;
        v.orbitStabilised = false;
        v.frameSteps = 0;
        if (!lists.leaders[i].vessel && v.participating)
            advanceFree(v, world.planet(), dt, frameStart);
        driveControlSurfaceAnimations(v);
        v.addedForces.clear();
    }
    if (followers) placeFollowers(list, lists);
}

} // namespace host
