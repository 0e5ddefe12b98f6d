#include "runner/session.h"

#include <cstdio>

#include "host/draw/hud.h"
#include "host/report/vessel_report.h"
#include "host/api/platform.h"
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
bool Session::writeHud(const std::string& path) {
    host::Vessel* focus = world_.focus();
    HUDPAINTSPEC hps{800, 600, 400, 300, 10.0, 20};
    if (!focus) {
        std::fprintf(stderr, "hostsim: no focus vessel for the HUD picture %s\n", path.c_str());
        return false;
    }
    const host::DrawSurface surface = host::drawHud(world_, *focus, hps);
    if (!renderHudPng(surface, hps, path.c_str())) {
        std::fprintf(stderr, "hostsim: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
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
    } else if (n == "save") {
        if (!host::saveScenario(world_, c.arg)) failed_ = true;
    } else if (n == "inspect") {
        if (!host::writeInspect(world_, c.arg)) failed_ = true;
    } else if (n == "hud") {
        if (!writeHud(c.arg)) failed_ = true;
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
    auto check = [&](bool ok, const std::string& path) {
        if (!ok) {
            std::fprintf(stderr, "hostsim: cannot write %s\n", path.c_str());
            failed_ = true;
        }
    };
    if (!options_.save.empty()) check(host::saveScenario(world_, options_.save), options_.save);
    if (!options_.inspect.empty())
        check(host::writeInspect(world_, options_.inspect), options_.inspect);
    if (!options_.hud.empty() && !writeHud(options_.hud)) failed_ = true;
    if (!options_.events.empty()) check(world_.events().write(options_.events), options_.events);
    return failed_ ? 1 : 0;
}

} // namespace runner
