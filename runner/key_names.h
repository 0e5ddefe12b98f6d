// Keys as hostsim scripts name them: [ctrl+|rctrl+|shift+|rshift+|alt+]...
// then a name of the simulator's key map (ESC, A-Z, 0-9, F1-F12, NUMPAD0-NUMPAD9,
// ADD, LBRACKET, PGUP, DELETE, ...) or a scan code 0xNN.
#pragma once

#include <string>
#include <vector>

namespace runner {

struct KeySpec {
    std::vector<int> modifiers; // in the order given
    int key = 0;
};

bool parseKeySpec(const std::string& text, KeySpec* result);

} // namespace runner
