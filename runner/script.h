// hostsim scripts: "TIME COMMAND ARGS...", one command per line, '#' starts a comment.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runner/conditions.h"
#include "runner/key_names.h"

namespace runner {

struct Command {
    double time = 0.0;
    // key, down, up, focus, delete, timeaccel, save, inspect, hud, target,
    // message, when, after, hold, throttle, adctrl, guide
    std::string name;
    // vessel name, file, factor text, the addressee of a message, the axis of
    // hold (pitch, aoa, bank, off), the group of throttle (main, retro,
    // hover), on or off of adctrl
    std::string arg;
    std::string messageName, messageText;
    std::string base, runway; // guide land BASE RUNWAY
    KeySpec key;
    double factor = 1.0; // timeaccel factor, hold angle (degrees), throttle level, after delay
    Condition condition; // when
    std::shared_ptr<const Command> then; // what when and after run
    int line = 0;
};

// The most when and after one line may chain: "when A after 1 when B key J"
// chains three.
constexpr int kMaxNesting = 16;

// Commands sorted by time (file order within one time). False with *error
// ("file:line: reason") on a bad line or an unreadable file.
bool parseScript(const std::string& path, std::vector<Command>* commands, std::string* error);
bool parseScriptText(const std::string& text, const std::string& path,
                     std::vector<Command>* commands, std::string* error);

// The command as a script line would write it after the time, for messages.
std::string describe(const Command& c);

} // namespace runner
