/*
 * Draws a HUD into an in-memory Cairo image and writes that image as a PNG. renderHudPng checks
 * the size, fills a dark background, then calls drawFrame and drawItems on the same context, so
 * recorded items lie over the frame. Both helpers work in pixels with y growing downwards and set
 * their own colour and line width. The file also defines two hooks that LeakSanitizer looks up by
 * name.
 */
#include "runner/hud_png.h"

#include <algorithm>
#include <cairo.h>

#include "runner/png_file.h"
#include <string>

namespace {

// Bounds the image's memory: at four bytes a pixel, 8192 by 8192 already takes 256 MiB.
constexpr int kMaxSide = 8192;
constexpr double kFontSize = 14.0;

void setHudColour(cairo_t* cr, double alpha) {
    cairo_set_source_rgba(cr, 0.35, 1.0, 0.45, alpha);
}

// Cairo's whole coordinates lie between pixels. The half-pixel shift puts a one-pixel line on a
// single pixel row or column instead of smearing it over two.
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
}

// The host's own frame: corner brackets, a boresight marker at the centre and
// pitch ladder stubs at +-10 degrees.
void drawFrame(cairo_t* cr, const HUDPAINTSPEC& hps) {
    const int w = hps.W, h = hps.H;
    // The unit for all marker sizes below, at least 4 so that a small or zero Markersize still
    // shows: 20 gives 10, 6 gives 4.
    const int m = std::max(hps.Markersize / 2, 4);
    cairo_set_line_width(cr, 1.0);
    setHudColour(cr, 0.55);
    const int inset = 12, arm = std::min(w, h) / 12;
    // With W 640 the brackets stand at x 12 and 627, which leaves 12 free pixels on either side.
    const int cx[2] = {inset, w - 1 - inset}, cy[2] = {inset, h - 1 - inset};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const int sx = i == 0 ? 1 : -1, sy = j == 0 ? 1 : -1;
            strokeLine(cr, cx[i], cy[j], cx[i] + sx * arm, cy[j]);
            strokeLine(cr, cx[i], cy[j], cx[i], cy[j] + sy * arm);
        }
    }

    setHudColour(cr, 0.8);
    const double x = hps.CX, y = hps.CY;
    cairo_arc(cr, x + 0.5, y + 0.5, m * 0.5, 0.0, 2.0 * PI);
    cairo_stroke(cr);
    strokeLine(cr, x - 2.5 * m, y, x - m, y);
    strokeLine(cr, x + m, y, x + 2.5 * m, y);
    strokeLine(cr, x, y - 1.5 * m, x, y - m * 0.5);

    setHudColour(cr, 0.4);
    // Scale counts as pixels per degree: 20 puts the stubs 200 pixels from the centre. Without a
    // positive Scale they go 100 pixels away.
    const double step = hps.Scale > 0.0 ? hps.Scale * 10.0 : 100.0;
    for (int k = -1; k <= 1; k += 2) {
        const double ly = y - k * step;
        strokeLine(cr, x - 7 * m, ly, x - 3 * m, ly);
        strokeLine(cr, x + 3 * m, ly, x + 7 * m, ly);
        // The end ticks point back towards the centre: down from the upper stub (k = 1), up from
        // the lower one.
        strokeLine(cr, x - 7 * m, ly, x - 7 * m, ly + k * m * 0.5);
        strokeLine(cr, x + 7 * m, ly, x + 7 * m, ly + k * m * 0.5);
    }
}

std::string printable(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return out;
}

void drawItems(cairo_t* cr, const host::DrawSurface& surface) {
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_set_line_width(cr, 1.0);
    setHudColour(cr, 1.0);
    for (const host::DrawItem& item : surface.items()) {
        switch (item.kind) {
        case host::DrawItem::Kind::Text: {
            const std::string text = printable(item.text);
            // Cairo places text by its baseline, so the ascent is added to make y0 the top of the
            // text.
            cairo_move_to(cr, item.x0, item.y0 + fe.ascent);
            cairo_show_text(cr, text.c_str());
            // Showing text leaves a current point at its end; a following ellipse would be joined
            // to it by a stray line.
            cairo_new_path(cr);
            break;
        }
        case host::DrawItem::Kind::Line:
            strokeLine(cr, item.x0, item.y0, item.x1, item.y1);
            break;
        case host::DrawItem::Kind::Rectangle: {
            // Outline of the pixels left..right-1, top..bottom-1.
            const int l = std::min(item.x0, item.x1), r = std::max(item.x0, item.x1);
            const int t = std::min(item.y0, item.y1), b = std::max(item.y0, item.y1);
            // Corners 10 and 20 give a path from 10.5 to 19.5, which covers pixels 10 to 19.
            cairo_rectangle(cr, l + 0.5, t + 0.5, std::max(r - l - 1, 0), std::max(b - t - 1, 0));
            cairo_stroke(cr);
            break;
        }
        case host::DrawItem::Kind::Ellipse: {
            const double l = std::min(item.x0, item.x1), r = std::max(item.x0, item.x1);
            const double t = std::min(item.y0, item.y1), b = std::max(item.y0, item.y1);
            const double rx = (r - l) * 0.5, ry = (b - t) * 0.5;
            // A flat ellipse is skipped: scaling by zero would put the context into an error state
            // and lose all later drawing.
            if (rx <= 0.0 || ry <= 0.0) break;
            cairo_save(cr);
            cairo_translate(cr, l + rx, t + ry);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * PI);
            // The path survives the restore but the scaling does not, so the stroke keeps an even
            // one-pixel width.
            cairo_restore(cr);
            cairo_stroke(cr);
            break;
        }
        }
    }
}

} // namespace

// The font library behind Cairo's text keeps its configuration for the life of
// the process on purpose; leak-checking builds are told so. Any program that
// renders a HUD links this file.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}

bool renderHudPng(const host::DrawSurface& surface, const HUDPAINTSPEC& hps, const char* path,
                  std::string* error) {
    if (!path || hps.W <= 0 || hps.H <= 0 || hps.W > kMaxSide || hps.H > kMaxSide) return false;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, hps.W, hps.H);
    // Cairo reports failure through the status of a surface object, not a null pointer, and that
    // object still has to be destroyed.
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return false;
    }
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgb(cr, 0.02, 0.04, 0.03);
    cairo_paint(cr);
    drawFrame(cr, hps);
    drawItems(cr, surface);
    cairo_destroy(cr);
    // Pending drawing must reach the image before its pixels are read for the file.
    cairo_surface_flush(img);
    const bool ok = runner::writePngFile(img, path, error);
    cairo_surface_destroy(img);
    return ok;
}
