// Delayed-key acceptance: the same key is refused for its delay, measured in
// unwarped run time; other keys are not affected.
#include "host_fixture.h"

namespace {
int accepted(const std::vector<std::string>& lines, size_t i) {
    return lines.at(i).find("\"value\":1") != std::string::npos ? 1 : 0;
}
} // namespace

TEST_F(HostTest, DelayedKeyRefusesTheSameKeyWithinItsDelayOfRunTime) {
    ASSERT_NE(create("K", "Probe"), nullptr);
    auto press = [&](int key) {
        world->keyDown(key);
        world->keyUp(key);
    };
    press(OAPI_KEY_K); // accepted at run time 0
    press(OAPI_KEY_K); // refused: same key, no time passed
    press(OAPI_KEY_J); // another key is accepted
    oapiSetTimeAcceleration(100);
    for (int i = 0; i < 49; ++i)
        world->step(); // 0.98 s of run time, 98 s simulated
    press(OAPI_KEY_K); // refused
    world->step();     // 1.00 s
    press(OAPI_KEY_K); // accepted
    const auto r = probe("K", "key_accepted");
    ASSERT_EQ(r.size(), 5u) << "key releases are not counted";
    const int expected[] = {1, 0, 1, 0, 1};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(accepted(r, i), expected[i]) << "press " << i;
}
