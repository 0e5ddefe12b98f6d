// Vessel handles and the name index: a deleted vessel's handle stays dead
// even when a new vessel takes its slot, names find the vessel that holds
// them, and the list keeps creation order through deletions.
#include "host_fixture.h"

// oapiGetVesselByName takes a char*; a writable copy of the name goes in.
static OBJHANDLE byName(const char* name) {
    std::string copy = name;
    return oapiGetVesselByName(copy.data());
}

TEST_F(HostTest, HandleOfADeletedVesselIsRecognisedAfterItsSlotIsReused) {
    host::Vessel* a = create("A", "Plain", _V(7.0e6, 0, 0));
    ASSERT_NE(a, nullptr);
    const OBJHANDLE old = host::toHandle(a);
    world->requestDelete(a);
    world->flushDeletions();
    // New vessels, one of which takes the freed slot.
    for (const char* name : {"B", "C", "A"})
        ASSERT_NE(create(name, "Plain", _V(7.0e6, 10, 0)), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(oapiGetVesselByIndex(i), old);
    EXPECT_FALSE(oapiIsVessel(old));
    EXPECT_EQ(oapiGetVesselInterface(old), nullptr);
    EXPECT_EQ(oapiGetSize(old), 0.0);
    EXPECT_FALSE(oapiDeleteVessel(old));
    char name[16] = "x";
    oapiGetObjectName(old, name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_NE(byName("A"), old) << "the same name is a new vessel";
    EXPECT_TRUE(oapiIsVessel(byName("A")));
}

TEST_F(HostTest, HandlesOfAnotherWorldAreNotVesselsOfThisOne) {
    host::Vessel* a = create("A", "Plain", _V(7.0e6, 0, 0));
    ASSERT_NE(a, nullptr);
    const OBJHANDLE ha = host::toHandle(a);
    {
        host::WorldOptions options;
        options.root = HOST_TEST_ROOT;
        options.sound = false;
        host::World other(options);
        EXPECT_FALSE(oapiIsVessel(ha));
        EXPECT_EQ(byName("A"), nullptr);
    }
    EXPECT_TRUE(oapiIsVessel(ha));
    EXPECT_EQ(oapiGetVesselInterface(ha), a->iface);
}

TEST_F(HostTest, NamesAndListOrderFollowCreationsAndDeletions) {
    const char* names[] = {"V0", "V1", "V2", "V3", "V4", "V5"};
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(create(names[i], "Plain", _V(7.0e6, 100.0 * i, 0)), nullptr);
    oapiDeleteVessel(byName("V1"));
    oapiDeleteVessel(byName("V4"));
    // A vessel waiting for deletion keeps its name until the frame ends; a new
    // vessel may take the name meanwhile, and the name finds the older one.
    host::Vessel* waiting = world->findVessel("V1");
    host::Vessel* again = create("V1", "Plain", _V(7.0e6, 0, 50));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(world->findVessel("V1"), waiting);
    world->flushDeletions();
    EXPECT_EQ(world->findVessel("V1"), again);
    EXPECT_EQ(world->findVessel("V4"), nullptr);

    const char* order[] = {"V0", "V2", "V3", "V5", "V1"};
    ASSERT_EQ(oapiGetVesselCount(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(order[i]);
        OBJHANDLE h = oapiGetVesselByIndex(i);
        EXPECT_EQ(h, byName(order[i]));
        char name[16] = "";
        oapiGetObjectName(h, name, sizeof name);
        EXPECT_STREQ(name, order[i]);
    }
}
