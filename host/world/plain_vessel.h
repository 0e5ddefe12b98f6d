// The interface object of a vessel whose class has no module: the host builds
// and deletes it itself, through this type (VESSEL2's destructor is not
// virtual).
#pragma once

#include "VesselAPI.h"

namespace host {

class PlainVessel final : public VESSEL2 {
  public:
    using VESSEL2::VESSEL2;
};

} // namespace host
