/*
 * Turns the text of a scenario into vessels in a world, in stages whose order matters. Parser
 * first sorts the whole text into a ParsedScenario, leaving the vessels' own lines as text.
 * loadScenarioText then sets date and wind, has loadShip build each vessel and hand it its lines,
 * and calls link for attachments and docks once all vessels have been tried, since a line may name
 * one further down. Focus and the post-creation callbacks come after that. Bad lines become
 * warnings and loading goes on; loadScenario fails only when the file cannot be read.
 */
#include <cctype>
#include <cstdio>
#include <sstream>

#include "host/scenario/input_file.h"
#include "host/scenario/load_state.h"
#include "host/scenario/number_text.h"
#include "host/scenario/scenario_file.h"
#include "host/scenario/scenario_io.h"
#include "host/world/vessel_records.h"
#include "host/world/vessel_state.h"
#include "host/world/world.h"

namespace host {

namespace {

struct ShipBlock {
    std::string name, className;
    int line = 0; // of the "Name:Class" line
    ScenarioFile lines;
};

struct ParsedScenario {
    bool hasDate = false;
    double mjd = 0.0;
    bool hasWind = false;
    double wind[2] = {0.0, 0.0}; // m/s, degrees clockwise from north it blows from
    std::string focus;
    std::vector<ShipBlock> ships;
};

std::string upper(std::string s) {
    for (auto& c : s)
        c = (char)std::toupper((unsigned char)c);
    return s;
}

// Line-driven state machine: section_ and ship_ hold what is open, and handle judges each line by
// them. A Parser is good for one parse, because the result is moved out and the line count is not
// reset.
class Parser {
  public:
    Parser(World& w, const std::string& name) : world_(w), name_(name) {}

    ParsedScenario parse(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Counted before blank and ';' lines are skipped, so that warnings give the line
            // number in the file. The skipping is also why a block stores a number beside each of
            // its lines.
            ++lineNo_;
            const std::string line = trim(raw);
            if (line.empty() || line[0] == ';') continue;
            handle(line);
        }
        // A block reaches out_ only at its END, so one still open here is reported and its vessel
        // is not created.
        if (ship_) warn("vessel block of " + ship_->name + " has no END");
        if (section_ != Section::None) warn("section not closed at end of file");
        return std::move(out_);
    }

  private:
    enum class Section { None, Environment, Focus, Ships, Other };

    void warn(const std::string& what) { world_.warn(name_ + ":" + std::to_string(lineNo_), what); }

    void handle(const std::string& line) {
        const std::string u = upper(line);
        // An open block comes before the sections: until a line is exactly END, everything belongs
        // to the vessel, even a line that looks like a section keyword.
        if (ship_) {
            if (u == "END") {
                out_.ships.push_back(std::move(*ship_));
                ship_.reset();
            } else {
                ship_->lines.lines.push_back(line);
                ship_->lines.lineNumbers.push_back(lineNo_);
            }
            return;
        }
        if (section_ == Section::None) {
            if (u == "BEGIN_ENVIRONMENT")
                section_ = Section::Environment;
            else if (u == "BEGIN_FOCUS")
                section_ = Section::Focus;
            else if (u == "BEGIN_SHIPS")
                section_ = Section::Ships;
            else if (u.rfind("BEGIN_", 0) == 0) {
                // Any other section is skipped without warnings up to its own end line: BEGIN_DESC
                // sets otherEnd_ to END_DESC, the 6 being the length of BEGIN_.
                section_ = Section::Other;
                otherEnd_ = "END_" + u.substr(6);
            } else
                warn("unknown scenario line '" + line + "'");
            return;
        }
        if (section_ == Section::Other) {
            if (u == otherEnd_) section_ = Section::None;
            return;
        }
        if (u == "END_ENVIRONMENT" || u == "END_FOCUS" || u == "END_SHIPS") {
            section_ = Section::None;
            return;
        }
        if (section_ == Section::Environment)
            environment(line, u);
        else if (section_ == Section::Focus)
            focus(line, u);
        else
            shipHeader(line);
    }

    void environment(const std::string& line, const std::string& u) {
        if (u.rfind("DATE", 0) == 0) {
            char kind[16] = {};
            int used = 0;
            double value;
            // %n stores how far sscanf got without adding to its return value, so 1 means the word
            // was read. In "Date MJD 51982.5" the scan starts after Date, used becomes 4 (the
            // blank and MJD), and the number is read from offset 8. A kind other than MJD falls
            // through to the warning below.
            if (std::sscanf(line.c_str() + 4, "%15s%n", kind, &used) == 1 && upper(kind) == "MJD") {
                const NumberRead got = readNumbers(line.c_str() + 4 + used, &value, 1);
                if (got == NumberRead::Ok) {
                    out_.hasDate = true;
                    out_.mjd = value;
                    return;
                }
                if (got == NumberRead::OutOfRange) {
                    warn("number not finite or beyond 1e12 in scenario line '" + line +
                         "', line ignored");
                    return;
                }
            }
            warn("cannot read scenario line '" + line + "'");
            return;
        }
        // The test on the fifth character keeps out a longer word such as Window. A bare Wind gets
        // in, finds no number and ends in the warning that shows the syntax, as does a negative
        // speed.
        if (u.rfind("WIND", 0) == 0 && (line.size() == 4 || std::isspace((unsigned char)line[4]))) {
            const NumberRead got = readNumbers(line.c_str() + 4, out_.wind, 2);
            if (got == NumberRead::Ok && out_.wind[0] >= 0.0)
                out_.hasWind = true;
            else if (got == NumberRead::OutOfRange)
                warn("number not finite or beyond 1e12 in scenario line '" + line +
                     "', line ignored");
            else
                warn("cannot read scenario line '" + line + "' (Wind SPEED FROM)");
            return;
        }
        warn("unknown scenario line '" + line + "'");
    }

    void focus(const std::string& line, const std::string& u) {
        if (u.rfind("SHIP", 0) == 0 && line.size() > 4 && std::isspace((unsigned char)line[4])) {
            out_.focus = trim(line.substr(4));
            return;
        }
        warn("unknown scenario line '" + line + "'");
    }

    void shipHeader(const std::string& line) {
        // Splits at the first colon, so a further colon goes to the class name. The line is
        // already trimmed, so a colon that is neither first nor last has a non-blank character on
        // both sides, and neither name comes out empty.
        const auto colon = line.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 >= line.size()) {
            warn("cannot read vessel line '" + line + "'");
            return;
        }
        ship_ = std::make_unique<ShipBlock>();
        ship_->name = trim(line.substr(0, colon));
        ship_->className = trim(line.substr(colon + 1));
        ship_->lines.path = name_;
        ship_->line = lineNo_;
    }

    World& world_;
    std::string name_;
    int lineNo_ = 0;
    Section section_ = Section::None;
    std::string otherEnd_;
    std::unique_ptr<ShipBlock> ship_;
    ParsedScenario out_;
};

// vessel is null when it was not created. state.file points into the ShipBlock, so the
// ParsedScenario has to outlive this; link still takes the path for its warnings from there.
struct Loaded {
    Vessel* vessel;
    LoadState state;
};

// A vessel in free flight whose RPOS lines were all refused would start at
// the planet's centre, and be flung out of the world by the first frame. The
// first refused line's number and the reason; 0 when the position stands.
int refusedPosition(const ScenarioFile& block, std::string* why) {
    bool landed = false, accepted = false;
    int refused = 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& text = block.lines[i];
        const size_t end = text.find_first_of(" \t");
        const std::string key = upper(text.substr(0, end));
        const char* rest = text.c_str() + (end == std::string::npos ? text.size() : end);
        if (key == "STATUS") {
            std::istringstream in(rest);
            std::string mode;
            in >> mode;
            landed = upper(mode) == "LANDED";
        } else if (key == "RPOS") {
            double r[3];
            const NumberRead got = readNumbers(rest, r, 3);
            if (got == NumberRead::Ok) {
                accepted = true;
            } else if (!refused) {
                refused = block.lineNumbers[i];
                *why = (got == NumberRead::OutOfRange ? "number not finite or beyond 1e12 in '"
                                                      : "cannot read '") +
                       text + "'";
            }
        }
    }
    // One readable RPOS is enough whatever the others hold, and a landed vessel needs none. A
    // block with no RPOS line at all also gives 0, since refused was not set.
    return landed || accepted ? 0 : refused;
}

void loadShip(World& world, ShipBlock& ship, Loaded& out) {
    std::string reason;
    if (const int line = refusedPosition(ship.lines, &reason)) {
        out.vessel = nullptr;
        reason = "position refused (" + reason + "), it would start at the planet's centre";
        world.warn(ship.lines.path + ":" + std::to_string(line), "vessel " + ship.name +
                                                                     " of class " + ship.className +
                                                                     " not created: " + reason);
        world.logEvent("create_failed", {EventField::str("name", ship.name),
                                         EventField::str("class", ship.className),
                                         EventField::str("reason", reason)});
        return;
    }
    out.vessel = world.buildVessel(ship.name, ship.className, &reason);
    if (!out.vessel) {
        world.warn(ship.lines.path + ":" + std::to_string(ship.line),
                   "vessel " + ship.name + " of class " + ship.className +
                       " not created: " + reason);
        return;
    }
    LoadState& ls = out.state;
    ls.vs.version = 2;
    // Tanks are empty unless PRPLEVEL fills them.
    ls.vs.flag = VS_FUELRESET;
    ls.vs.rbody = toHandle(&world.planet());
    ls.file = &ship.lines;
    auto* v2 = out.vessel->iface2();
    // Points at this vessel's state only while its module reads the lines. It is cleared before
    // the status is applied, so calls made after that do not find a finished load.
    world.activeLoad = &ls;
    if (v2) v2->clbkLoadStateEx(toHandle(&ship.lines), &ls.vs);
    world.activeLoad = nullptr;
    ls.bindLists();
    if (v2)
        v2->clbkSetStateEx(&ls.vs);
    else
        applyStatus(*out.vessel, ls.vs);
    world.logEvent("created",
                   {EventField::str("name", ship.name), EventField::str("class", ship.className)});
}

void link(World& world, std::vector<std::unique_ptr<Loaded>>& loaded) {
    for (auto& l : loaded) {
        Vessel* v = l->vessel;
        if (!v || !world.findVessel(toHandle(v))) continue;
        for (const PendingAttach& a : l->state.attach) {
            Vessel* parent = world.findVessel(a.parent);
            // The names cross over: childPoint indexes the child's parentPoints, parentPoint the
            // parent's childPoints. Numbers start at 0, so a parent with two such points accepts 0
            // and 1. The sign is tested before the cast, which would turn -1 into a huge number.
            if (!parent || a.childPoint < 0 || a.parentPoint < 0 ||
                (size_t)a.childPoint >= v->parentPoints.size() ||
                (size_t)a.parentPoint >= parent->childPoints.size()) {
                world.warn(l->state.file->path + ":" + std::to_string(a.line),
                           v->name + ": cannot attach to " + a.parent);
                continue;
            }
            attachChild(*parent, parent->childPoints[a.parentPoint].get(), *v,
                        v->parentPoints[a.childPoint].get());
        }
        for (const PendingDock& d : l->state.docks) {
            Vessel* other = world.findVessel(d.remote);
            const std::string where = l->state.file->path + ":" + std::to_string(d.line);
            if (!other || d.port < 0 || d.remotePort < 0 || (size_t)d.port >= v->docks.size() ||
                (size_t)d.remotePort >= other->docks.size()) {
                world.warn(where, v->name + ": no port " + std::to_string(d.remotePort) + " of " +
                                      d.remote + " to dock port " + std::to_string(d.port) + " to");
                continue;
            }
            Dock* own = v->docks[d.port].get();
            Dock* remote = other->docks[d.remotePort].get();
            // Both sides of a docked pair list each other: the second line finds it mated.
            if (own->matePort == remote && remote->matePort == own) continue;
            if (!mateDocks(own, remote))
                world.warn(where, v->name + ": port " + std::to_string(d.port) +
                                      " cannot dock to port " + std::to_string(d.remotePort) +
                                      " of " + d.remote + ": in use or the vessel's own");
        }
    }
}

} // namespace

void loadScenarioText(World& world, const std::string& text, const std::string& name) {
    Parser parser(world, name);
    ParsedScenario sc = parser.parse(text);
    // Date and wind go in before the vessels are built, so that module code run during loading
    // finds them set.
    if (sc.hasDate) world.setMjd(sc.mjd);
    if (sc.hasWind) {
        world.planet().windSpeed = sc.wind[0];
        world.planet().windFrom = sc.wind[1];
    }
    std::vector<std::unique_ptr<Loaded>> loaded;
    for (auto& ship : sc.ships) {
        loaded.push_back(std::make_unique<Loaded>());
        loadShip(world, ship, *loaded.back());
    }
    link(world, loaded);
    Vessel* focus = sc.focus.empty() ? nullptr : world.findVessel(sc.focus);
    if (!sc.focus.empty() && !focus) world.warn(name, "focus vessel " + sc.focus + " not found");
    // With no focus named, found or accepted, the first vessel in the world's list that setFocus
    // accepts gets it. A world that already has a focus keeps it.
    if (!focus || !world.setFocus(focus))
        for (auto& v : world.vessels())
            if (!world.focus() && world.setFocus(v.get())) break;
    world.chooseHudMode();
    // Runs after links and focus are settled, so a module sees the finished scene. Each vessel is
    // looked up again because an earlier callback may have removed it.
    for (auto& l : loaded)
        if (l->vessel && world.findVessel(toHandle(l->vessel)))
            if (auto* v2 = l->vessel->iface2()) v2->clbkPostCreation();
    world.checkDebugLine();
}

bool loadScenario(World& world, const std::string& path, std::string* error) {
    std::string text, reason;
    const InputRead got = readInputFile(path, &text, &reason);
    if (got != InputRead::Ok) {
        // Missing gets its own wording here; other failures keep the reason from readInputFile.
        // error may be null, and the world is still untouched on this path.
        if (got == InputRead::Missing) reason = "no such file";
        if (error) *error = path + ": cannot read scenario file: " + reason;
        return false;
    }
    loadScenarioText(world, text, path);
    return true;
}

} // namespace host
