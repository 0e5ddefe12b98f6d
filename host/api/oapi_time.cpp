// oapi: time, delayed keys, the debug line and virtual-cockpit registrations.
#include "host/world/world.h"

using host::World;

double oapiGetSimTime() {
    return World::current() ? World::current()->simTime() : 0.0;
}
double oapiGetSimStep() {
    return World::current() ? World::current()->simStep() : 0.0;
}
// No wall clock: the unwarped run time stands in for system time.
double oapiGetSysTime() {
    return World::current() ? World::current()->runTime() : 0.0;
}
double oapiGetSimMJD() {
    return World::current() ? World::current()->mjd() : 0.0;
}
double oapiGetTimeAcceleration() {
    return World::current() ? World::current()->timeAccel() : 1.0;
}
void oapiSetTimeAcceleration(double warp) {
    if (World::current()) World::current()->setTimeAccel(warp);
}

bool oapiAcceptDelayedKey(char key, double interval) {
    return World::current() ? World::current()->acceptDelayedKey(key, interval) : true;
}

char* oapiDebugString() {
    static char detached[256];
    return World::current() ? World::current()->debugBuffer() : detached;
}

void oapiVCRegisterMFD(int, const VCMFDSPEC*) {}
void oapiVCSetNeighbours(int, int, int, int) {}
