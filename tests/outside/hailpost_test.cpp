// The message module hailpost, called through its two exports as the common
// vessel base calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/foundation_support.h"
#include "host/world/vessel_handles.h"

namespace {

typedef void (*SendFn)(VESSEL* to, const char* name, const char* text);
// As the tests below pin it, the result is 0 when a message was delivered and more wait, -2 when
// the delivered one was the last, and -1 when there was none.
typedef int (*CheckFn)(VESSEL* self, char* name, char* text);

// Gives each test a fresh world and resolves both exports by name. The casts are unchecked, so the
// two function types have to match the module's own signatures.
class Hailpost : public ::testing::Test {
  protected:
    void SetUp() override {
        world = ftest::makeWorld(false, true);
        module = LoadLibraryA("Modules\\hailpost");
        ASSERT_NE(module, nullptr);
        send = reinterpret_cast<SendFn>(GetProcAddress(module, "SendCMessage"));
        check = reinterpret_cast<CheckFn>(GetProcAddress(module, "CheckCMessage"));
        ASSERT_NE(send, nullptr);
        ASSERT_NE(check, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, so module can still be null here.
        // The world is a member and is destroyed after this, once the module has been released.
        if (module) FreeLibrary(module);
    }

    VESSEL* create(const char* name) {
        VESSELSTATUS vs = ftest::orbitStatus();
        host::Vessel* v = world->createVessel(name, "TestProbe", &vs);
        return v ? v->iface : nullptr;
    }

    // One call of CheckCMessage: its result, and the name and text delivered.
    struct Poll {
        int result;
        std::string name, text;
    };
    // The buffers start with a marker, so a call that delivers nothing can be told from one that
    // delivers an empty string. Their sizes are not passed on: 256 and 2048 bytes are what the
    // module fills at most, 255 and 2047 characters plus the terminator.
    Poll poll(VESSEL* self) {
        char name[256] = "untouched";
        char text[2048] = "untouched";
        int r = check(self, name, text);
        return {r, name, text};
    }

    std::unique_ptr<host::World> world;
    HMODULE module = nullptr;
    SendFn send = nullptr;
    CheckFn check = nullptr;
};

TEST_F(Hailpost, MessagesWaitPerAddresseeInSendOrder) {
    VESSEL* a = create("A");
    VESSEL* b = create("B");
    ASSERT_TRUE(a && b);
    send(a, "N1", "first for A");
    send(b, "M1", "only for B");
    send(a, "N2", "second for A");
    send(a, "N3", "third for A");

    struct Expect {
        VESSEL* self;
        int result;
        const char* name;
        const char* text;
    };
    // A's three messages give 0, 0, -2 although B's was sent between them, so the result counts
    // what waits for the polled vessel, not for the whole store. The fourth poll gives -1 and
    // leaves both buffers as they were.
    const Expect expected[] = {
        {a, 0, "N1", "first for A"},  {a, 0, "N2", "second for A"},
        {a, -2, "N3", "third for A"}, {a, -1, "untouched", "untouched"},
        {b, -2, "M1", "only for B"},  {b, -1, "untouched", "untouched"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text);
        Poll p = poll(e.self);
        EXPECT_EQ(p.result, e.result);
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.text, e.text);
    }
}

TEST_F(Hailpost, EverySendIsLoggedAndLongTextsAreCut) {
    VESSEL* a = create("A");
    ASSERT_NE(a, nullptr);
    const std::string longName(300, 'n'), longText(3000, 't');
    send(a, longName.c_str(), longText.c_str());
    send(a, "MSG", "REVERTPROTRUSIONS");

    Poll p = poll(a);
    // The result is 0 and not -2 because the second message, MSG, still waits behind the long one.
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(p.name, longName.substr(0, 255));
    EXPECT_EQ(p.text, longText.substr(0, 2047));

    auto events = world->events().ofType("message");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(ftest::field(events[0], "to"), "\"A\"");
    // The log holds the same cut strings as the delivery: 300 characters become 255 and 3000
    // become 2047.
    EXPECT_EQ(ftest::field(events[0], "name"), ftest::quoted(longName.substr(0, 255)));
    EXPECT_EQ(ftest::field(events[0], "text"), ftest::quoted(longText.substr(0, 2047)));
    EXPECT_EQ(ftest::field(events[1], "name"), "\"MSG\"");
    EXPECT_EQ(ftest::field(events[1], "text"), "\"REVERTPROTRUSIONS\"");
}

TEST_F(Hailpost, MessageForAVesselThatIsGoneReachesNoOtherVessel) {
    VESSEL* a = create("A");
    ASSERT_NE(a, nullptr);
    OBJHANDLE ha = a->GetHandle();
    // Kept as a number, so that it can be compared after the interface is gone.
    const uintptr_t oldAddress = reinterpret_cast<uintptr_t>(a);
    send(a, "MSG", "waiting when A goes");
    oapiDeleteVessel(ha);
    world->flushDeletions();

    // Sent after A is gone, to its old interface.
    send(a, "MSG", "sent to the gone A");
    auto events = world->events().ofType("message");
    // The second send is logged as well, although it finds no vessel and therefore names null as
    // its addressee.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(ftest::field(events[1], "to"), "null");

    // New vessels, quite possibly at A's old address, get nothing of it.
    bool reused = false;
    // The new vessels all stay alive during the loop, so their addresses differ and each one is
    // another chance to hit the old address.
    for (int i = 0; i < 8; ++i) {
        VESSEL* b = create(("B" + std::to_string(i)).c_str());
        ASSERT_NE(b, nullptr);
        reused = reused || reinterpret_cast<uintptr_t>(b) == oldAddress;
        EXPECT_EQ(poll(b).result, -1);
    }
    // Reuse depends on the allocator, so missing it is only noted. The next test brings it about
    // by hand.
    if (!reused) std::printf("note: no new vessel took A's old address\n");
}

TEST_F(Hailpost, AVesselAtAGoneVesselsAddressGetsOnlyItsOwnMessages) {
    // Messages wait for A when it goes; then B's interface takes A's address.
    // Whether B first polls or is first sent a message, A's never reach it.
    for (bool pollFirst : {true, false}) {
        SCOPED_TRACE(pollFirst ? "poll first" : "send first");
        VESSEL* a = create("A");
        ASSERT_NE(a, nullptr);
        send(a, "MSG", "first for A");
        send(a, "MSG", "second for A");
        oapiDeleteVessel(a->GetHandle());
        world->flushDeletions();

        VESSEL* b = create("B");
        ASSERT_NE(b, nullptr);
        host::Vessel* record = world->findVessel("B");
        // B's record is moved from its own interface to A's old address, so a lookup of that
        // address now finds B. From here on the test uses a as an address only and does not
        // dereference it.
        host::unbindVesselInterface(b);
        host::bindVesselInterface(record, a);
        if (pollFirst) {
            EXPECT_EQ(poll(a).result, -1);
        }
        send(a, "MSG", "for B");
        EXPECT_EQ(ftest::field(world->events().ofType("message").back(), "to"), "\"B\"");
        // Had A's two messages survived, this poll would return 0 with "first for A". A result of
        // -2 shows that B's message is alone in the queue.
        Poll p = poll(a);
        EXPECT_EQ(p.result, -2);
        EXPECT_EQ(p.text, "for B");
        EXPECT_EQ(poll(a).result, -1);

        // B gets its real interface back before it is deleted, so that the next round can create A
        // and B anew.
        host::unbindVesselInterface(a);
        host::bindVesselInterface(record, b);
        oapiDeleteVessel(b->GetHandle());
        world->flushDeletions();
    }
}

TEST_F(Hailpost, NoAddresseeOrNoVesselDeliversNothing) {
    VESSEL* a = create("A");
    ASSERT_NE(a, nullptr);
    send(nullptr, "MSG", "to nobody");
    EXPECT_EQ(poll(nullptr).result, -1);
    EXPECT_EQ(poll(a).result, -1);
}

TEST_F(Hailpost, ManyAddresseesEachGetTheirOwnMessagesInOrder) {
    // Enough addressees that their queues share table slots, polled in an
    // order other than the send order, so that emptied queues leave gaps.
    const int count = 300;
    std::vector<VESSEL*> vessels;
    for (int i = 0; i < count; ++i) {
        vessels.push_back(create(("V" + std::to_string(i)).c_str()));
        ASSERT_NE(vessels.back(), nullptr);
    }
    // Round 0 sends to all 300 vessels and round 1 to the 150 even ones. These 450 messages stay
    // under the store's 512, so none is dropped.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < count; i += 1 + round)
            send(vessels[i], "R", (std::to_string(i) + "/" + std::to_string(round)).c_str());
    for (int k = 0; k < count; ++k) {
        // 7 and 300 have no common factor, so k * 7 modulo 300 visits each index once: 0, 7, 14
        // and so on, reaching 1 at k = 43.
        const int i = (k * 7) % count;
        SCOPED_TRACE(i);
        Poll first = poll(vessels[i]);
        EXPECT_EQ(first.text, std::to_string(i) + "/0");
        if (i % 2 == 0) {
            EXPECT_EQ(first.result, 0);
            Poll second = poll(vessels[i]);
            EXPECT_EQ(second.result, -2);
            EXPECT_EQ(second.text, std::to_string(i) + "/1");
        } else {
            EXPECT_EQ(first.result, -2);
        }
        EXPECT_EQ(poll(vessels[i]).result, -1);
    }
}

TEST_F(Hailpost, AFullStoreDropsNewMessagesUntilGoneAddresseesFreeIt) {
    VESSEL* a = create("A");
    VESSEL* b = create("B");
    ASSERT_TRUE(a && b);
    // The limit is shared by all addressees: A's messages alone fill the store, and B is refused
    // although its own queue is empty.
    const int capacity = 512;
    for (int i = 0; i < capacity; ++i)
        send(a, "N", std::to_string(i).c_str());
    send(b, "N", "dropped: the store is full");
    EXPECT_EQ(poll(b).result, -1);

    // A's messages are freed once A is gone and the store needs room.
    oapiDeleteVessel(a->GetHandle());
    world->flushDeletions();
    send(b, "N", "kept");
    Poll p = poll(b);
    EXPECT_EQ(p.result, -2);
    EXPECT_EQ(p.text, "kept");

    // B's queue is empty again and A's messages are gone, so numbers 0 to 511 fit and 512 is
    // dropped.
    for (int i = 0; i < capacity + 1; ++i)
        send(b, "N", std::to_string(i).c_str());
    for (int i = 0; i < capacity; ++i) {
        Poll q = poll(b);
        ASSERT_EQ(q.text, std::to_string(i));
        // Message 511 is the last one kept, so it returns -2, and the ones before it return 0.
        ASSERT_EQ(q.result, i + 1 < capacity ? 0 : -2);
    }
    EXPECT_EQ(poll(b).result, -1) << "the message beyond the capacity was dropped";
}

} // namespace
