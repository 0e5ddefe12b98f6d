/*
 * Turns the world's bases into a JSON array, one object per base with its runways nested inside,
 * converting radians to degrees and rounding each number on the way.
 */
#include "host/report/base_report.h"

#include <cmath>

#include "host/world/world.h"

namespace host {

namespace {

// Degrees to 7 decimals (about a centimetre), metres and heading to 3.
double degrees(double radians) {
    // 0.5 rad becomes 28.6478898.
    return std::round(radians * DEG * 1e7) / 1e7;
}

// scale is ten to the number of decimals kept: 12.34567 with 1e3 gives 12.346.
double rounded(double v, double scale) {
    return std::round(v * scale) / scale;
}

// Longitude goes first; readers tell the two apart by position alone.
Json lngLat(double lng, double lat) {
    Json j = Json::array();
    j.push(degrees(lng));
    j.push(degrees(lat));
    return j;
}

} // namespace

Json basesJson(const World& world) {
    Json list = Json::array();
    for (const auto& b : world.bases()) {
        Json j;
        j["name"] = b->name;
        j["lng"] = degrees(b->lng);
        j["lat"] = degrees(b->lat);
        // Created before the loop, so a base without runways still gets an empty list.
        Json runways = Json::array();
        for (const Runway& r : b->runways) {
            Json w;
            w["end1"] = lngLat(r.end1Lng, r.end1Lat);
            w["end2"] = lngLat(r.end2Lng, r.end2Lat);
            w["length"] = rounded(r.length, 1e3);
            w["width"] = rounded(r.width, 1e3);
            w["heading"] = rounded(r.heading * DEG, 1e3);
            runways.push(w);
        }
        j["runways"] = runways;
        list.push(j);
    }
    return list;
}

} // namespace host
