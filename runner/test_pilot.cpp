#include "runner/test_pilot.h"

#include <algorithm>
#include <cmath>

namespace runner {

namespace {

const double kDeg = 180.0 / PI;
// Rate wanted per degree of error, and its limit, degrees per second: a
// pilot rolls faster than he pitches.
constexpr double kAngleGain = 0.8;
constexpr double kMaxPitchRate = 8.0, kMaxBankRate = 15.0;
// Rate errors below this (degrees per second) leave the stick centred.
constexpr double kRateDeadband = 0.05;
// Trim moved per second per unit of stick, and the dynamic pressure (Pa)
// from which the elevator is trimmed.
constexpr double kTrimRate = 0.5;
constexpr double kTrimMinDynp = 200.0;
// Sideslip turned into a yaw rate, per second.
constexpr double kSlipGain = 0.5;
// Below this dynamic pressure there is no meaningful sideslip to fly out.
constexpr double kSlipMinDynp = 100.0;
// Share of the rate error removed per frame, and the learning rate.
constexpr double kRateShare = 0.5;
constexpr double kLearn = 0.3;
constexpr double kMinAuthority = 0.2, kMaxAuthority = 5000.0;

double limited(double u) {
    return std::clamp(u, -1.0, 1.0);
}

// Shortest signed difference of two angles in degrees.
double angleError(double target, double actual) {
    return std::remainder(target - actual, 360.0);
}

double wantedRate(double error, double maxRate) {
    return std::clamp(kAngleGain * error, -maxRate, maxRate);
}

} // namespace

Instruments readInstruments(const VESSEL& v) {
    Instruments in;
    in.pitch = v.GetPitch() * kDeg;
    in.aoa = v.GetAOA() * kDeg;
    in.bank = v.GetBank() * kDeg;
    in.slip = v.GetSlipAngle() * kDeg;
    VECTOR3 w;
    v.GetAngularVel(w);
    in.pitchRate = w.x * kDeg;
    in.yawRate = w.y * kDeg;
    in.bankRate = w.z * kDeg;
    in.dynp = v.GetDynPressure();
    return in;
}

double TestPilot::Axis::fly(double wanted, double rate, double dt) {
    // What the last deflection did to the rate is what a deflection does.
    if (flown && std::fabs(lastStick) > 0.1 && lastDt > 0.0) {
        const double seen = (rate - lastRate) / (lastStick * lastDt);
        if (seen > 0.0)
            authority = std::clamp((1.0 - kLearn) * authority + kLearn * seen, kMinAuthority,
                                   kMaxAuthority);
    }
    const double u = dt > 0.0 && std::fabs(wanted - rate) > kRateDeadband
                         ? limited(kRateShare * (wanted - rate) / (authority * dt))
                         : 0.0;
    lastRate = rate;
    lastStick = u;
    lastDt = dt;
    flown = true;
    return u;
}

Stick TestPilot::command(const Instruments& in, double dt) {
    Stick s;
    if (!active()) {
        pitch_.idle();
        yaw_.idle();
        bank_.idle();
        return s;
    }
    if (pitchMode_ != PitchMode::Free) {
        const double actual = pitchMode_ == PitchMode::Pitch ? in.pitch : in.aoa;
        s.pitch = pitch_.fly(wantedRate(angleError(pitchTarget_, actual), kMaxPitchRate),
                             in.pitchRate, dt);
        if (in.dynp > kTrimMinDynp) {
            trim_ = limited(trim_ + kTrimRate * s.pitch * dt);
            s.trimming = true;
            s.trim = trim_;
        }
    } else {
        pitch_.idle();
    }
    // Bank angles count left wing down, the stick and the rate bank right.
    if (bankHeld_)
        s.bank =
            bank_.fly(wantedRate(-angleError(bankTarget_, in.bank), kMaxBankRate), in.bankRate, dt);
    else
        bank_.idle();
    // The rate counts yaw left, the stick yaws right.
    const double slip = in.dynp > kSlipMinDynp ? -kSlipGain * in.slip : 0.0;
    s.yaw = yaw_.fly(slip, -in.yawRate, dt);
    return s;
}

} // namespace runner
