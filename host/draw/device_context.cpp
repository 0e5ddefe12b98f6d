/*
 * TextOutA and Rectangle pass their arguments unchanged to the surface behind the HDC, and return
 * false when either is null.
 */
#include "host/draw/device_context.h"

OAPIFUNC bool TextOutA(HDC hdc, int x, int y, const char* text, int length) {
    if (!hdc || !hdc->surface) return false;
    hdc->surface->text(x, y, text, length);
    return true;
}

OAPIFUNC bool Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc || !hdc->surface) return false;
    hdc->surface->rectangle(left, top, right, bottom);
    return true;
}
