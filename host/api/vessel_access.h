// The record behind a vessel handle, for the API layer.
#pragma once

#include "host/world/vessel.h"

namespace host {

inline Vessel& recordOf(OBJHANDLE h) {
    return *vesselOfHandle(h);
}

} // namespace host
