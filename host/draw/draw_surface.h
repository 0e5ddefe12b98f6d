// A recording drawing surface: head-up display items in the order drawn.
#pragma once

#include <string>
#include <vector>

namespace host {

struct DrawItem {
    enum class Kind { Text, Line, Rectangle, Ellipse };
    Kind kind = Kind::Text;
    // Text: x0, y0 = reference point (top left). Shapes: the two corners or
    // the two end points as given.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text; // the characters drawn (at most length, up to a NUL)
    int length = 0;   // the character count the caller gave
};

class DrawSurface {
  public:
    void text(int x, int y, const char* str, int len);
    void line(int x0, int y0, int x1, int y1);
    void rectangle(int x0, int y0, int x1, int y1);
    void ellipse(int x0, int y0, int x1, int y1);

    const std::vector<DrawItem>& items() const { return items_; }
    // The items of one kind, in drawing order.
    std::vector<DrawItem> itemsOf(DrawItem::Kind kind) const;
    // The first text item with exactly this text, or null.
    const DrawItem* findText(const std::string& s) const;
    void clear() { items_.clear(); }

  private:
    void shape(DrawItem::Kind kind, int x0, int y0, int x1, int y1);
    std::vector<DrawItem> items_;
};

} // namespace host
