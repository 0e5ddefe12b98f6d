// Approach and landing on a runway, flown as a pilot flies it: a steep glide
// slope towards an aim point short of the threshold, turning onto the
// extended centreline, the gear down in time, a flare, then on the ground the
// nose down and the wheel brakes until rest. It reads what the instruments
// show and answers with the pilot's inputs; the runner applies them.
#pragma once

#include "guidance/instruments.h"
#include "guidance/phase.h"

namespace guidance {

class LandingGuidance {
  public:
    // Starts in the approach.
    void engage() {
        phase_ = Phase::Approach;
        gearCalled_ = speedBrakes_ = false;
        flareAoa_ = 0.0;
        lastVspeed_ = lastDt_ = 0.0;
    }
    Phase phase() const { return phase_; }
    // The inputs for the state the instruments show; the phase moves on when
    // its end condition holds.
    Inputs step(const Readings& r);

  private:
    Phase phase_ = Phase::Approach;
    bool gearCalled_ = false, speedBrakes_ = false;
    double flareAoa_ = 0.0; // the flare's integral part of the angle of attack
    double lastVspeed_ = 0.0, lastDt_ = 0.0;
};

} // namespace guidance
