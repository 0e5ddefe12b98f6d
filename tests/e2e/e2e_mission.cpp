// The shipped mission flown as scripts/run.sh flies it: from the launch stack
// through staging, the deorbit burn, the guided entry, terminal area and
// approach to rest on Cape Meridian's runway 15; and the same mission started
// a minute earlier or later along its orbit, or with the deorbit burn 5 s
// early or late, which the guidance must bring home just as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "cape_meridian.h"
#include "hostsim_runner.h"

using namespace e2e;

namespace {

// The run length scripts/run.sh gives the mission.
const char* kMissionUntil = "7200";

constexpr double kMu = 6.67259e-11 * 5.973698968e24;

double number(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

// First time of an event of a type whose line holds a fragment, or -1.
double firstTime(const std::string& events, const std::string& type, const std::string& fragment) {
    for (const std::string& line : eventLines(events, type))
        if (line.find(fragment) != std::string::npos) return number(line, "t");
    return -1.0;
}

// The spaceplane's first touchdown (the dropped stages touch down too), or "".
std::string spaceplaneTouchdown(const std::string& events) {
    for (const std::string& line : eventLines(events, "touchdown"))
        if (line.find("\"name\":\"Q1\"") != std::string::npos) return line;
    return "";
}

struct Row {
    std::map<std::string, double> v;
    double operator[](const char* name) const { return v.at(name); }
};

// One vessel's rows of a flight record, by column name.
std::vector<Row> rowsOf(const std::string& csv, const std::string& vessel) {
    std::istringstream in(csv);
    std::string line, cell;
    std::getline(in, line);
    std::vector<std::string> names;
    for (std::istringstream h(line); std::getline(h, cell, ',');)
        names.push_back(cell);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        Row r;
        std::string name;
        for (size_t i = 0; std::getline(l, cell, ',') && i < names.size(); ++i) {
            if (names[i] == "vessel")
                name = cell;
            else
                r.v[names[i]] = std::atof(cell.c_str());
        }
        if (name == vessel) rows.push_back(r);
    }
    return rows;
}

// ---- the start state moved along its orbit

struct Vec {
    double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator*(Vec a, double f) {
    return {a.x * f, a.y * f, a.z * f};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec unit(Vec a) {
    return a * (1.0 / std::sqrt(dot(a, a)));
}
Vec gravity(Vec r) {
    return r * (-kMu / std::pow(dot(r, r), 1.5));
}

// Two-body flight over t seconds (negative: back along the orbit), RK4.
void propagate(Vec& r, Vec& v, double t) {
    const int n = static_cast<int>(std::fabs(t) / 0.01) + 1;
    const double h = t / n;
    for (int i = 0; i < n; ++i) {
        const Vec k1r = v, k1v = gravity(r);
        const Vec k2r = v + k1v * (h / 2), k2v = gravity(r + k1r * (h / 2));
        const Vec k3r = v + k2v * (h / 2), k3v = gravity(r + k2r * (h / 2));
        const Vec k4r = v + k3v * h, k4v = gravity(r + k3r * h);
        r = r + (k1r + k2r * 2 + k3r * 2 + k4r) * (h / 6);
        v = v + (k1v + k2v * 2 + k3v * 2 + k4v) * (h / 6);
    }
}

using Matrix = double[3][3];

// R = Rx(a) Ry(b) Rz(g) of the scenario's AROT, and back.
void fromArot(const double (&e)[3], Matrix& m) {
    const double a = e[0] * kDeg, b = e[1] * kDeg, g = e[2] * kDeg;
    const Matrix rx = {{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}};
    const Matrix ry = {{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}};
    const Matrix rz = {{std::cos(g), std::sin(g), 0}, {-std::sin(g), std::cos(g), 0}, {0, 0, 1}};
    Matrix t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                t[i][j] += rx[i][k] * ry[k][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            m[i][j] = 0;
            for (int k = 0; k < 3; ++k)
                m[i][j] += t[i][k] * rz[k][j];
        }
}

// The columns: radial, along the track, orbit normal.
void orbitFrame(Vec r, Vec v, Matrix& m) {
    const Vec x = unit(r), z = unit(cross(r, v)), y = cross(z, x);
    const Vec cols[3] = {x, y, z};
    for (int j = 0; j < 3; ++j) {
        m[0][j] = cols[j].x;
        m[1][j] = cols[j].y;
        m[2][j] = cols[j].z;
    }
}

// Mission.scn with the spaceplane t seconds further along its orbit, turned
// with it so that it faces the same way against the orbit.
std::string missionMovedAlongOrbit(double t) {
    std::string scn = readFile(std::string(SIM_ROOT) + "/Scenarios/Mission.scn");
    const auto triple = [&](const char* key, double(&out)[3]) {
        std::smatch m;
        const std::regex re(std::string("  ") + key + " (\\S+) (\\S+) (\\S+)");
        if (!std::regex_search(scn, m, re)) return false;
        for (int i = 0; i < 3; ++i)
            out[i] = std::atof(m[i + 1].str().c_str());
        return true;
    };
    double p[3], u[3], a[3];
    if (!triple("RPOS", p) || !triple("RVEL", u) || !triple("AROT", a)) return "";
    Vec r{p[0], p[1], p[2]}, v{u[0], u[1], u[2]};
    Matrix before, after, rot, turned{};
    orbitFrame(r, v, before);
    fromArot(a, rot);
    propagate(r, v, t);
    orbitFrame(r, v, after);
    // turned = after * before^T * rot
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l)
                    turned[i][j] += after[i][k] * before[l][k] * rot[l][j];
    const double alpha = std::atan2(turned[1][2], turned[2][2]) / kDeg;
    const double beta = -std::asin(turned[0][2]) / kDeg;
    const double gamma = std::atan2(turned[0][1], turned[0][0]) / kDeg;
    char line[3][160];
    std::snprintf(line[0], sizeof line[0], "  RPOS %.3f %.3f %.3f", r.x, r.y, r.z);
    std::snprintf(line[1], sizeof line[1], "  RVEL %.4f %.4f %.4f", v.x, v.y, v.z);
    std::snprintf(line[2], sizeof line[2], "  AROT %.3f %.3f %.3f", alpha, beta, gamma);
    scn = std::regex_replace(scn, std::regex("  RPOS [^\\n]*"), line[0]);
    scn = std::regex_replace(scn, std::regex("  RVEL [^\\n]*"), line[1]);
    return std::regex_replace(scn, std::regex("  AROT [^\\n]*"), line[2]);
}

// ---- a flight and what must hold of it

struct Flight {
    HostsimResult run;
    std::string events, saved;
    std::vector<Row> rows;
};

Flight fly(const std::string& scenario, const std::string& script, const std::string& tag) {
    Flight f;
    const std::string events = tempPath(tag + ".jsonl"), saved = tempPath(tag + ".scn"),
                      csv = tempPath(tag + ".csv");
    f.run = runHostsim({scenario, "--until", kMissionUntil, "--script", script, "--save", saved,
                        "--events", events, "--record", csv, "--no-sound"});
    f.events = events;
    f.saved = readFile(saved);
    f.rows = rowsOf(readFile(csv), "Q1");
    return f;
}

// The guided way home as an entry guidance must fly it: a smooth entry
// within the load limit, propellant left for the thrusters, and a touchdown
// on the runway, aligned, gently, in its first third, then rest on it.
void expectAGuidedWayHome(const Flight& f) {
    ASSERT_EQ(f.run.status, 0) << f.run.err;
    const double entry = firstTime(f.events, "guidance", "\"phase\":\"entry\"");
    const std::string td = spaceplaneTouchdown(f.events);
    ASSERT_GT(entry, 0.0) << "no entry";
    ASSERT_FALSE(td.empty()) << "no touchdown";
    const double tdTime = number(td, "t");

    double lowest = INFINITY, climb = 0.0, qMax = 0.0, qWorst = INFINITY, peakG = 0.0;
    bool qBuilt = false;
    const Row* atTouchdown = nullptr;
    for (const Row& r : f.rows) {
        if (r["t"] < entry) continue;
        if (r["t"] >= tdTime) {
            atTouchdown = &r;
            break;
        }
        if (r["alt"] < 80000.0) {
            lowest = std::min(lowest, r["alt"]);
            climb = std::max(climb, r["alt"] - lowest);
        }
        qBuilt = qBuilt || r["dynp"] > 2000.0;
        qMax = std::max(qMax, r["dynp"]);
        if (qBuilt && r["mach"] >= 1.0) qWorst = std::min(qWorst, r["dynp"] / qMax);
        peakG = std::max(peakG, r["g"]);
    }
    ASSERT_NE(atTouchdown, nullptr);
    EXPECT_LT(climb, 1000.0) << "below 80 km the altitude climbs by at most 1 km";
    EXPECT_TRUE(qBuilt);
    EXPECT_GE(qWorst, 0.7) << "the dynamic pressure holds 70 % of its highest value to Mach 1";
    EXPECT_LE(peakG, 2.5);
    EXPECT_GT((*atTouchdown)["fuel"], 0.0) << "reaction-control propellant left";

    EXPECT_NE(td.find("\"runway\":\"15\""), std::string::npos) << td;
    EXPECT_GT(number(td, "along"), 0.0) << td;
    EXPECT_LT(number(td, "along"), kLength / 3) << "in the first third: " << td;
    EXPECT_LT(std::fabs(number(td, "off")), 0.5 * kWidth - 10.0) << "the main gear on it: " << td;
    EXPECT_GT(number(td, "vspeed"), -1.5) << td;
    EXPECT_LT(std::fabs(std::remainder((*atTouchdown)["heading"] - kHeading, 360.0)), 2.0);

    const auto block = vesselBlock(f.saved, "Q1");
    ASSERT_GE(block.size(), 3u);
    ASSERT_EQ(block[0], "  STATUS Landed Earth") << "at rest";
    double lon = 0, lat = 0;
    ASSERT_EQ(std::sscanf(block[1].c_str(), "  POS %lf %lf", &lon, &lat), 2) << block[1];
    const Place rest = onRunway(lon, lat);
    EXPECT_GT(rest.along, number(td, "along"));
    EXPECT_LT(rest.along, kLength) << "at rest on the runway";
    EXPECT_LT(std::fabs(rest.off), 0.5 * kWidth - 10.0);
}

std::string missionScript() {
    return std::string(SIM_ROOT) + "/Scenarios/Mission.script";
}

} // namespace

// The whole flight as run.sh flies it.
TEST(MissionE2E, FromTheLaunchStackToRestOnTheRunway) {
    const Flight f = fly("Mission", missionScript(), "mission");
    EXPECT_EQ(f.run.err.find("never fired"), std::string::npos) << f.run.err;

    // The phases, in order.
    const double phases[] = {
        firstTime(f.events, "message", "\"text\":\"AUTOPILOT\""),
        firstTime(f.events, "created", "\"name\":\"Q1-Transtage\""),
        firstTime(f.events, "created", "\"name\":\"Q1-Deorbit Stage\""),
        firstTime(f.events, "guidance", "\"phase\":\"entry\""),
        firstTime(f.events, "created", "\"name\":\"Q1-Shield\""),
        firstTime(f.events, "guidance", "\"phase\":\"terminal\""),
        firstTime(f.events, "guidance", "\"phase\":\"approach\""),
        firstTime(f.events, "guidance", "\"phase\":\"flare\""),
        firstTime(f.events, "touchdown", "\"name\":\"Q1\""),
        firstTime(f.events, "guidance", "\"phase\":\"done\""),
    };
    const char* names[] = {"autopilot",     "upper stage", "deorbit stage", "entry",     "shield",
                           "terminal area", "approach",    "flare",         "touchdown", "rest"};
    for (size_t i = 0; i < std::size(phases); ++i) {
        EXPECT_GE(phases[i], 0.0) << names[i] << " never happened";
        if (i > 0) {
            EXPECT_GT(phases[i], phases[i - 1]) << names[i] << " out of order";
        }
    }
    expectAGuidedWayHome(f);

    bool gearDown = false, shieldGone = false;
    for (const std::string& l : vesselBlock(f.saved, "Q1")) {
        gearDown = gearDown || l.find("GEAR 1 1.0000") != std::string::npos;
        shieldGone = shieldGone || l.find("SHIELDGONE 1") != std::string::npos;
    }
    EXPECT_TRUE(gearDown && shieldGone) << f.saved;
    const Row& last = f.rows.back();
    EXPECT_EQ(last["status"], 1.0);
    EXPECT_LT(last["groundspeed"], 0.05);
    EXPECT_GT(last["pitch"], -1.0) << "resting on the gear, not on the nose";
}

// Guidance, not a tuned script: the same holds when the start moves a minute
// along the orbit either way, or the deorbit burn starts 5 s early or late.
TEST(MissionE2E, GuidanceBringsItHomeFromAnEarlierOrLaterStartOrBurn) {
    const std::string script = readFile(missionScript());
    const std::string burn = " after 5 throttle main 1";
    ASSERT_NE(script.find(burn), std::string::npos) << "the deorbit burn's line";
    struct Case {
        const char* what;
        double alongOrbit; // s
        const char* burnAfter;
    };
    const Case cases[] = {
        {"start 60 s earlier", -60.0, " after 5 "},
        {"start 60 s later", 60.0, " after 5 "},
        {"burn 5 s early", 0.0, " after 0 "},
        {"burn 5 s late", 0.0, " after 10 "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tag = "variant" + std::to_string(n++);
        std::string scenario = std::string(SIM_ROOT) + "/Scenarios/Mission.scn";
        if (c.alongOrbit != 0.0) {
            scenario = tempPath(tag + "-start.scn");
            const std::string moved = missionMovedAlongOrbit(c.alongOrbit);
            ASSERT_FALSE(moved.empty());
            writeFile(scenario, moved);
        }
        std::string text = script;
        text.replace(text.find(burn), burn.size(), std::string(c.burnAfter) + "throttle main 1");
        const std::string scriptPath = tempPath(tag + ".script");
        writeFile(scriptPath, text);
        expectAGuidedWayHome(fly(scenario, scriptPath, tag));
    }
}
