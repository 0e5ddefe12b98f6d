// The message channel of the common base, with and without the message module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carrier_module.h"
#include "foundation_support.h"

namespace {

// Checks how messages travel from one vessel's SendVesselMessage to another's member table or
// HandleMessage. Tests build two carriers in a world without sound, let `other` send, and then
// have `carrier` receive either through a direct PollMessages call or through a world step that
// runs its post-step. The difference matters: a direct poll dispatches the messages, but only the
// post-step rebuilds the meshes and counts in messagesActedOn. The raw pointers belong to the
// world and are valid only as long as it lives.
struct Pair {
    std::unique_ptr<host::World> world;
    host::Vessel* record = nullptr;
    TestCarrier* carrier = nullptr;
    TestCarrier* other = nullptr;
};

// A vessel the world does not create leaves its pointer null, so the tests assert on both carriers
// before they use them.
Pair makePair(bool messages) {
    Pair p;
    p.world = ftest::makeWorld(false, messages);
    VESSELSTATUS vs = ftest::orbitStatus();
    p.record = p.world->createVessel("C1", "TestCarrier", &vs);
    host::Vessel* other = p.world->createVessel("C2", "TestCarrier", &vs);
    if (p.record) p.carrier = static_cast<TestCarrier*>(p.record->iface);
    if (other) p.other = static_cast<TestCarrier*>(other->iface);
    return p;
}

// After the keyword come name, mesh, class, offset x y z, mass, pitch and fuel level. Here the
// offset is (0, 1, 2) and the mass 75, the numbers checked after the step.
const char* const PROBE_LINE = "PAYLOAD Probe ProbeMesh TestProbe 0.00 1.00 2.00 75.00 0.00 1.00";

TEST(MessageChannel, WithoutTheModulePollingIsFalseAndSendingDoesNothing) {
    Pair p = makePair(false);
    ASSERT_TRUE(p.carrier && p.other);
    EXPECT_EQ(p.carrier->hMessageModule, nullptr);
    p.other->SendVesselMessage(p.carrier, "PAYLOAD", PROBE_LINE);
    // The world logs an event for a message sent through the module, so an empty list shows that
    // the send went nowhere.
    EXPECT_TRUE(p.world->events().ofType("message").empty());
    char name[MESSAGE_NAME_SIZE] = "", text[MESSAGE_TEXT_SIZE] = "";
    EXPECT_FALSE(p.carrier->PollMessages(name, text));
    // The step runs the post-step too. Its poll returns false, so it neither counts nor rebuilds.
    p.world->step();
    EXPECT_FALSE(p.carrier->slots[0].inUse);
    EXPECT_EQ(p.carrier->messagesActedOn, 0);
}

TEST(MessageChannel, MemberSentByMessageAppearsAfterTheNextPostStep) {
    Pair p = makePair(true);
    ASSERT_TRUE(p.carrier && p.other);
    ASSERT_NE(p.carrier->hMessageModule, nullptr);
    p.other->SendVesselMessage(p.carrier, "PAYLOAD", PROBE_LINE);
    auto events = p.world->events().ofType("message");
    // The event is logged by the send itself, before the receiver has polled.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(ftest::field(events[0], "to"), "\"C1\"");

    EXPECT_FALSE(p.carrier->slots[0].inUse) << "nothing before the post-step";
    // Just the hull and the deck so far.
    EXPECT_EQ(p.record->meshes.size(), 2u);
    p.world->step();
    ASSERT_TRUE(p.carrier->slots[0].inUse);
    EXPECT_STREQ(p.carrier->slots[0].name, "Probe");
    EXPECT_EQ(p.carrier->slots[0].parent, -1);
    EXPECT_EQ(ftest::meshNames(*p.record),
              (std::vector<std::string>{"TestCarrierHull", "TestCarrierDeck", "ProbeMesh"}));
    // Index 2 is the first one after the two own meshes, and the z offset is the third number of
    // the probe line's offset.
    EXPECT_NEAR(p.record->meshes[2].offset.z, 2.0, 1e-12);
    // 1000 + 75 = 1075, set by the rebuild at the end of the post-step.
    EXPECT_DOUBLE_EQ(p.record->emptyMass, TestCarrier::OWN_MASS + 75.0);
    EXPECT_EQ(p.carrier->handled, 0) << "block lines never reach HandleMessage";
    EXPECT_FALSE(p.other->slots[0].inUse) << "only the addressee receives it";
}

TEST(MessageChannel, OnePollDispatchesEveryWaitingMessageAndKeepsTheLast) {
    Pair p = makePair(true);
    ASSERT_TRUE(p.carrier && p.other);
    p.other->SendVesselMessage(p.carrier, "MSG", "first");
    p.other->SendVesselMessage(p.carrier, "ON", "AUTOPILOT");

    char name[MESSAGE_NAME_SIZE] = "", text[MESSAGE_TEXT_SIZE] = "";
    // Both messages are dispatched by this one call, so `handled` becomes 2, while the buffers
    // hold only the second one.
    EXPECT_TRUE(p.carrier->PollMessages(name, text));
    EXPECT_STREQ(name, "ON");
    EXPECT_STREQ(text, "AUTOPILOT");
    EXPECT_EQ(p.carrier->handled, 2);
    EXPECT_STREQ(p.carrier->handledKeyword, "ON");
    EXPECT_FALSE(p.carrier->PollMessages(name, text)) << "nothing left";

    // The same through the post-step: one round, the last message kept.
    p.other->SendVesselMessage(p.carrier, "MSG", "REVERTPROTRUSIONS");
    // Sent last, so this is the message the post-step keeps in msgName and msgText.
    p.other->SendVesselMessage(p.carrier, "PAYLOAD", PROBE_LINE);
    p.world->step();
    // Two messages in one step count once, and the direct polls above did not count at all.
    EXPECT_EQ(p.carrier->messagesActedOn, 1);
    EXPECT_STREQ(p.carrier->msgName, "PAYLOAD");
    EXPECT_STREQ(p.carrier->msgText, PROBE_LINE);
    EXPECT_TRUE(p.carrier->slots[0].inUse);
}

TEST(MessageChannel, EmptyTextIsNeitherDispatchedNorReported) {
    Pair p = makePair(true);
    ASSERT_TRUE(p.carrier && p.other);
    p.other->SendVesselMessage(p.carrier, "MSG", "");
    // Even a block keyword as the message name creates no member when the text is empty.
    p.other->SendVesselMessage(p.carrier, "PAYLOAD", "");
    EXPECT_FALSE(p.carrier->PollMessages());
    EXPECT_EQ(p.carrier->handled, 0);
    EXPECT_FALSE(p.carrier->slots[0].inUse);
}

TEST(MessageChannel, BlockLinesByMessageMayStartWithBlanksAndKeepNesting) {
    Pair p = makePair(true);
    ASSERT_TRUE(p.carrier && p.other);
    p.other->SendVesselMessage(p.carrier, "STAGE",
                               "   STAGE S ProbeMesh TestCarrier 0.00 0.00 -3.00 9.00 0.00 1.00");
    p.other->SendVesselMessage(p.carrier, "PAYLOAD", PROBE_LINE);
    // Closes the stage in slot 0, so the first probe has parent 0 and the second one is back at
    // top level with parent -1.
    p.other->SendVesselMessage(p.carrier, "ENDCVE", "ENDCVE");
    p.other->SendVesselMessage(p.carrier, "PAYLOAD", PROBE_LINE);
    p.world->step();
    std::vector<int> parents;
    for (const auto& s : p.carrier->slots)
        if (s.inUse) parents.push_back(s.parent);
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, -1}));
    // No level is left open, so a later block line would start at top level.
    EXPECT_EQ(p.carrier->currentStage, -1);
}

TEST(MessageChannel, LongNamesAndTextsAreCut) {
    Pair p = makePair(true);
    ASSERT_TRUE(p.carrier && p.other);
    // Both strings are longer than the buffers. The name keeps 255 characters and the text 2047,
    // with one place left for the terminator. The fixture's own keyword buffer has 128 places, so
    // HandleMessage cuts the name once more, to 127.
    const std::string longName(400, 'k'), longText(5000, 'x');
    p.other->SendVesselMessage(p.carrier, longName.c_str(), longText.c_str());
    char name[MESSAGE_NAME_SIZE] = "", text[MESSAGE_TEXT_SIZE] = "";
    EXPECT_TRUE(p.carrier->PollMessages(name, text));
    EXPECT_EQ(std::string(name), longName.substr(0, 255));
    EXPECT_EQ(std::string(text), longText.substr(0, 2047));
    EXPECT_EQ(std::string(p.carrier->handledKeyword), longName.substr(0, 127));
    EXPECT_EQ(std::string(p.carrier->handledText), longText.substr(0, 2047));
}

} // namespace
