// oapiWriteLog: a module's log line becomes a host warning.
#include <cstdio>

#include "host/scenario/load_state.h"
#include "host/scenario/scenario_file.h"
#include "host/world/world.h"

using host::World;

void oapiWriteLog(const char* line) {
    if (!line) return;
    World* w = World::current();
    if (!w) {
        std::fprintf(stderr, "log: warning: %s\n", line);
        return;
    }
    // While a scenario is being read, the warning names the file and its current line, as in
    // "fuzz.scn:12"; at other times its source is just "log".
    const host::LoadState* ls = w->activeLoad;
    if (ls && ls->file)
        w->warn(ls->file->path + ":" + std::to_string(ls->file->currentLine), line);
    else
        w->warn("log", line);
}
