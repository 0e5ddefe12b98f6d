// Held keys: 256 bytes, bit 0x80 set while a key is down.
#pragma once

#include <cstring>

namespace host {

struct Keyboard {
    char state[256] = {};
    void press(int code) { state[code & 0xFF] = (char)0x80; }
    void release(int code) { state[code & 0xFF] = 0; }
    bool held(int code) const { return (state[code & 0xFF] & 0x80) != 0; }
    void clear() { std::memset(state, 0, sizeof state); }
};

} // namespace host
