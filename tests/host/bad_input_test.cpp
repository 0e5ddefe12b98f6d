// Hostile scenario and class files: numbers that are not finite or absurd,
// ports claimed twice, names with blanks, paths out of the root, binary bytes.
// Each case comes from a file that once corrupted the world or lost data.
#include "host_fixture.h"

#include <algorithm>
#include <cmath>

#include "host/scenario/number_text.h"
#include "host/scenario/scenario_io.h"
#include "host/world/vessel_records.h"

namespace {

// One vessel block of class Plain at line 2..; the bad line is line 6.
std::string oneShip(const std::string& badLine) {
    // The good RPOS and RVEL come before the bad line, so a refused value leaves a readable one
    // standing. badLine may hold a line break; the text after it then needs its own indent and
    // moves END down a line.
    return "BEGIN_SHIPS\n"
           "A:Plain\n"
           "  STATUS Orbiting Earth\n"
           "  RPOS 7000000 0 0\n"
           "  RVEL 0 7500 0\n"
           "  " +
           badLine +
           "\n"
           "END\n"
           "END_SHIPS\n";
}

bool finite(const VECTOR3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool hasWarning(const host::World& w, const std::string& start, const std::string& piece) {
    for (const auto& s : w.warnings())
        if (s.rfind(start, 0) == 0 && s.find(piece) != std::string::npos) return true;
    return false;
}

// The world is saved straight after loading, with no frame stepped in between, so the text
// returned shows what the loader made of the input. The name "bad.scn" is what the expected
// warnings begin with.
std::string load(host::World& w, const std::string& text) {
    host::loadScenarioText(w, text, "bad.scn");
    return host::scenarioText(w);
}

} // namespace

TEST_F(HostTest, NumbersNotFiniteOrAbsurdAreIgnoredWithFileAndLine) {
    // The values fail in different ways: nan and inf are not finite, 1e200 and -1e13 are finite
    // but beyond 1e12, and 0x1p2000 is too large for a double.
    const char* lines[] = {
        "RPOS nan 0 0",    "RPOS 1e200 0 0",    "RPOS 0 -1e13 0",      "RVEL inf 0 0",
        "AROT nan 0 0",    "VROT 0 -inf 0",     "STATUS Landed Earth", "PRPLEVEL 0:nan",
        "THLEVEL 0:1e300", "RPOS 0x1p2000 0 0",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // A new world for every line keeps the warnings of one case from satisfying the next.
        makeWorld();
        std::string text = oneShip(line);
        if (std::string(line).rfind("STATUS", 0) == 0) // landed with a bad position
            text = "BEGIN_SHIPS\nA:Plain\n  STATUS Landed Earth\n  POS 10 20\n  HEADING 30\n"
                   "  POS nan 20\nEND\nEND_SHIPS\n";
        const std::string saved = load(*world, text);
        ASSERT_EQ(world->vesselCount(), 1u);
        const host::Vessel& a = *world->vesselAt(0);
        EXPECT_TRUE(hasWarning(*world, "bad.scn:6: warning: ", "not finite or beyond 1e12"));
        EXPECT_TRUE(finite(a.pos) && finite(a.vel) && finite(a.angVel) && finite(a.arot));
        EXPECT_TRUE(std::isfinite(a.lng) && std::isfinite(a.lat) && std::isfinite(a.hdg));
        for (const auto& t : a.thrusters)
            EXPECT_TRUE(std::isfinite(t->level));
        for (const auto& t : a.tanks)
            EXPECT_TRUE(std::isfinite(t->mass));
        // The search covers the whole saved text, names included: a class or vessel whose name
        // contains "inf" would trip it.
        for (const char* word : {"nan", "inf", "null"})
            EXPECT_EQ(saved.find(word), std::string::npos) << saved;
        if (!a.landed) {
            EXPECT_NE(saved.find("  RPOS 7000000.000 0.000 0.000\n"), std::string::npos);
        }
    }
}

// Without a position it can read, a vessel in free flight would start at the
// planet's centre and be flung out of the world in its first frame: it is not
// created, and the warning names the refused line. A position read from
// another line, or a landed vessel, stands.
TEST_F(HostTest, AVesselWithoutAReadablePositionIsNotCreated) {
    const struct {
        const char* lines; // from line 3 of the block
        int refusedAt;     // the warning's line, 0 when the vessel stands
        const char* why;
    } cases[] = {
        {"STATUS Orbiting Earth\n  RPOS 1e200 0 0\n  RVEL 0 7500 0", 4,
         "number not finite or beyond 1e12 in 'RPOS 1e200 0 0'"},
        {"RPOS nan 0 0", 3, "number not finite or beyond 1e12 in 'RPOS nan 0 0'"},
        {"RPOS 7000000 0\n  RVEL 0 7500 0", 3, "cannot read 'RPOS 7000000 0'"},
        {"RPOS -inf 0 0\n  RPOS 0x1p2000 0 0", 3, "number not finite or beyond 1e12"},
        {"RPOS 1e200 0 0\n  RPOS 7000000 0 0", 0, ""},
        {"STATUS Landed Earth\n  RPOS 1e200 0 0\n  POS 10 20", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        makeWorld();
        const std::string saved =
            load(*world, std::string("BEGIN_SHIPS\nA:Plain\n  ") + c.lines + "\nEND\nEND_SHIPS\n");
        // A landed vessel stands on its POS, so a refused RPOS does not matter to it; in free
        // flight the later, readable RPOS must be the one in force.
        if (!c.refusedAt) {
            ASSERT_EQ(world->vesselCount(), 1u);
            const host::Vessel& a = *world->vesselAt(0);
            EXPECT_TRUE(a.landed || a.pos.x == 7000000) << saved;
            continue;
        }
        EXPECT_EQ(world->vesselCount(), 0u) << saved;
        EXPECT_TRUE(hasWarning(*world, "bad.scn:" + std::to_string(c.refusedAt) + ": warning: ",
                               std::string("vessel A of class Plain not created: position "
                                           "refused (") +
                                   c.why))
            << (world->warnings().empty() ? "" : world->warnings()[0]);
        // The failure is logged once and no "created" event appears, so whoever reads the log does
        // not see a vessel come and vanish.
        EXPECT_EQ(events("create_failed", {"\"A\"", "position refused"}).size(), 1u);
        EXPECT_EQ(events("created").size(), 0u);
    }
}

// A class within the accepted limits can fly a vessel beyond any number a
// scenario may hold. The save says so, and loading it back refuses the vessel
// by file and line instead of starting it at the planet's centre.
TEST_F(HostTest, AStateBeyondWhatLoadsBackIsSaidOnSaveAndOnLoad) {
    // Classes added this way belong to one world, and makeWorld replaces it, so the class is added
    // again before the reload. Without that the vessel would be refused as of unknown class and
    // the position never tried. The lambda reaches the world through the fixture, so it serves
    // whichever is current.
    const auto addClass = [&] {
        ASSERT_TRUE(world->classFiles().add(world->options().root, "Featherweight",
                                            "Mass = 1e-12\nMaxFuel = 1\nIsp = 1e12\n"
                                            "MaxMainThrust = 1e12\n"));
    };
    addClass();
    host::Vessel* v = create("F", "Featherweight");
    ASSERT_NE(v, nullptr);
    v->iface->SetThrusterGroupLevel(THGROUP_MAIN, 1.0);
    // Fuel and empty mass come to about 1 kg at most, so 1e12 N gives about 1e12 m/s² or more and
    // pos.z soon passes the limit. The 500 frames are only a cap; the assertion after the loop
    // tells reaching the limit from running out of frames.
    for (int frame = 0; frame < 500 && host::saneNumber(v->pos.z); ++frame)
        world->step();
    ASSERT_FALSE(host::saneNumber(v->pos.z)) << v->pos.z;
    const std::string saved = host::scenarioText(*world);
    EXPECT_TRUE(hasWarning(*world, "F: warning: ", "will not load back")) << saved;
    makeWorld();
    addClass();
    host::loadScenarioText(*world, saved, "saved.scn");
    EXPECT_EQ(world->findVessel("F"), nullptr);
    const size_t rpos = std::count(saved.begin(), saved.begin() + saved.find("  RPOS "), '\n') + 1;
    EXPECT_TRUE(hasWarning(*world, "saved.scn:" + std::to_string(rpos) + ": warning: ",
                           "vessel F of class Featherweight not created: position refused"))
        << saved;
}

TEST_F(HostTest, DateThatIsNotANumberKeepsTheStartDate) {
    for (const char* date : {"nan", "inf", "-inf", "1e200"}) {
        SCOPED_TRACE(date);
        makeWorld();
        const std::string saved = load(*world, std::string("BEGIN_ENVIRONMENT\n  Date MJD ") +
                                                   date + "\nEND_ENVIRONMENT\n");
        // The refused date must leave both the clock and the saved text at the start value; a date
        // taken over in part would show in one of them.
        EXPECT_EQ(world->mjd(), 51544.5);
        EXPECT_TRUE(hasWarning(*world, "bad.scn:2: warning: ", "not finite or beyond 1e12"));
        EXPECT_NE(saved.find("  Date MJD 51544.5\n"), std::string::npos) << saved;
    }
}

// Two claims on one port, or a vessel docking to itself, used to leave a port
// pointing at a mate that no longer pointed back: deleting, saving or ending
// the run then read freed memory.
TEST_F(HostTest, PortsClaimedTwiceOrByTheirOwnVesselAreRefused) {
    const struct {
        const char* title;
        const char* scenario;
        const char* warning; // start of the refusal's warning
    } cases[] = {
        {"two vessels claim B's port",
         "BEGIN_SHIPS\nA:Plain\n  DOCKINFO 0:0,B\nEND\nB:Plain\nEND\n"
         "C:Plain\n  DOCKINFO 0:0,B\nEND\nEND_SHIPS\n",
         "bad.scn:8: warning: C: port 0 cannot dock"},
        {"B claims its own port", "BEGIN_SHIPS\nB:Plain\n  DOCKINFO 0:0,B\nEND\nEND_SHIPS\n",
         "bad.scn:3: warning: B: port 0 cannot dock"},
        {"one line claims two mates",
         "BEGIN_SHIPS\nA:Plain\n  DOCKINFO 0:0,B 0:0,C\nEND\n"
         "B:Plain\nEND\nC:Plain\nEND\nEND_SHIPS\n",
         "bad.scn:3: warning: A: port 0 cannot dock to port 0 of C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        makeWorld();
        load(*world, c.scenario);
        EXPECT_TRUE(hasWarning(*world, c.warning, "in use or the vessel's own"));
        for (const auto& v : world->vessels())
            for (const auto& d : v->docks) {
                // Free ports have nothing to check. For a docked one, the mate's port must point
                // back to this very port, not just to some port of this vessel.
                if (!d->matePort) continue;
                EXPECT_NE(d->mate, v.get());
                EXPECT_EQ(d->matePort->matePort, d.get()) << v->name << " one-sided mate";
            }
        // Deleting the claimed vessel, saving and ending the run touch every link.
        world->requestDelete(world->findVessel("B"));
        world->flushDeletions();
        host::scenarioText(*world);
        // With B gone no link may be left in any of the three cases: the accepted ones all led to
        // B, and the others were refused.
        for (const auto& v : world->vessels())
            for (const auto& d : v->docks)
                EXPECT_EQ(d->mate, nullptr) << v->name;
    }
}

TEST_F(HostTest, DockListOfAStatusRefusesAPortInUse) {
    host::Vessel* a = create("A", "Plain");
    host::Vessel* b = create("B", "Plain");
    ASSERT_TRUE(host::mateDocks(a->docks[0].get(), b->docks[0].get()));
    // The entry asks to join the new vessel's port 0 to port 0 of A, which B already holds.
    VESSELSTATUS2::DOCKINFOSPEC dock{0, 0, host::toHandle(a)};
    VESSELSTATUS2 vs{};
    vs.version = 2;
    vs.rpos = _V(7.1e6, 0, 0);
    // The flag is what makes the dock list count. The list is only pointed to, so dock must live
    // until createVessel returns.
    vs.flag = VS_DOCKINFOLIST;
    vs.ndockinfo = 1;
    vs.dockinfo = &dock;
    host::Vessel* c = world->createVessel("C", "Plain", &vs, 2);
    // A refused link costs the vessel only its docking: C is created all the same, and the pair A
    // and B stays joined on both sides.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->docks[0]->mate, nullptr);
    EXPECT_EQ(a->docks[0]->mate, b);
    EXPECT_EQ(b->docks[0]->matePort, a->docks[0].get());
    EXPECT_TRUE(hasWarning(*world, "C: warning: port 0 cannot dock", "in use"));
    // A port offered to itself is refused by mateDocks too, not only by the scenario loader.
    EXPECT_FALSE(host::mateDocks(a->docks[0].get(), a->docks[0].get()));
}

TEST_F(HostTest, NamesWithBlanksKeepTheirLinks) {
    const std::string text = "BEGIN_SHIPS\n"
                             "Seat Rack:Plain\n  RPOS 7000000 0 0\nEND\n"
                             "Rider:Plain\n  ATTACHED 0:0,Seat Rack\n  DOCKINFO 0:0,Dock B\nEND\n"
                             "Dock B:Plain\n  RPOS 7000000 100 0\n  DOCKINFO 0:0,Rider\nEND\n"
                             "END_SHIPS\n";
    const std::string first = load(*world, text);
    // The message after << is evaluated only when the check fails, and then there is a first
    // warning to print.
    EXPECT_TRUE(world->warnings().empty()) << world->warnings()[0];
    host::Vessel* rider = world->findVessel("Rider");
    // The name is everything after the comma, blanks included; cut at the blank, "Seat Rack" would
    // be looked up as "Seat". Dock B stands after Rider in the file, so links are made once all
    // vessels exist.
    EXPECT_EQ(rider->attachedParent(), world->findVessel("Seat Rack"));
    EXPECT_EQ(rider->docks[0]->mate, world->findVessel("Dock B"));
    for (const char* line : {"  ATTACHED 0:0,Seat Rack\n", "  DOCKINFO 0:0,Dock B\n"})
        EXPECT_NE(first.find(line), std::string::npos) << first;
    makeWorld();
    // Saving the reloaded text must give the same text, which shows that the links are both
    // written and read with their blanks.
    EXPECT_EQ(load(*world, first), first);
}

TEST_F(HostTest, ClassAndModuleNamesStayInsideTheRoot) {
    const std::string text = "BEGIN_SHIPS\n"
                             "A:../Plain\nEND\n"                       // line 2
                             "B:/etc/Plain\nEND\n"                     // 4
                             "C:Sub\\..\\..\\Plain\nEND\n"             // 6
                             "D:EscapingModule\nEND\n"                 // 8
                             "E:AbsoluteModule\nEND\n"                 // 10
                             "F:BackslashModule\nEND\n"                // 12
                             "G:Sub/Nested\nEND\nH:Sub\\Nested\nEND\n" // fine
                             "END_SHIPS\n";
    load(*world, text);
    // G and H have no position line and are still created: a position that is missing is not one
    // that was refused. H also shows that a backslash separates directories like a slash, which is
    // why C's path counts as leaving the root.
    EXPECT_EQ(world->vesselCount(), 2u);
    EXPECT_NE(world->findVessel("G"), nullptr);
    EXPECT_NE(world->findVessel("H"), nullptr);
    for (const char* where : {"bad.scn:2:", "bad.scn:4:", "bad.scn:6:"})
        EXPECT_TRUE(hasWarning(*world, where, "class name leaves the simulator root")) << where;
    for (const char* where : {"bad.scn:8:", "bad.scn:10:", "bad.scn:12:"})
        EXPECT_TRUE(hasWarning(*world, where, "not created: module name")) << where;
    for (const char* cls :
         {"EscapingModule.cfg:2:", "AbsoluteModule.cfg:2:", "BackslashModule.cfg:2:"})
        EXPECT_EQ(std::count_if(world->warnings().begin(), world->warnings().end(),
                                [&](const std::string& s) {
                                    return s.find(cls) != std::string::npos &&
                                           s.find("leaves the simulator root") != std::string::npos;
                                }),
                  1)
            << cls;
    EXPECT_EQ(events("create_failed").size(), 6u);
    // The check also covers callers that create a vessel directly, without a scenario.
    EXPECT_EQ(world->createVessel("X", "../../Plain"), nullptr);
}

TEST_F(HostTest, UnknownClassIsAWarningWithFileAndLine) {
    load(*world, "BEGIN_SHIPS\nA:Plain\nEND\nGhost:NoSuchClass\nEND\nEND_SHIPS\n");
    EXPECT_TRUE(hasWarning(
        *world, "bad.scn:4: warning: ", "Ghost of class NoSuchClass not created: unknown class"));
    EXPECT_EQ(events("create_failed", {"Ghost"}).size(), 1u);
}

TEST_F(HostTest, ClassFileNumbersNotFiniteOrAbsurdAreIgnored) {
    // Bad numbers do not cost the vessel its class: it is created, with defaults where a value was
    // refused, and with only those attachment points and docks that could be read.
    host::Vessel* v = create("V", "BadNumbers");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size, 1.0) << "the default stays";
    EXPECT_EQ(v->emptyMass, 1000.0);
    EXPECT_EQ(v->pmi.y, 1.0);
    ASSERT_EQ(v->parentPoints.size(), 1u);
    EXPECT_EQ(v->parentPoints[0]->id, "BOLT");
    EXPECT_TRUE(v->childPoints.empty());
    ASSERT_EQ(v->docks.size(), 1u);
    EXPECT_DOUBLE_EQ(v->docks[0]->pos.z, -5);
    // These are line numbers in BadNumbers.cfg, each due exactly one warning. A line inserted in
    // that file shifts them and calls for a change here.
    for (const char* at : {"BadNumbers.cfg:2:", "BadNumbers.cfg:3:", "BadNumbers.cfg:4:",
                           "BadNumbers.cfg:7:", "BadNumbers.cfg:9:", "BadNumbers.cfg:12:"})
        EXPECT_EQ(std::count_if(world->warnings().begin(), world->warnings().end(),
                                [&](const std::string& s) {
                                    return s.find(at) != std::string::npos &&
                                           s.find("not finite or beyond 1e12") != std::string::npos;
                                }),
                  1)
            << at;
}

TEST_F(HostTest, BinaryBytesAreQuotedInWarnings) {
    std::string garbage = "BEGIN_SHIPS\n\x01\x7f\xff\xfe junk\nEND_SHIPS\n";
    garbage += std::string("\x00\x1b[31m", 6) + "\n";
    load(*world, garbage);
    ASSERT_FALSE(world->warnings().empty());
    // Reading the bytes as unsigned char keeps FF at 255; as a signed char it would be negative.
    // Printable means 20 to 7E, so 7F has to be quoted as well.
    for (const auto& w : world->warnings())
        for (unsigned char c : w)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << (int)c << " in " << w;
    EXPECT_TRUE(hasWarning(*world, "bad.scn:2: warning: ", "'\\x01\\x7F\\xFF\\xFE junk'"));
    EXPECT_TRUE(hasWarning(*world, "bad.scn:4: warning: ", "\\x00\\x1B[31m"));
}

// Warnings go to stderr, already quoted, as they come, unless the world was
// asked to keep them to itself; warnings() holds them either way.
TEST(WorldWarnings, EchoOnStderrUnlessTurnedOff) {
    for (bool echo : {true, false}) {
        host::WorldOptions o;
        o.sound = false;
        o.messages = false;
        o.echoWarnings = echo;
        host::World w(o);
        // Capturing starts once the world is built, so only what loading prints is compared.
        testing::internal::CaptureStderr();
        host::loadScenarioText(w, "BEGIN_SHIPS\n\x01 junk\nEND_SHIPS\n", "bad.scn");
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(w.warnings().size(), 1u) << echo;
        EXPECT_NE(w.warnings()[0].find("bad.scn:2: warning: "), std::string::npos);
        EXPECT_NE(w.warnings()[0].find("\\x01 junk"), std::string::npos);
        // With echo on, stderr holds exactly the stored warning and a line break, nothing before
        // or after; with echo off it stays empty.
        EXPECT_EQ(err, echo ? w.warnings()[0] + "\n" : "") << echo;
    }
}

TEST(NumberText, TinyNegativesPrintWithoutASign) {
    // The sign goes only when every printed digit is zero. -0.0001 at three decimals rounds to
    // zero and loses it; -0.0005 rounds to 0.001 and keeps it. 1e12, the largest number accepted,
    // is written out without an exponent.
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {{-0.0001, 3, "0.000"},  {-0.0, 3, "0.000"},  {-0.00004, 4, "0.0000"},
                 {-0.0005, 3, "-0.001"}, {-12.5, 1, "-12.5"}, {1e12, 3, "1000000000000.000"}};
    for (const auto& c : cases)
        EXPECT_EQ(host::fixedNumber(c.v, c.decimals), c.text) << c.v;
}

TEST(NumberText, LevelsTooSmallForTheirDecimalsKeepTheirDigits) {
    // The exponent form is used only when a level that is not zero would print as zero. 0.0000015
    // still shows as 0.000002 and stays fixed, though rounded; 1.23456789e-7 would show as
    // 0.000000 and so becomes 1.23457e-07. True zeros, negative or not, print as plain zero.
    const struct {
        double v;
        const char* text;
    } cases[] = {{0.0, "0.000000"},
                 {-0.0, "0.000000"},
                 {0.25, "0.250000"},
                 {5e-300, "5e-300"},
                 {-1e-9, "-1e-09"},
                 {0.0000015, "0.000002"},
                 {1.23456789e-7, "1.23457e-07"}};
    for (const auto& c : cases)
        EXPECT_EQ(host::levelNumber(c.v, 6), c.text) << c.v;
}

TEST_F(HostTest, TinyNegativeStateSavesAsZero) {
    host::Vessel* v = create("A", "Plain", _V(-0.0001, -0.0004, 7e6));
    v->vel = _V(-0.00001, 0, 0);
    v->angVel = _V(-1e-9, 0, 0);
    const std::string saved = host::scenarioText(*world);
    EXPECT_NE(saved.find("  RPOS 0.000 0.000 7000000.000\n  RVEL 0.0000 0.0000 0.0000\n"),
              std::string::npos)
        << saved;
    // This searches the whole text, so a genuine value such as -0.05 would fail it too; the state
    // above has to stay free of those.
    EXPECT_EQ(saved.find("-0.0"), std::string::npos) << saved;
    // A spin that rounds to zero is left out altogether, not written as a line of zeros.
    EXPECT_EQ(saved.find("VROT"), std::string::npos) << saved;
}

// A level too small for six decimals still reads back as a trace of fuel or
// a thruster that is on: saved as zero, the tank would come back empty and
// the thruster off, and the next save would differ.
TEST_F(HostTest, TinyLevelsSurviveTheRoundTrip) {
    // The last two cases lie on either side of half the sixth decimal: 4e-7 would round to zero
    // and keeps its exponent, while 6e-7 rounds up to 0.000001.
    const struct {
        const char* lines;
        const char* saved;
    } cases[] = {
        {"PRPLEVEL 0:1e-300\n  THLEVEL 0:1", "  PRPLEVEL 0:1e-300\n"
                                             "  THLEVEL 0:1.000000\n"},
        {"PRPLEVEL 0:1.23456789e-7\n  THLEVEL 0:1", "  PRPLEVEL 0:1.23457e-07\n"},
        {"PRPLEVEL 0:0.5\n  THLEVEL 0:4e-7", "  PRPLEVEL 0:0.500000\n  THLEVEL 0:4e-07\n"},
        {"PRPLEVEL 0:0.5\n  THLEVEL 0:6e-7", "  PRPLEVEL 0:0.500000\n  THLEVEL 0:0.000001\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        makeWorld();
        const std::string first = load(*world, oneShip(c.lines));
        EXPECT_NE(first.find(c.saved), std::string::npos) << first;
        makeWorld();
        const std::string second = load(*world, first);
        // Digits may be lost in the first save but not after it: 6e-7 is saved as 0.000001, reads
        // back as that, and prints the same again.
        EXPECT_EQ(second, first);
        // This vessel comes from the second load, so its fuel and thruster level have been through
        // the saved text.
        const host::Vessel& a = *world->vesselAt(0);
        EXPECT_GT(a.tanks[0]->mass, 0.0);
        EXPECT_GT(a.thrusters[0]->level, 0.0);
    }
}
