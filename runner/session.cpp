#include "runner/session.h"

#include <algorithm>
#include <cstdio>

#include "host/draw/hud.h"
#include "host/physics/vessel_loads.h"
#include "host/report/flight_data.h"
#include "host/report/output_file.h"
#include "host/report/vessel_report.h"
#include "host/api/platform.h"
#include "host/scenario/number_text.h"
#include "host/scenario/scenario_io.h"
#include "runner/flight_plot.h"
#include "runner/hud_json.h"
#include "runner/hud_png.h"
#include "runner/progress.h"

namespace runner {

namespace {
constexpr double kTimeEps = host::kSameTime;
}

Session::Session(host::World& world, const Options& options, std::string scriptPath)
    : world_(world), options_(options), scriptPath_(std::move(scriptPath)) {
    if (!options_.record.empty() || !options_.plot.empty())
        record_ = std::make_unique<FlightRecord>(options_.recordEvery);
}

void Session::warn(const Command& c, const std::string& what) {
    std::fprintf(stderr, "%s:%d: warning: %s\n", scriptPath_.c_str(), c.line, what.c_str());
}

// Modifiers go down first and come up after the key, as a person's fingers do.
void Session::keyEvents(const KeySpec& k, bool down, bool up) {
    if (down) {
        for (int m : k.modifiers)
            world_.keyDown(m);
        world_.keyDown(k.key);
    }
    if (up) {
        world_.keyUp(k.key);
        for (auto it = k.modifiers.rbegin(); it != k.modifiers.rend(); ++it)
            world_.keyUp(*it);
    }
}

void Session::sendMessage(const Command& c) {
    typedef void (*SendFn)(VESSEL*, const char*, const char*);
    host::HostLibrary* lib = host::findHostLibrary(world_, "Modules\\hailpost");
    if (!lib) lib = host::loadHostLibrary(world_, "Modules\\hailpost");
    FARPROC proc = lib ? GetProcAddress(reinterpret_cast<HMODULE>(lib), "SendCMessage") : nullptr;
    if (!proc) {
        warn(c, "message module not available, message dropped");
        return;
    }
    host::Vessel* to = world_.findVessel(c.arg);
    if (!to || !to->iface) {
        warn(c, "no vessel " + c.arg + ", message dropped");
        return;
    }
    reinterpret_cast<SendFn>(proc)(to->iface, c.messageName.c_str(), c.messageText.c_str());
}

// The focus vessel's HUD at the paint record of an 800 x 600 screen: a PNG
// picture, or the drawn items as JSON for a path ending in ".json".
bool Session::writeHud(const std::string& path, std::string* error) {
    host::Vessel* focus = world_.focus();
    HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    if (!focus) {
        *error = "no focus vessel for the HUD picture " + path;
        return false;
    }
    const host::DrawSurface surface = host::drawHud(world_, *focus, hps);
    if (host::endsWithNoCase(path, ".json"))
        return host::writeWholeFile(path, hudJson(surface, hps, world_.hudMode()), error);
    if (!renderHudPng(surface, hps, path.c_str(), error)) {
        if (error->empty()) *error = "cannot write " + path;
        return false;
    }
    return true;
}

// Queued after every command of the same time or earlier.
void Session::schedule(Command c) {
    const auto at =
        std::upper_bound(queue_.begin() + static_cast<std::ptrdiff_t>(next_), queue_.end(), c.time,
                         [](double t, const Command& q) { return t < q.time - kTimeEps; });
    queue_.insert(at, std::move(c));
}

void Session::hold(const Command& c) {
    if (c.arg == "pitch")
        pilot_.holdPitch(c.factor);
    else if (c.arg == "aoa")
        pilot_.holdAoa(c.factor);
    else if (c.arg == "bank")
        pilot_.holdBank(c.factor);
    else
        pilot_.release();
}

// As a joystick throttle: the named group's level through the vessel API.
void Session::throttle(const Command& c) {
    host::Vessel* focus = world_.focus();
    if (!focus || !focus->iface) {
        warn(c, "no focus vessel to throttle");
        return;
    }
    const THGROUP_TYPE group =
        c.arg == "main" ? THGROUP_MAIN : (c.arg == "retro" ? THGROUP_RETRO : THGROUP_HOVER);
    focus->iface->SetThrusterGroupLevel(group, c.factor);
}

// Writes one output: save, inspect or hud. A failure is reported with
// `where` and makes the run fail.
void Session::output(const std::string& kind, const std::string& path, const std::string& where) {
    std::string error;
    bool ok = false;
    if (kind == "save")
        ok = host::saveScenario(world_, path, &error);
    else if (kind == "inspect")
        ok = host::writeInspect(world_, path, &error);
    else if (kind == "hud")
        ok = writeHud(path, &error);
    else if (kind == "events")
        ok = world_.events().write(path, &error);
    else if (kind == "record")
        ok = record_->writeCsv(path, &error);
    else if (kind == "plot")
        ok = writePlot(path, &error);
    if (ok) return;
    if (error.empty()) error = "cannot write " + path;
    std::fprintf(stderr, "%s: error: %s\n", where.c_str(), error.c_str());
    failed_ = true;
}

void Session::execute(const Command& c) {
    const std::string& n = c.name;
    if (n == "key") {
        keyEvents(c.key, true, true);
    } else if (n == "down") {
        keyEvents(c.key, true, false);
    } else if (n == "up") {
        keyEvents(c.key, false, true);
    } else if (n == "focus") {
        if (!world_.setFocus(world_.findVessel(c.arg))) warn(c, "cannot focus " + c.arg);
    } else if (n == "delete") {
        if (!world_.requestDelete(world_.findVessel(c.arg))) warn(c, "no vessel " + c.arg);
        world_.flushDeletions();
    } else if (n == "timeaccel") {
        world_.setTimeAccel(c.factor);
    } else if (n == "target") {
        const std::string name = c.arg == "off" ? "" : c.arg;
        if (!name.empty() && !world_.findVessel(name) && !world_.findBase(name))
            warn(c, "no vessel or base " + name + " to target now");
        world_.setHudTarget(name);
    } else if (n == "save" || n == "inspect" || n == "hud") {
        output(n, c.arg, scriptPath_ + ":" + std::to_string(c.line));
    } else if (n == "message") {
        sendMessage(c);
    } else if (n == "when") {
        triggers_.push_back({c, false});
    } else if (n == "after" && c.then) {
        Command later = *c.then;
        later.time = world_.simTime() + c.factor;
        schedule(std::move(later));
    } else if (n == "hold") {
        hold(c);
    } else if (n == "throttle") {
        throttle(c);
    } else if (n == "guide") {
        guide(c);
    } else if (n == "adctrl") {
        adctrl(c);
    }
    world_.flushDeletions();
    world_.checkDebugLine();
}

// Runs the queued commands due by now and the triggers whose condition holds,
// until none is left: a trigger armed by another one is tested in the same
// frame, and "after 0" runs at once. Each trigger fires once.
void Session::runDue() {
    // Instruments are read once per vessel until a command changes the world.
    readings_.clear();
    for (bool progressed = true; progressed;) {
        progressed = false;
        while (next_ < queue_.size() && queue_[next_].time <= world_.simTime() + kTimeEps) {
            const Command c = std::move(queue_[next_++]);
            execute(c);
            readings_.clear();
            progressed = true;
        }
        for (size_t i = 0; i < triggers_.size(); ++i) {
            if (triggers_[i].fired ||
                !conditionHolds(triggers_[i].when.condition, world_, readings_))
                continue;
            triggers_[i].fired = true;
            const Command then = *triggers_[i].when.then;
            execute(then);
            readings_.clear();
            progressed = true;
        }
        // A fired trigger is done with: later frames test only those waiting.
        if (progressed) std::erase_if(triggers_, [](const Trigger& t) { return t.fired; });
    }
    // The commands run leave the queue in one go once they are half of it,
    // so each command is moved a bounded number of times on average.
    if (next_ > queue_.size() / 2) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(next_));
        next_ = 0;
    }
}

// The test pilot moves the stick every frame while it holds something, and
// centres it once when released.
void Session::guide(const Command& c) {
    if (c.arg == "off") {
        if (guiding_) pilot_.release();
        if (brakesHeld_) {
            world_.keyUp(OAPI_KEY_COMMA);
            world_.keyUp(OAPI_KEY_PERIOD);
            brakesHeld_ = false;
        }
        guiding_ = false;
        world_.setLandingTarget({});
        return;
    }
    const host::Base* base = world_.findBase(c.base);
    host::LandingTarget target;
    if (!base) {
        warn(c, "no base " + c.base + ", not guided");
        return;
    }
    if (!host::findRunway(*base, c.runway, &target)) {
        warn(c, "base " + c.base + " has no runway " + c.runway + ", not guided");
        return;
    }
    world_.setLandingTarget(target);
    guiding_ = false;
    host::Vessel* focus = world_.focus();
    if (!focus || !focus->iface) {
        warn(c, "no focus vessel to guide");
        return;
    }
    guidance_.engage(guidanceReadings(*focus, 0.0));
    guiding_ = true;
    speedBrakesOut_ = false;
    loggedPhase_ = guidance::Phase::Done;
    focus->iface->SetADCtrlMode(7u); // the control surfaces fly with the stick
}

guidance::Readings Session::guidanceReadings(const host::Vessel& v, double dt) const {
    // What the guidance reads: the orbit only while it waits for the entry.
    host::FlightData d;
    unsigned parts = host::kFlightAir | host::kFlightAoa | host::kFlightHorizon |
                     host::kFlightPlace | host::kFlightEngines;
    if (!guiding_ || guidance_.phase() == guidance::Phase::Coast) parts |= host::kFlightOrbit;
    host::fillFlightData(v, parts, &d);
    const host::LandingTarget& target = world_.landingTarget();
    const host::Planet& planet = world_.planet();
    const host::RunwayOffset o =
        host::runwayOffset(target, d.lon * RAD, d.lat * RAD, planet.radius);
    const VECTOR3 ground = tmul(host::vesselHorizon(v), host::vesselGroundVelocity(v));
    guidance::Readings r;
    r.alt = d.alt;
    r.periapsis = d.peri;
    r.radius = length(v.pos);
    r.vspeed = d.vspeed;
    r.groundspeed = d.groundspeed;
    r.track = std::atan2(ground.x, ground.z) * DEG;
    r.airspeed = d.airspeed;
    r.mach = d.mach;
    r.aoa = d.aoa;
    r.dynp = d.dynp;
    const VECTOR3 up = v.pos / std::max(r.radius, 1.0);
    const VECTOR3 across = v.vel - up * dotp(v.vel, up);
    r.orbitalSpeed = length(across);
    r.gravity = planet.mu / std::max(r.radius * r.radius, 1.0);
    // The accelerometers less the engines: the air's push, split along and
    // across the airspeed (the vessel frame).
    const double mass = v.mass();
    const VECTOR3 airspeed = host::vesselAirData(v).shipAirspeed;
    if (mass > 0.0 && !v.landed && length(airspeed) > 1e-6) {
        const VECTOR3 f = v.lastForces.total - v.lastForces.weight - v.lastForces.thrust;
        const VECTOR3 a = f / mass, u = airspeed / length(airspeed);
        r.drag = -dotp(a, u);
        r.lift = length(a + u * r.drag);
    }
    r.lat = d.lat;
    r.lon = d.lon;
    r.thresholdLat = target.lat * DEG;
    r.thresholdLon = target.lng * DEG;
    r.runwayHeading = target.heading * DEG;
    r.along = o.along;
    r.off = o.off;
    r.planetRadius = planet.radius;
    r.dt = dt;
    r.landed = d.landed || v.groundContact; // the pilot feels the wheels touch
    return r;
}

void Session::flyGuidance(double dt) {
    host::Vessel* focus = world_.focus();
    if (!guiding_ || !focus || !focus->iface || !world_.landingTarget().valid()) return;
    if (guidance_.waitingAbove(length(focus->pos) - world_.planet().radius)) return;
    const guidance::Inputs in = guidance_.step(guidanceReadings(*focus, dt));
    if (guidance_.phase() != loggedPhase_) {
        loggedPhase_ = guidance_.phase();
        world_.logEvent("guidance",
                        {host::EventField::str("name", focus->name),
                         host::EventField::str("phase", guidance::phaseName(loggedPhase_))});
    }
    // Above the atmosphere the script flies: the stick is left alone.
    if (loggedPhase_ == guidance::Phase::Coast) return;
    if (in.holdAoa) pilot_.holdAoa(in.aoa);
    if (in.holdBank) pilot_.holdBank(in.bank);
    if (!in.holdAoa && !in.holdBank) pilot_.release();
    KeySpec k;
    if (in.gearDown) {
        k.key = OAPI_KEY_G;
        keyEvents(k, true, true);
    }
    if (in.speedBrakes != speedBrakesOut_) {
        k.key = OAPI_KEY_B;
        keyEvents(k, true, true);
        speedBrakesOut_ = in.speedBrakes;
    }
    // Ctrl+Numpad/ switches the reaction control off and on.
    const bool rcsOn = focus->pilot.rcsMode != host::kRcsOff;
    if ((in.reactionControl > 0 && !rcsOn) || (in.reactionControl < 0 && rcsOn)) {
        k.key = OAPI_KEY_DIVIDE;
        k.modifiers = {OAPI_KEY_LCONTROL};
        keyEvents(k, true, true);
        k.modifiers.clear();
    }
    if (in.wheelBrakes && !brakesHeld_) {
        world_.keyDown(OAPI_KEY_COMMA);
        world_.keyDown(OAPI_KEY_PERIOD);
        brakesHeld_ = true;
    }
}

void Session::flyPilot(double dt) {
    flyGuidance(dt);
    host::Vessel* focus = world_.focus();
    if (!focus || !focus->iface || (!pilot_.active() && !stickMoved_)) return;
    const Stick s = pilot_.command(readInstruments(*focus->iface), dt);
    world_.setStick(s.pitch, s.yaw, s.bank);
    if (s.trimming) focus->iface->SetControlSurfaceLevel(AIRCTRL_ELEVATORTRIM, s.trim);
    stickMoved_ = pilot_.active();
}

// As the pilot's panel switch: elevator, rudder and ailerons together.
void Session::adctrl(const Command& c) {
    host::Vessel* focus = world_.focus();
    if (!focus || !focus->iface) {
        warn(c, "no focus vessel for adctrl");
        return;
    }
    focus->iface->SetADCtrlMode(c.arg == "on" ? 7u : 0u);
}

// The focus vessel's flight against time, with the run's events marked.
bool Session::writePlot(const std::string& path, std::string* error) {
    const auto& series = record_->focusSeries();
    if (series.empty()) {
        *error = "nothing recorded to plot in " + path;
        return false;
    }
    const std::string name = series.back().vessel;
    const std::vector<PlotEvent> events = plotEvents(world_.events().entries(), name);
    std::vector<PlotPlace> bases;
    for (const auto& b : world_.bases())
        bases.push_back({b->name, b->lng * DEG, b->lat * DEG});
    PlotRunway runway{world_.landingTarget(), world_.planet().radius};
    return writeFlightPlot(series, events, name + ", " + options_.scenario, path, error, bases,
                           runway.target.valid() ? &runway : nullptr);
}

void Session::writeOutputs() {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"save", &options_.save},     {"inspect", &options_.inspect}, {"hud", &options_.hud},
        {"events", &options_.events}, {"record", &options_.record},   {"plot", &options_.plot}};
    for (const auto& [kind, path] : outputs)
        if (!path->empty()) output(kind, *path, "hostsim");
    // Fired triggers leave the list, so those left never fired.
    for (const Trigger& tr : triggers_)
        std::fprintf(stderr, "%s:%d: note: never fired: %s\n", scriptPath_.c_str(), tr.when.line,
                     describe(tr.when).c_str());
}

int Session::run(const std::vector<Command>& commands) {
    queue_ = commands;
    next_ = 0;
    Progress progress(options_.until, stderrIsTerminal());
    long frames = 0;
    for (;;) {
        runDue();
        // A class file that cannot be read (a vessel made during the last
        // frame or command) fails the run; the world said why.
        if (!world_.errors().empty()) return 2;
        if (record_) record_->sample(world_);
        if (world_.simTime() >= options_.until - kTimeEps) break;
        if (frames == options_.maxFrames) {
            // The run did not reach --until: no final output is written, so
            // none can be taken for the state at the end, and files of an
            // earlier run stay as they were.
            progress.finish();
            std::fprintf(stderr,
                         "hostsim: --until %s asks for more than %ld frames (stopped at %s s); "
                         "raise the limit with --max-frames N\n",
                         host::fixedNumber(options_.until, 3).c_str(), options_.maxFrames,
                         host::fixedNumber(world_.simTime(), 3).c_str());
            return 2;
        }
        // The last frame is cut short to end at --until itself.
        flyPilot(world_.frameLength(options_.until));
        world_.stepUntil(options_.until);
        if (frameObserver_) frameObserver_(world_);
        ++frames;
        progress.update(world_.simTime());
    }
    progress.finish();
    for (size_t i = next_; i < queue_.size(); ++i) {
        const Command& c = queue_[i];
        warn(c, "command at " + host::fixedNumber(c.time, 3) +
                    " s comes after the end of the run (" + host::fixedNumber(options_.until, 3) +
                    " s), not run");
    }
    writeOutputs();
    return failed_ ? 1 : 0;
}

} // namespace runner
