#include "host/physics/advance.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "host/physics/attachment_geometry.h"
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

Leader leaderOf(const Vessel& v, const std::unordered_map<const Vessel*, size_t>& index) {
    Leader l;
    if (const Attachment* own = v.pointOnParent();
        own && own->other && own->mate && index.count(own->other)) {
        l.vessel = own->other;
        l.leaderPoint = mountOf(own->mate->pos, own->mate->dir, own->mate->rot);
        l.ownPoint = mountOf(own->pos, own->dir, own->rot);
        return l;
    }
    const size_t self = index.at(&v);
    for (const auto& d : v.docks) {
        if (!d->mate || !d->matePort) continue;
        const auto it = index.find(d->mate);
        if (it == index.end() || it->second >= self) continue;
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

// Places every follower after its leader; a cycle leaves its members where
// they are.
void placeFollowers(const std::vector<std::unique_ptr<Vessel>>& list,
                    const std::unordered_map<const Vessel*, size_t>& index,
                    const std::vector<Leader>& leaders) {
    const size_t n = list.size();
    enum class Mark { Open, Busy, Done };
    std::vector<Mark> mark(n, Mark::Open);
    std::vector<size_t> path;
    for (size_t start = 0; start < n; ++start) {
        size_t i = start;
        while (mark[i] == Mark::Open) {
            mark[i] = Mark::Busy;
            path.push_back(i);
            if (!leaders[i].vessel) break;
            i = index.at(leaders[i].vessel);
        }
        // Place from the leader end of the chain back to the start.
        while (!path.empty()) {
            const size_t k = path.back();
            path.pop_back();
            const Leader& l = leaders[k];
            if (l.vessel && mark[index.at(l.vessel)] == Mark::Done) follow(*list[k], l);
            mark[k] = Mark::Done;
        }
    }
}

} // namespace

void advancePhysics(World& world, double dt) {
    const auto& list = world.vessels();
    const size_t n = list.size();
    std::unordered_map<const Vessel*, size_t> index;
    for (size_t i = 0; i < n; ++i)
        index[list[i].get()] = i;
    std::vector<Leader> leaders(n);
    for (size_t i = 0; i < n; ++i)
        leaders[i] = leaderOf(*list[i], index);

    // Sub-steps as long as the most demanding free vessel allows, each part of
    // the frame divided into equal ones.
    const double frameStart = world.simTime() - dt;
    double done = 0.0;
    while (done < dt) {
        const double left = dt - done;
        double limit = left;
        for (size_t i = 0; i < n; ++i)
            if (!leaders[i].vessel && list[i]->participating)
                limit = std::min(limit, subStepLimit(*list[i], world.planet()));
        if (!(limit >= kShortestSubStep)) limit = kShortestSubStep;
        const double parts = std::ceil(left / limit - 1e-9);
        const double h = parts <= 1.0 ? left : left / parts;
        for (size_t i = 0; i < n; ++i)
            if (!leaders[i].vessel && list[i]->participating)
                stepVessel(*list[i], h, frameStart + done);
        placeFollowers(list, index, leaders);
        done = parts <= 1.0 ? dt : done + h;
    }

    for (const auto& v : list) {
        driveControlSurfaceAnimations(*v);
        v->addedForces.clear();
    }
}

} // namespace host
