// The sketchpad handed to VESSEL3 head-up display callbacks: records every
// call onto a DrawSurface.
#pragma once

#include "DrawAPI.h"
#include "host/draw/draw_surface.h"

namespace host {

class RecordingSketchpad : public oapi::Sketchpad {
  public:
    explicit RecordingSketchpad(DrawSurface& surface) : surface_(surface) {}

    bool Text(int x, int y, const char* str, int len) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Line(int x0, int y0, int x1, int y1) override;
    void Rectangle(int x0, int y0, int x1, int y1) override;
    void Ellipse(int x0, int y0, int x1, int y1) override;

  private:
    DrawSurface& surface_;
    int curX_ = 0, curY_ = 0;
};

} // namespace host
