// Buffered key events and delayed-key acceptance.
#include "host/world/pilot_keys.h"
#include "host/world/world.h"

namespace host {

// The focus vessel's module sees the event first; a key-down it leaves is the host's.
static void deliver(World& w, int code, bool down) {
    if (Vessel* f = w.focus())
        if (auto* c = f->callbacks)
            if (!c->clbkConsumeBufferedKey((DWORD)code, down, w.keyboard().state) && down &&
                !f->pendingDelete)
                pilotKeyDown(w, *f, code);
    w.flushDeletions();
    w.checkDebugLine();
}

void World::keyDown(int code) {
    keyboard_.press(code);
    deliver(*this, code, true);
}

void World::keyUp(int code) {
    keyboard_.release(code);
    deliver(*this, code, false);
}

// Refuses only the same key accepted less than its delay ago, in unwarped run time.
bool World::acceptDelayedKey(char key, double delay) {
    const int k = (unsigned char)key;
    auto it = delayedKeys_.find(k);
    if (it != delayedKeys_.end() && runTime() < it->second - 1e-9) return false;
    delayedKeys_[k] = runTime() + delay;
    return true;
}

} // namespace host
