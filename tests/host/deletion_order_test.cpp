// Deleting from a large list: the order of the rest, the order deletions take
// effect in, and the indices modules read.
#include "host_fixture.h"

namespace {
// The names oapiGetVesselByIndex gives, in index order.
std::vector<std::string> namesByIndex() {
    std::vector<std::string> out;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        char name[64] = {};
        oapiGetObjectName(oapiGetVesselByIndex((int)i), name, sizeof name);
        out.push_back(name);
    }
    return out;
}
} // namespace

TEST_F(HostTest, DeletionsKeepTheOrderOfTheRest) {
    const int n = 300;
    std::vector<std::string> expected;
    for (int i = 0; i < n; ++i) {
        const std::string name = "V" + std::to_string(i);
        ASSERT_NE(create(name, "Plain", _V(7.0e6 + i, 0, 0)), nullptr);
        if (i % 3 != 0 && i % 7 != 1) expected.push_back(name);
    }
    // Asked for from the end of the list, they go in list order.
    for (int i = n - 3; i >= 0; i -= 3)
        ASSERT_TRUE(world->requestDelete(world->findVessel("V" + std::to_string(i))));
    world->flushDeletions();
    const auto deleted = events("deleted");
    ASSERT_EQ(deleted.size(), size_t(n / 3));
    for (int k = 0; k < n / 3; ++k)
        EXPECT_NE(deleted[k].find("\"name\":\"V" + std::to_string(3 * k) + "\""), std::string::npos)
            << deleted[k];
    // One by one, as script commands do, with no read of the list between.
    for (int i = 1; i < n; i += 7) {
        if (i % 3 == 0) continue;
        ASSERT_TRUE(world->requestDelete(world->findVessel("V" + std::to_string(i))));
        world->flushDeletions();
    }
    EXPECT_EQ(namesByIndex(), expected);
    ASSERT_EQ(world->vesselCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const host::Vessel* v = world->vesselAt(i);
        EXPECT_EQ(v->frameIndex, i);
        EXPECT_EQ(world->findVessel(v->handle), v);
        EXPECT_EQ(world->findVessel(expected[i]), v);
    }
    // Deleting the last one and adding one after gaps: the new one comes last.
    world->requestDelete(world->findVessel(expected.back()));
    world->requestDelete(world->findVessel(expected.front()));
    world->flushDeletions();
    ASSERT_NE(create("New", "Plain"), nullptr);
    expected.pop_back();
    expected.erase(expected.begin());
    expected.push_back("New");
    world->step();
    EXPECT_EQ(namesByIndex(), expected);
    EXPECT_EQ(world->vesselAt(expected.size() - 1)->frameIndex, expected.size() - 1);
}
