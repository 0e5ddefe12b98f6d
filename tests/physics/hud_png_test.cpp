#include <gtest/gtest.h>

#include <cairo.h>
#include <cstdio>
#include <string>

#include "host/draw/draw_surface.h"
#include "runner/hud_png.h"

namespace {

struct Image {
    cairo_surface_t* s = nullptr;
    explicit Image(const std::string& path) {
        s = cairo_image_surface_create_from_png(path.c_str());
    }
    ~Image() { cairo_surface_destroy(s); }
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s); }
    int height() const { return cairo_image_surface_get_height(s); }
    // Green channel of a pixel (both RGB24 and ARGB32 keep it in bits 8..15).
    int green(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        return (px >> 8) & 0xff;
    }
    // Brightest green in a box [x0, x1) x [y0, y1).
    int maxGreen(int x0, int y0, int x1, int y1) const {
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                best = std::max(best, green(x, y));
        return best;
    }
};

std::string outPath(const char* name) {
    return std::string(::testing::TempDir()) + name;
}

} // namespace

TEST(HudPng, WritesAPictureWithTheRecordedItems) {
    host::DrawSurface surface;
    surface.text(100, 100, "ALT 12300", 9);
    surface.rectangle(500, 400, 540, 440);
    surface.line(100, 500, 300, 500);
    const HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    const std::string path = outPath("hud_test.png");
    std::remove(path.c_str());
    ASSERT_TRUE(renderHudPng(surface, hps, path.c_str()));

    const Image img(path);
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width(), 800);
    EXPECT_EQ(img.height(), 600);
    // The text hangs below its reference point, as device-context text does.
    EXPECT_GT(img.maxGreen(100, 100, 180, 115), 150);
    EXPECT_LT(img.maxGreen(100, 80, 180, 99), 40);
    // Rectangle outline lit, its inside dark; the line lit.
    EXPECT_GT(img.green(500, 420), 150);
    EXPECT_GT(img.green(539, 420), 150);
    EXPECT_LT(img.maxGreen(505, 405, 535, 435), 40);
    EXPECT_GT(img.green(200, 500), 150);
    // The host's own frame marks the centre; empty sky stays dark.
    EXPECT_GT(img.maxGreen(390, 290, 411, 311), 100);
    EXPECT_LT(img.maxGreen(120, 200, 300, 260), 40);
}

TEST(HudPng, RefusesBadSizesAndPaths) {
    host::DrawSurface surface;
    const HUDPAINTSPEC bad{0, 600, 0, 300, 10.0, 20};
    EXPECT_FALSE(renderHudPng(surface, bad, outPath("bad.png").c_str()));
    const HUDPAINTSPEC good{64, 48, 32, 24, 10.0, 8};
    EXPECT_FALSE(renderHudPng(surface, good, "/nonexistent-folder/x/hud.png"));
    EXPECT_FALSE(renderHudPng(surface, good, nullptr));
}
