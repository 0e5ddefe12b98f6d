// The event log: JSON Lines with "t" and "type" first; outside libraries log
// through hostLogEvent; the debug line is logged when it changes.
#include "host_fixture.h"

#include <cstdio>

#include "host/api/host_services.h"

// Drives a world through creation, stepping and hostLogEvent, then compares the logged lines as
// exact text, so field order, escaping and number format are all pinned. The debug test instead
// edits the shared debug buffer between steps and counts the events that result.
TEST_F(HostTest, EventsAreJsonLinesWithTimeAndTypeFirst) {
    ASSERT_NE(create("A \"quoted\"", "Bare"), nullptr);
    world->step();
    // The last member picks the number over the text. With a null text and false, as in "none",
    // the value comes out as null.
    const HostEventField fields[] = {{"vessel", "A", 0, false},
                                     {"wave", nullptr, 20, true},
                                     {"file", "Sound\\x.wav\n", 0, false},
                                     {"value", nullptr, 0.25, true},
                                     {"none", nullptr, 0, false}};
    hostLogEvent("sound", fields, 5);
    const auto& lines = world->events().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "{\"t\":0,\"type\":\"created\",\"name\":\"A \\\"quoted\\\"\",\"class\":\"Bare\"}");
    EXPECT_EQ(lines[1], "{\"t\":0,\"type\":\"focus\",\"name\":\"A \\\"quoted\\\"\"}");
    EXPECT_EQ(lines[2], "{\"t\":0.02,\"type\":\"sound\",\"vessel\":\"A\",\"wave\":20,"
                        "\"file\":\"Sound\\\\x.wav\\n\",\"value\":0.25,\"none\":null}");
    EXPECT_EQ(world->events().text(), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
}

TEST_F(HostTest, DebugLineIsLoggedWhenItChanges) {
    ASSERT_NE(create("D", "Bare"), nullptr);
    std::snprintf(oapiDebugString(), 256, "%s", "Strapped in!");
    world->step();
    world->step(); // unchanged: no second event
    // Emptying the text is a change as well, so the next step logs a second event with empty text.
    oapiDebugString()[0] = 0;
    world->step();
    const auto d = events("debug");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].find("\"text\":\"Strapped in!\""), std::string::npos);
    EXPECT_NE(d[1].find("\"text\":\"\""), std::string::npos);
}
