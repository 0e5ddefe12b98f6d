#include "runner/session.h"

#include <cstdio>

#include "host/draw/hud.h"
#include "host/report/vessel_report.h"
#include "host/api/platform.h"
#include "host/scenario/number_text.h"
#include "host/scenario/scenario_io.h"
#include "runner/hud_png.h"

namespace runner {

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

// The focus vessel's HUD at the paint record of an 800 x 600 screen.
bool Session::writeHud(const std::string& path, std::string* error) {
    host::Vessel* focus = world_.focus();
    HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    if (!focus) {
        *error = "no focus vessel for the HUD picture " + path;
        return false;
    }
    const host::DrawSurface surface = host::drawHud(world_, *focus, hps);
    if (!renderHudPng(surface, hps, path.c_str(), error)) {
        if (error->empty()) *error = "cannot write " + path;
        return false;
    }
    return true;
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
    } else if (n == "save" || n == "inspect" || n == "hud") {
        output(n, c.arg, scriptPath_ + ":" + std::to_string(c.line));
    } else if (n == "message") {
        sendMessage(c);
    }
    world_.flushDeletions();
    world_.checkDebugLine();
}

int Session::run(const std::vector<Command>& commands) {
    const double eps = 1e-6;
    size_t next = 0;
    for (;;) {
        const double t = world_.simTime();
        while (next < commands.size() && commands[next].time <= t + eps)
            execute(commands[next++]);
        if (t >= options_.until - eps) break;
        world_.step();
    }
    while (next < commands.size() && commands[next].time <= options_.until + eps)
        execute(commands[next++]);
    for (; next < commands.size(); ++next)
        warn(commands[next], "command at " + host::fixedNumber(commands[next].time, 3) +
                                 " s comes after the end of the run (" +
                                 host::fixedNumber(options_.until, 3) + " s), not run");
    const std::pair<const char*, const std::string*> outputs[] = {{"save", &options_.save},
                                                                  {"inspect", &options_.inspect},
                                                                  {"hud", &options_.hud},
                                                                  {"events", &options_.events}};
    for (const auto& [kind, path] : outputs)
        if (!path->empty()) output(kind, *path, "hostsim");
    return failed_ ? 1 : 0;
}

} // namespace runner
