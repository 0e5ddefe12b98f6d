/*
 * Draws through the two recording front ends, a Sketchpad and a device context, and reads back
 * from the DrawSurface what each call left there. The test owns the surface and declares it before
 * the front end that refers to it, so it outlives that object. Items are compared in call order,
 * because the surface is checked as a plain sequence.
 */
#include <gtest/gtest.h>

#include "HostPlatform.h"
#include "host/draw/device_context.h"
#include "host/draw/draw_surface.h"
#include "host/draw/recording_sketchpad.h"

using host::DrawItem;
using Kind = host::DrawItem::Kind;

TEST(Drawing, SketchpadRecordsItemsInOrder) {
    host::DrawSurface surface;
    host::RecordingSketchpad skp(surface);
    oapi::Sketchpad& pad = skp;
    // The count cuts the text: 6 characters of the longer string leave "BRAKES".
    EXPECT_TRUE(pad.Text(10, 20, "BRAKES and more", 6));
    pad.MoveTo(1, 2);
    pad.LineTo(3, 4);
    pad.LineTo(5, 6);
    pad.Line(7, 8, 9, 10);
    // Line also moves the pen, so this segment starts at (9, 10), the end of the Line, and not at
    // (5, 6), where the last LineTo stopped.
    pad.LineTo(11, 12);
    pad.Rectangle(395, 250, 405, 260);
    pad.Ellipse(0, 0, 4, 2);
    pad.Text(0, 0, "AB", 5); // the count runs past the end of the text

    struct Expected {
        Kind kind;
        int x0, y0, x1, y1;
        const char* text;
        int length;
    };
    const Expected expected[] = {
        {Kind::Text, 10, 20, 0, 0, "BRAKES", 6}, {Kind::Line, 1, 2, 3, 4, "", 0},
        {Kind::Line, 3, 4, 5, 6, "", 0},         {Kind::Line, 7, 8, 9, 10, "", 0},
        {Kind::Line, 9, 10, 11, 12, "", 0},      {Kind::Rectangle, 395, 250, 405, 260, "", 0},
        {Kind::Ellipse, 0, 0, 4, 2, "", 0},      {Kind::Text, 0, 0, 0, 0, "AB", 5},
    };
    const auto& items = surface.items();
    // Must stop the test on a mismatch, since the loop uses the item index to read the expected
    // array.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const DrawItem& it = items[i];
        EXPECT_EQ(it.kind, expected[i].kind);
        EXPECT_EQ(it.x0, expected[i].x0);
        EXPECT_EQ(it.y0, expected[i].y0);
        EXPECT_EQ(it.x1, expected[i].x1);
        EXPECT_EQ(it.y1, expected[i].y1);
        EXPECT_EQ(it.text, expected[i].text);
        EXPECT_EQ(it.length, expected[i].length);
    }
    EXPECT_EQ(surface.itemsOf(Kind::Line).size(), 4u);
    ASSERT_NE(surface.findText("BRAKES"), nullptr);
    EXPECT_EQ(surface.findText("BRAKES")->x0, 10);
    EXPECT_EQ(surface.findText("BRAKES and more"), nullptr);
}

TEST(Drawing, DeviceContextRecordsTextAndRectangles) {
    host::DrawSurface surface;
    host::DeviceContext dc(surface);
    EXPECT_TRUE(TextOutA(dc.hdc(), 10, 135, "1 <- GRAB -> 2", 14));
    EXPECT_TRUE(Rectangle(dc.hdc(), 10, 110, 20, 120));
    EXPECT_TRUE(TextOutA(dc.hdc(), 120, 300, "DISP:ATT", 4));
    // A null handle gives FALSE and records nothing, so these five calls leave three items.
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "x", 1));
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 1, 1));
    const auto& items = surface.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "1 <- GRAB -> 2");
    EXPECT_EQ(items[0].y0, 135);
    EXPECT_EQ(items[1].kind, Kind::Rectangle);
    EXPECT_EQ(items[1].x1, 20);
    EXPECT_EQ(items[1].y1, 120);
    EXPECT_EQ(items[2].text, "DISP");
}
