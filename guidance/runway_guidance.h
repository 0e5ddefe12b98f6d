// The test pilot's guidance home to a runway: it waits above the atmosphere,
// flies the entry, the terminal area, the approach and landing, and rolls out
// to rest, each phase handing over to the next on its own condition. It reads
// what the instruments show and answers with the pilot's inputs.
#pragma once

#include "guidance/entry_guidance.h"
#include "guidance/instruments.h"
#include "guidance/landing_guidance.h"
#include "guidance/phase.h"
#include "guidance/terminal_guidance.h"

namespace guidance {

class RunwayGuidance {
  public:
    // Starts in the phase the state calls for: above the entry interface the
    // guidance waits; faster than the terminal area it flies the entry; near
    // the runway the approach.
    void engage(const Readings& r);
    Phase phase() const { return phase_; }
    Inputs step(const Readings& r);
    // Waiting above the atmosphere at this height (m), where the coast has
    // nothing to do: the instruments need not be read for a step.
    bool waitingAbove(double alt);

    // The range (m) to the runway's threshold along the way the entry flies:
    // to the start of the terminal area on the extended centreline, then
    // down it.
    static double rangeToGo(const Readings& r);

  private:
    Phase phase_ = Phase::Coast;
    double qMax_ = 0.0;
    bool above_ = false; // has been above the entry interface
    EntryGuidance entry_;
    TerminalGuidance terminal_;
    LandingGuidance landing_;
};

} // namespace guidance
