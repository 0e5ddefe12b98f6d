#include "host/world/world.h"

namespace host {

Vessel* World::vesselAt(size_t index) const {
    return index < vessels_.size() ? vessels_[index].get() : nullptr;
}

Vessel* World::findVessel(OBJHANDLE h) const {
    if (!h) return nullptr;
    for (auto& v : vessels_)
        if (toHandle(v.get()) == h) return v.get();
    return nullptr;
}

Vessel* World::findVessel(const std::string& name) const {
    for (auto& v : vessels_)
        if (v->name == name) return v.get();
    return nullptr;
}

} // namespace host
