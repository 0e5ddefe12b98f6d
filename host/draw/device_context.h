// The device context handed to VESSEL2 head-up display callbacks: an HDC
// stands for a DrawSurface, and TextOutA / Rectangle record onto it.
#pragma once

#include "HostPlatform.h"
#include "host/draw/draw_surface.h"

struct HostDCTag {
    host::DrawSurface* surface = nullptr;
};

namespace host {

// A device context on a surface, valid as long as both live.
class DeviceContext {
  public:
    explicit DeviceContext(DrawSurface& surface) { tag_.surface = &surface; }
    HDC hdc() { return &tag_; }

  private:
    HostDCTag tag_;
};

} // namespace host
