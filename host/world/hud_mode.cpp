// The head-up display's mode and target, switched by keys, the API and scripts.
#include "OrbiterAPI.h"
#include "host/draw/hud.h"
#include "host/world/world.h"

namespace host {

bool World::setHudMode(int mode) {
    if (mode != HUD_NONE && mode != HUD_ORBIT && mode != HUD_SURFACE && mode != HUD_DOCKING)
        return false;
    // Remembered before the early return below. After HUD_ORBIT and then HUD_NONE, this still
    // holds HUD_ORBIT, which switchHud brings back.
    if (mode != HUD_NONE) hudModeWhenOn_ = mode;
    if (mode == hudMode_) return true;
    // Stored before the callback, so a module that asks for the mode there reads the new one.
    hudMode_ = mode;
    if (focus_ && focus_->callbacks) focus_->callbacks->clbkHUDMode(mode);
    return true;
}

void World::cycleHudMode() {
    switch (hudMode_) {
    case HUD_SURFACE:
        setHudMode(HUD_ORBIT);
        break;
    case HUD_ORBIT:
        setHudMode(HUD_DOCKING);
        break;
    case HUD_DOCKING:
        setHudMode(HUD_SURFACE);
        break;
    // From HUD_NONE the cycle resumes the last visible mode instead of advancing.
    default:
        setHudMode(hudModeWhenOn_);
        break;
    }
}

void World::switchHud() {
    setHudMode(hudMode_ == HUD_NONE ? hudModeWhenOn_ : HUD_NONE);
}

void World::chooseHudMode() {
    if (!focus_) return;
    // Written directly, so the module gets no clbkHUDMode; the remembered mode is replaced too.
    hudMode_ = hudModeWhenOn_ = hudModeFor(*focus_);
}

} // namespace host

OAPIFUNC bool oapiSetHUDMode(int mode) {
    host::World* w = host::World::current();
    return w && w->setHudMode(mode);
}

OAPIFUNC int oapiGetHUDMode() {
    host::World* w = host::World::current();
    return w ? w->hudMode() : HUD_NONE;
}
