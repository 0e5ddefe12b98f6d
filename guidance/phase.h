// The phases of a guided way home, in the order they are flown.
#pragma once

namespace guidance {

enum class Phase { Coast, Entry, Terminal, Approach, Flare, Rollout, Done };

// The phase's name in the event log.
const char* phaseName(Phase p);

} // namespace guidance
