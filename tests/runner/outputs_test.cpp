// hostsim's outputs whatever the names and paths: the flight record's rows,
// the plot's marks and title, options that would overwrite each other, links,
// long names and interrupted writes.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/report/event_log.h"
#include "host/report/output_file.h"
#include "host/world/world.h"
#include "runner/flight_plot.h"
#include "runner/flight_record.h"
#include "runner/interrupt.h"
#include "runner/options.h"

namespace fs = std::filesystem;

namespace {

// A fresh empty folder for one test.
std::string freshFolder(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / ("outputs_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> folderNames(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Rows of CSV text as a strict reader sees them: quotes hold anything, and
// outside them \n, \r and \r\n end a row.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& cell = rows.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.emplace_back(1);
        } else {
            cell += c;
        }
    }
    if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
    return rows;
}

} // namespace

TEST(FlightRecordCsv, EveryNameStaysInItsOwnCell) {
    const std::vector<std::string> names = {"Q1",      "a,b",      "say \"hi\"", "two\nlines",
                                            "cr\rend", "crlf\r\n", "\r",         "tab\there"};
    host::WorldOptions wo;
    wo.root = HOST_TEST_ROOT;
    wo.sound = false;
    wo.messages = false;
    host::World world(wo);
    for (const auto& n : names) {
        VESSELSTATUS vs{};
        vs.rpos = _V(7.0e6, 0, 0);
        vs.rvel = _V(0, 7500, 0);
        ASSERT_NE(world.createVessel(n, "Plain", &vs), nullptr) << n;
    }
    runner::FlightRecord record(1.0);
    record.sample(world);
    const auto rows = readCsv(record.csv());
    ASSERT_EQ(rows.size(), 1 + names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), rows[0].size()) << "row of " << names[i];
        EXPECT_EQ(rows[i + 1][1], names[i]);
    }
}

TEST(FlightPlot, MarksFollowTheFocusVesselWhateverItsName) {
    const std::string focusNames[] = {"Q1", "Q\"1", "Q\\1",
                                      "Q\xFF"
                                      "1",
                                      "Q\"1\",\"x"};
    for (const std::string& focus : focusNames) {
        SCOPED_TRACE(focus);
        host::EventLog log;
        // As the host and the message module log them.
        log.add(0.0, "created",
                {host::EventField::str("name", focus), host::EventField::str("class", "Quorvel")});
        log.add(12.5, "created",
                {host::EventField::str("name", focus + "-Stage2"),
                 host::EventField::str("class", "Stage")});
        log.add(20.0, "created",
                {host::EventField::str("name", "Other-Stage2"),
                 host::EventField::str("class", "Stage")});
        log.add(30.0, "message",
                {host::EventField::str("to", focus),
                 host::EventField::str("name", "ON \"AUTOPILOT\""),
                 host::EventField::str("text", "")});
        log.add(40.0, "touchdown",
                {host::EventField::str("name", "Other"), host::EventField::num("vspeed", -1.0)});
        log.add(55.0, "touchdown",
                {host::EventField::str("name", focus), host::EventField::num("vspeed", -1.0)});
        const auto marks = runner::plotEvents(log.entries(), focus);
        ASSERT_EQ(marks.size(), 3u);
        EXPECT_EQ(marks[0].t, 12.5);
        EXPECT_EQ(marks[0].label, "Stage2 off");
        EXPECT_EQ(marks[1].t, 30.0);
        EXPECT_EQ(marks[1].label, "message ON \"AUTOPILOT\"");
        EXPECT_EQ(marks[2].t, 55.0);
        EXPECT_EQ(marks[2].label, "touchdown");
    }
}

namespace {

// A PNG picture read back, with the colour of each pixel.
struct Picture {
    explicit Picture(const std::string& path)
        : img(cairo_image_surface_create_from_png(path.c_str())) {
        cairo_surface_flush(img);
    }
    ~Picture() { cairo_surface_destroy(img); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return cairo_surface_status(img) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(img); }
    int height() const { return cairo_image_surface_get_height(img); }
    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const {
        const unsigned char* row =
            cairo_image_surface_get_data(img) + y * cairo_image_surface_get_stride(img);
        uint32_t p;
        std::memcpy(&p, row + 4 * x, sizeof p);
        return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
    cairo_surface_t* img;
};

} // namespace

// Bytes that are not UTF-8 in a label or the title used to stop Cairo drawing
// at that text: later marks and the title were missing from the picture.
TEST(FlightPlot, TitleAndMarksShowForBytesThatAreNotUtf8) {
    std::vector<runner::FlightSample> series;
    for (int i = 0; i <= 100; ++i)
        series.push_back({(double)i,
                          "Q\xFF"
                          "1",
                          host::FlightData{}});
    const std::vector<runner::PlotEvent> marks = {{30.0, "message \xFF\xFE"}, {63.0, "touchdown"}};
    const std::string path = freshFolder("plot") + "/plot.png";
    std::string error;
    ASSERT_TRUE(runner::writeFlightPlot(series, marks,
                                        "Q\xFF"
                                        "1, X.scn",
                                        path, &error))
        << error;

    const Picture pic(path);
    ASSERT_TRUE(pic.ok());
    const int height = pic.height();
    auto dark = [&](int x, int y) {
        const Picture::Rgb c = pic.at(x, y);
        return c.r < 0x80 && c.g < 0x80 && c.b < 0x80;
    };
    // The title: left-aligned at x 110, its baseline at y 24.
    int titlePixels = 0;
    for (int y = 4; y < 30; ++y)
        for (int x = 110; x < 400; ++x)
            titlePixels += dark(x, y);
    EXPECT_GT(titlePixels, 50);
    // The second mark: a dashed line down all panels at t = 63 s of 0..100 s
    // over x 110..1360, i.e. the pixel column 898.
    int markPixels = 0;
    for (int y = 100; y < height - 100; ++y)
        markPixels += dark(898, y);
    EXPECT_GT(markPixels, 300);
}

// Under the time panels the ground track: the path over longitude and
// latitude in blue, each base a red mark, placed on the map's own axes.
TEST(FlightPlot, TheGroundTrackShowsThePathAndTheBases) {
    std::vector<runner::FlightSample> series;
    for (int i = 0; i <= 100; ++i) {
        host::FlightData d{};
        d.lon = -100.0 + 0.2 * i; // -100 .. -80 along the 20th parallel
        d.lat = 20.0;
        series.push_back({(double)i, "Q1", d});
    }
    const std::string path = freshFolder("track") + "/plot.png";
    std::string error;
    ASSERT_TRUE(
        runner::writeFlightPlot(series, {}, "Q1, X.scn", path, &error, {{"Strip", -85.0, 25.0}}))
        << error;
    const Picture pic(path);
    ASSERT_TRUE(pic.ok());
    const int width = pic.width(), height = pic.height();
    int blue = 0, red = 0, redBottom = 0, blueRow = 0;
    // Below the five time panels (70 + 5 x 240 pixels, and the time axis' label).
    for (int y = 1330; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = pic.at(x, y);
            if (b > 150 && r < 80 && g < 140) {
                ++blue;
                blueRow = y;
            }
            if (r > 150 && g < 80 && b < 80) {
                ++red;
                redBottom = std::max(redBottom, y);
            }
        }
    EXPECT_GT(blue, 500) << "the track";
    EXPECT_GT(red, 30) << "the base's mark";
    EXPECT_LT(redBottom, blueRow) << "the base lies north of the track";
}

// With a runway targeted, the final approach at the bottom: the path in plan
// and profile in blue over the window before the threshold, the runway dark,
// and nothing of the flight before its last way in.
TEST(FlightPlot, TheFinalApproachShowsInPlanAndProfile) {
    host::Base base;
    runner::PlotRunway runway;
    runway.target.base = &base;
    runway.target.designator = "09";
    runway.target.lat = 0.0;
    runway.target.lng = 0.0;
    runway.target.heading = M_PI / 2; // landing east along the equator
    runway.target.length = 4000.0;
    runway.target.width = 60.0;
    runway.radius = 6371010.0;
    std::vector<runner::FlightSample> series;
    const double metre = 180.0 / M_PI / runway.radius; // degrees of longitude
    for (int i = 0; i <= 400; ++i) {
        host::FlightData d{};
        const double along = -30000.0 + 80.0 * i; // to 2 km past the threshold
        d.lon = along * metre;
        d.lat = 0.0;
        d.alt = std::max(0.0, -along * 0.3);
        series.push_back({(double)i, "Q1", d});
    }
    const std::string withPath = freshFolder("approach") + "/with.png",
                      withoutPath = freshFolder("approach") + "/without.png";
    std::string error;
    ASSERT_TRUE(runner::writeFlightPlot(series, {}, "Q1", withoutPath, &error)) << error;
    ASSERT_TRUE(runner::writeFlightPlot(series, {}, "Q1", withPath, &error, {}, &runway)) << error;
    const Picture without(withoutPath), with(withPath);
    ASSERT_TRUE(without.ok() && with.ok());
    ASSERT_GT(with.height(), without.height() + 300) << "a band for the approach";
    int blue = 0, dark = 0;
    for (int y = without.height(); y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const auto [r, g, b] = with.at(x, y);
            blue += b > 150 && r < 80 && g < 140;
            dark += r < 90 && g < 90 && b < 90;
        }
    EXPECT_GT(blue, 800) << "the path in both views";
    EXPECT_GT(dark, 200) << "the runway, the labels and the frames";
}

TEST(Options, AnOptionWithAValueGivenTwiceIsRefused) {
    const std::vector<std::vector<const char*>> cases = {
        {"A", "--save", "a.scn", "--save", "b.scn"},
        {"A", "--events", "e", "--until", "1", "--events", "e"},
        {"A", "--inspect", "i", "--inspect", "j"},
        {"A", "--hud", "h.png", "--hud", "h.png"},
        {"A", "--record", "r", "--record", "s"},
        {"A", "--plot", "p", "--plot", "q"},
        {"A", "--script", "s", "--script", "t"},
        {"A", "--root", "r", "--root", "s"},
        {"A", "--dt", "0.1", "--dt", "0.2"},
        {"A", "--until", "1", "--until", "2"},
    };
    for (auto args : cases) {
        args.insert(args.begin(), "hostsim");
        runner::Options o;
        std::string error;
        EXPECT_FALSE(
            runner::parseOptions((int)args.size(), const_cast<char**>(args.data()), &o, &error))
            << args[2];
        EXPECT_EQ(error, std::string("option ") + args[2] + " given twice");
    }
}

TEST(OutputFile, SymbolicLinksAreWrittenThrough) {
    const std::string dir = freshFolder("links");
    fs::create_directories(dir + "/sub");
    std::ofstream(dir + "/sub/target.scn") << "old\n";
    const struct {
        const char* title;
        std::string link, pointsTo; // pointsTo as the link holds it
        std::string target;         // the file that gets the data
    } cases[] = {
        {"absolute link", dir + "/abs.scn", dir + "/sub/target.scn", dir + "/sub/target.scn"},
        {"relative link", dir + "/rel.scn", "sub/target.scn", dir + "/sub/target.scn"},
        {"link to a link", dir + "/chain.scn", "rel.scn", dir + "/sub/target.scn"},
        {"link to a new file", dir + "/dangling.scn", "sub/new.scn", dir + "/sub/new.scn"},
        {"link inside a linked folder", dir + "/sub/inner.scn", "../sub/target.scn",
         dir + "/sub/target.scn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        fs::create_symlink(c.pointsTo, c.link);
        const std::string data = std::string("written through ") + c.title + "\n";
        std::string error;
        ASSERT_TRUE(host::writeWholeFile(c.link, data, &error)) << error;
        EXPECT_TRUE(fs::is_symlink(c.link)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(c.link).string(), c.pointsTo);
        EXPECT_EQ(readAll(c.target), data);
        EXPECT_EQ(fs::path(host::outputTarget(c.link)).lexically_normal(),
                  fs::path(c.target).lexically_normal());
    }
    EXPECT_EQ(folderNames(dir + "/sub"),
              (std::vector<std::string>{"inner.scn", "new.scn", "target.scn"}))
        << "no temporary file left";

    // A loop of links names no file: an error, and the links stay.
    fs::create_symlink("loop2", dir + "/loop1");
    fs::create_symlink("loop1", dir + "/loop2");
    std::string error;
    EXPECT_FALSE(host::writeWholeFile(dir + "/loop1", "x", &error));
    EXPECT_NE(error.find("cannot write " + dir + "/loop1"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir + "/loop1"));
}

TEST(OutputFile, NamesUpToTheFileSystemLimitCanBeWritten) {
    const std::string dir = freshFolder("long");
    const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GE(limit, 255);
    for (size_t length : {250u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = dir + "/" + std::string(length - 4, 'n') + ".scn";
        std::string error;
        ASSERT_TRUE(host::writeWholeFile(path, "first\n", &error)) << error;
        ASSERT_TRUE(host::writeWholeFile(path, "second\n", &error)) << error;
        EXPECT_EQ(readAll(path), "second\n");
    }
    EXPECT_EQ(folderNames(dir).size(), 3u) << "no temporary file left";
}

// A SIGTERM (or SIGINT) arriving while an output is being written ends the
// process by that signal and leaves no temporary file. The signal is made to
// arrive in the middle of the write: the file size limit stops the write with
// SIGXFSZ, whose handler here sends the signal.
int interruptSignal = 0;

void writeInterrupted(const std::string& path, int sig) {
    runner::removeOutputsOnInterrupt();
    interruptSignal = sig;
    std::signal(SIGXFSZ, [](int) { std::raise(interruptSignal); });
    rlimit small{};
    small.rlim_cur = small.rlim_max = 65536;
    setrlimit(RLIMIT_FSIZE, &small);
    host::writeWholeFile(path, std::string(2 << 20, 'x'));
    std::_Exit(0); // not reached: the signal ends the process
}

TEST(OutputFile, InterruptDuringAWriteLeavesNoTemporaryFile) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const std::string dir = freshFolder("interrupt" + std::to_string(sig));
        const std::string path = dir + "/out.csv";
        std::ofstream(path) << "old\n";
        EXPECT_EXIT(writeInterrupted(path, sig), testing::KilledBySignal(sig), "");
        EXPECT_EQ(folderNames(dir), std::vector<std::string>{"out.csv"});
        EXPECT_EQ(readAll(path), "old\n");
    }
}
