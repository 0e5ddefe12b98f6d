/*
 * Stores vessels in list order with a name index beside them. listVessel() records each vessel's
 * position in frameIndex, which lets unlistVessel() reach the slot without a search, and
 * closeGaps() rewrites that position when it moves a vessel. Name and handle lookups do not read
 * the list, so they work while gaps remain.
 */
#include "host/world/world.h"

#include <cstddef>
#include <vector>

namespace host {

Vessel* World::vesselAt(size_t index) const {
    closeGaps();
    return index < vessels_.size() ? vessels_[index].get() : nullptr;
}

Vessel* World::findVessel(OBJHANDLE h) const {
    Vessel* v = vesselOfHandle(h);
    return v && v->world == this ? v : nullptr;
}

Vessel* World::findVessel(const std::string& name) const {
    const auto it = names_.find(name);
    return it == names_.end() || it->second.empty() ? nullptr : it->second.front();
}

void World::listVessel(std::unique_ptr<Vessel> v) {
    names_[v->name].push_back(v.get());
    v->frameIndex = vessels_.size();
    v->listOrder = ++listed_;
    vessels_.push_back(std::move(v));
}

void World::unlistVessel(Vessel* v) {
    // The name entry goes first, because emptying the slot below destroys v.
    if (auto it = names_.find(v->name); it != names_.end()) {
        std::erase(it->second, v);
        if (it->second.empty()) names_.erase(it);
    }
    const size_t at = v->frameIndex;
    if (at >= vessels_.size() || vessels_[at].get() != v) return;
    if (at + 1 == vessels_.size()) {
        vessels_.pop_back();
        return;
    }
    vessels_[at].reset();
    if (gaps_ == 0 || at < firstGap_) firstGap_ = at;
    ++gaps_;
}

void World::closeGaps() const {
    if (gaps_ == 0) return;
    // With slots A, null, C and firstGap_ 1, C moves to slot 1 and the size becomes 2.
    size_t to = firstGap_;
    for (size_t from = firstGap_; from < vessels_.size(); ++from) {
        if (!vessels_[from]) continue;
        vessels_[from]->frameIndex = to;
        if (from != to) vessels_[to] = std::move(vessels_[from]);
        ++to;
    }
    vessels_.resize(to);
    gaps_ = 0;
}

} // namespace host
