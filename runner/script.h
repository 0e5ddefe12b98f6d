// hostsim scripts: "TIME COMMAND ARGS...", one command per line, '#' starts a comment.
#pragma once

#include <string>
#include <vector>

#include "runner/key_names.h"

namespace runner {

struct Command {
    double time = 0.0;
    std::string name; // key, down, up, focus, delete, timeaccel, save, inspect, hud, message
    std::string arg;  // vessel name, file, factor text, or the addressee of a message
    std::string messageName, messageText;
    KeySpec key;
    double factor = 1.0;
    int line = 0;
};

// Commands sorted by time (file order within one time). False with *error
// ("file:line: reason") on a bad line or an unreadable file.
bool parseScript(const std::string& path, std::vector<Command>* commands, std::string* error);
bool parseScriptText(const std::string& text, const std::string& path,
                     std::vector<Command>* commands, std::string* error);

} // namespace runner
