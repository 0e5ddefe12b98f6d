// The planet's surface bases, read from the simulator root at start.
#include <cmath>

#include "host/scenario/base_file.h"
#include "host/world/world.h"

namespace host {

namespace {

// A base-frame point (x towards south, z towards east, metres) as longitude
// and latitude: the base's own place moved along the surface.
void surfacePoint(const Base& base, double radius, const double* p, double* lng, double* lat) {
    *lng = base.lng + p[2] / (radius * std::cos(base.lat));
    *lat = base.lat - p[0] / radius;
}

} // namespace

void World::loadBases() {
    const BaseWarning warning = [this](const std::string& where, const std::string& what) {
        warn(where, what);
    };
    for (const BaseFile& file : readBaseFolder(rootPath("Config/Earth/Base"), warning)) {
        auto base = std::make_unique<Base>();
        base->name = file.name;
        base->lng = file.lngDeg * RAD;
        base->lat = file.latDeg * RAD;
        for (const BaseFileRunway& r : file.runways) {
            Runway w;
            surfacePoint(*base, planet_.radius, r.end1, &w.end1Lng, &w.end1Lat);
            surfacePoint(*base, planet_.radius, r.end2, &w.end2Lng, &w.end2Lat);
            const double north = -(r.end2[0] - r.end1[0]), east = r.end2[2] - r.end1[2];
            w.length = std::hypot(north, east);
            w.width = r.width;
            w.heading = std::atan2(east, north);
            if (w.heading < 0.0) w.heading += PI2;
            base->runways.push_back(w);
        }
        bases_.push_back(std::move(base));
    }
}

Base* World::findBase(OBJHANDLE h) const {
    if (!h) return nullptr;
    for (const auto& b : bases_)
        if (toHandle(b.get()) == h) return b.get();
    return nullptr;
}

Base* World::findBase(const std::string& name) const {
    for (const auto& b : bases_)
        if (b->name == name) return b.get();
    return nullptr;
}

} // namespace host
