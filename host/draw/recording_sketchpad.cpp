/*
 * Passes drawing calls on to the DrawSurface and keeps the current point that LineTo starts from;
 * MoveTo only sets that point and records nothing.
 */
#include "host/draw/recording_sketchpad.h"

namespace host {

bool RecordingSketchpad::Text(int x, int y, const char* str, int len) {
    surface_.text(x, y, str, len);
    return true;
}

void RecordingSketchpad::MoveTo(int x, int y) {
    curX_ = x;
    curY_ = y;
}

void RecordingSketchpad::LineTo(int x, int y) {
    surface_.line(curX_, curY_, x, y);
    curX_ = x;
    curY_ = y;
}

void RecordingSketchpad::Line(int x0, int y0, int x1, int y1) {
    surface_.line(x0, y0, x1, y1);
    // Line also moves the current point, so a following LineTo continues from its end.
    curX_ = x1;
    curY_ = y1;
}

void RecordingSketchpad::Rectangle(int x0, int y0, int x1, int y1) {
    surface_.rectangle(x0, y0, x1, y1);
}

void RecordingSketchpad::Ellipse(int x0, int y0, int x1, int y1) {
    surface_.ellipse(x0, y0, x1, y1);
}

} // namespace host
