// The runner's test pilot: holds pitch or angle of attack, and bank, on the
// focus vessel by the pilot's own stick, nothing else. It reads the attitude
// and rotation rates through the vessel API, like any instrument, and moves
// the stick once per frame.
#pragma once

#include "VesselAPI.h"

namespace runner {

struct Stick {
    double pitch = 0.0, yaw = 0.0, bank = 0.0; // -1..1: + pitch up, yaw right, bank right
    // The elevator trim, -1..1 as the elevator: set only while the pilot trims.
    bool trimming = false;
    double trim = 0.0;
};

// What the pilot sees: angles in degrees, rates in degrees per second about
// the vessel axes (x nose up, y yaw left, z bank right), dynamic pressure in Pa.
struct Instruments {
    double pitch = 0.0, aoa = 0.0, bank = 0.0, slip = 0.0;
    double pitchRate = 0.0, yawRate = 0.0, bankRate = 0.0;
    double dynp = 0.0;
};

Instruments readInstruments(const VESSEL& v);

class TestPilot {
  public:
    enum class PitchMode { Free, Pitch, Aoa };

    // Pitch and angle of attack exclude each other; bank is held besides either.
    void holdPitch(double deg) {
        pitchMode_ = PitchMode::Pitch;
        pitchTarget_ = deg;
    }
    void holdAoa(double deg) {
        pitchMode_ = PitchMode::Aoa;
        pitchTarget_ = deg;
    }
    void holdBank(double deg) {
        bankHeld_ = true;
        bankTarget_ = deg;
    }
    void release() {
        pitchMode_ = PitchMode::Free;
        bankHeld_ = false;
    }
    bool active() const { return pitchMode_ != PitchMode::Free || bankHeld_; }

    // The stick for the coming frame of dt seconds. Axes not held stay
    // centred; yaw damps the rotation (and, in the air, the sideslip) while
    // anything is held. Each axis learns from the frames before how fast a
    // stick deflection turns the vessel, so one pilot flies a vessel with
    // strong thrusters at short frames as well as a sluggish one at long frames.
    // In the air the pilot trims the elevator until the stick holds no steady
    // pitch, so that neither the thrusters nor the stick carry the trim.
    Stick command(const Instruments& in, double dt);

  private:
    // One axis, counted in the sense its stick turns the vessel.
    struct Axis {
        double authority = 20.0; // deg/s^2 per unit of stick, learnt
        double lastRate = 0.0, lastStick = 0.0, lastDt = 0.0;
        bool flown = false;
        // Stick to reach the rate wanted within about two frames; none
        // within a small deadband of it.
        double fly(double wantedRate, double rate, double dt);
        void idle() { flown = false; }
    };

    PitchMode pitchMode_ = PitchMode::Free;
    double pitchTarget_ = 0.0;
    bool bankHeld_ = false;
    double bankTarget_ = 0.0;
    Axis pitch_, yaw_, bank_;
    double trim_ = 0.0;
};

} // namespace runner
