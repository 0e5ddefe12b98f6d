// Approach and landing on a runway, flown as a pilot flies it: a steep glide
// slope towards an aim point short of the threshold, turning onto the
// extended centreline, the gear down in time, a flare, then on the ground the
// nose down and the wheel brakes until rest. It reads what the instruments
// show and answers with the pilot's inputs; the runner applies them.
#pragma once

namespace guidance {

// What the pilot sees, angles in degrees, distances in metres.
struct Readings {
    double alt = 0.0;         // above the ground
    double vspeed = 0.0;      // m/s, + up
    double groundspeed = 0.0; // m/s, horizontal
    double track = 0.0;       // the ground velocity's, from true north
    double along = 0.0;       // past the runway's threshold (negative before it)
    double off = 0.0;         // from the centreline, + right
    double runwayHeading = 0.0;
    double dt = 0.0; // the coming frame's length, s
    bool landed = false;
};

enum class Phase { Approach, Flare, Rollout, Done };
const char* phaseName(Phase p);

// The pilot's inputs for the coming frame.
struct Inputs {
    bool holdAoa = false;
    double aoa = 0.0;
    bool holdBank = false;
    double bank = 0.0; // + left wing down
    bool gearDown = false;
    bool wheelBrakes = false;
};

class LandingGuidance {
  public:
    // Starts in the approach.
    void engage() {
        phase_ = Phase::Approach;
        gearCalled_ = false;
        flareAoa_ = 0.0;
        lastVspeed_ = lastDt_ = 0.0;
    }
    Phase phase() const { return phase_; }
    // The inputs for the state the instruments show; the phase moves on when
    // its end condition holds.
    Inputs step(const Readings& r);

  private:
    Phase phase_ = Phase::Approach;
    bool gearCalled_ = false;
    double flareAoa_ = 0.0; // the flare's integral part of the angle of attack
    double lastVspeed_ = 0.0, lastDt_ = 0.0;
};

} // namespace guidance
