/*
 * Draw calls append one DrawItem each to items_, the shapes through shape(), so the vector keeps
 * drawing order and the queries scan it front to back.
 */
#include "host/draw/draw_surface.h"

#include <cstring>

namespace host {

void DrawSurface::text(int x, int y, const char* str, int len) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.x0 = x;
    item.y0 = y;
    item.length = len;
    // strnlen stops at a NUL within len characters: "AB" with len 5 stores the text "AB" but keeps
    // length 5. A null str or a len of 0 or less still records an item, with empty text.
    if (str && len > 0) item.text.assign(str, strnlen(str, static_cast<size_t>(len)));
    items_.push_back(std::move(item));
}

void DrawSurface::line(int x0, int y0, int x1, int y1) {
    shape(DrawItem::Kind::Line, x0, y0, x1, y1);
}

void DrawSurface::rectangle(int x0, int y0, int x1, int y1) {
    shape(DrawItem::Kind::Rectangle, x0, y0, x1, y1);
}

void DrawSurface::ellipse(int x0, int y0, int x1, int y1) {
    shape(DrawItem::Kind::Ellipse, x0, y0, x1, y1);
}

void DrawSurface::shape(DrawItem::Kind kind, int x0, int y0, int x1, int y1) {
    DrawItem item;
    item.kind = kind;
    item.x0 = x0;
    item.y0 = y0;
    item.x1 = x1;
    item.y1 = y1;
    items_.push_back(std::move(item));
}

std::vector<DrawItem> DrawSurface::itemsOf(DrawItem::Kind kind) const {
    std::vector<DrawItem> out;
    for (const DrawItem& i : items_)
        if (i.kind == kind) out.push_back(i);
    return out;
}

// The pointer leads into items_, so a later draw call or clear() can invalidate it.
const DrawItem* DrawSurface::findText(const std::string& s) const {
    for (const DrawItem& i : items_)
        if (i.kind == DrawItem::Kind::Text && i.text == s) return &i;
    return nullptr;
}

} // namespace host
