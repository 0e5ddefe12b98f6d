// A moving part (gear, doors, brakes, hatch, the bay's door or antenna): an
// integer state and a position from 0 to 1. A toggle starts a move; each frame's
// step moves the position and brings the part to rest one frame after it
// reaches its end.
#pragma once

#include <cmath>
#include <cstdio>

const int PART_AT_0 = 0; // at rest at position 0
const int PART_AT_1 = 1; // at rest at position 1
const int PART_TO_0 = 2; // moving towards 0
const int PART_TO_1 = 3; // moving towards 1

// A part at rest at 0 or moving towards 0 starts towards 1; any other towards 0.
inline void ToggleMovingPart(int& state) {
    state = (state == PART_AT_0 || state == PART_TO_0) ? PART_TO_1 : PART_TO_0;
}

// Moves a part by d for one frame. Returns false, changing nothing, when the
// part is not moving; otherwise the caller applies the position to its animation.
inline bool StepMovingPart(int& state, double& pos, double d) {
    if (state < PART_TO_0) return false;
    if (state == PART_TO_0) {
        if (!(pos > 0.0)) {
            state = PART_AT_0;
        } else {
            pos = pos - d < 0.0 ? 0.0 : pos - d;
        }
    } else if (!(pos < 1.0)) {
        state = PART_AT_1;
    } else {
        pos = pos + d > 1.0 ? 1.0 : pos + d;
    }
    return true;
}

// Reads "STATE [POSITION]" of a part's scenario line; what the line does not
// hold stays as it was (a toggle treats any other state as "at or towards 1").
// A position that is not a number from 0 to 1 makes the whole line ignored:
// false, nothing changed.
inline bool ReadMovingPart(const char* value, int& state, double& pos) {
    int s = state;
    double p = pos;
    const int read = std::sscanf(value, "%d%lf", &s, &p);
    if (read == 2 && !(p >= 0.0 && p <= 1.0)) return false;
    if (read >= 1) state = s;
    if (read == 2) pos = p;
    return true;
}
