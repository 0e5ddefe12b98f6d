// The planet's surface bases in the inspector's view: name, place and
// runways, in degrees and metres.
#pragma once

#include "host/report/json_value.h"

namespace host {

class World;

// [{name, lng, lat, runways: [{end1: [lng, lat], end2: [lng, lat], length,
// width, heading}]}]; heading in degrees from true north, END1 towards END2.
Json basesJson(const World& world);

} // namespace host
