// The sketchpad: the drawing surface handed to the VESSEL3 head-up display
// callback. The host implements it; modules only call it.
#pragma once

#include "OrbiterAPI.h"

namespace oapi {

class Sketchpad {
  public:
    virtual ~Sketchpad() = default;
    // Text of exactly len characters with its reference point at (x, y).
    virtual bool Text(int x, int y, const char* str, int len) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Line from the current position to (x, y), which becomes the current position.
    virtual void LineTo(int x, int y) = 0;
    // Line from (x0, y0) to (x1, y1); (x1, y1) becomes the current position.
    virtual void Line(int x0, int y0, int x1, int y1) = 0;
    virtual void Rectangle(int x0, int y0, int x1, int y1) = 0;
    virtual void Ellipse(int x0, int y0, int x1, int y1) = 0;
};

} // namespace oapi
