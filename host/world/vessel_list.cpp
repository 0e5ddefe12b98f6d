#include "host/world/world.h"

#include <cstddef>
#include <vector>

namespace host {

Vessel* World::vesselAt(size_t index) const {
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
    vessels_.push_back(std::move(v));
}

void World::unlistVessel(Vessel* v) {
    if (auto it = names_.find(v->name); it != names_.end()) {
        std::erase(it->second, v);
        if (it->second.empty()) names_.erase(it);
    }
    const size_t at = v->frameIndex;
    if (at >= vessels_.size() || vessels_[at].get() != v) return;
    vessels_.erase(vessels_.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < vessels_.size(); ++i)
        vessels_[i]->frameIndex = i;
}

} // namespace host
