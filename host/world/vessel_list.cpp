#include "host/world/world.h"

#include <algorithm>
#include <iterator>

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
    vessels_.push_back(std::move(v));
}

void World::unlistVessel(Vessel* v) {
    if (auto it = names_.find(v->name); it != names_.end()) {
        std::erase(it->second, v);
        if (it->second.empty()) names_.erase(it);
    }
    // Searched from the end: a world is torn down from its last vessel on.
    const auto at = std::find_if(vessels_.rbegin(), vessels_.rend(),
                                 [v](const std::unique_ptr<Vessel>& u) { return u.get() == v; });
    if (at != vessels_.rend()) vessels_.erase(std::next(at).base());
}

} // namespace host
