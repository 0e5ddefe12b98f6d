// Keys as hostsim scripts name them: [ctrl+|rctrl+|shift+|rshift+|alt+]...
// then A-Z, 0-9, NUMPAD0-NUMPAD9 or a scan code 0xNN.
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
