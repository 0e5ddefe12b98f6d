#include "guidance/landing_guidance.h"

#include <algorithm>
#include <cmath>

#include "OrbiterAPI.h"

namespace guidance {
namespace {

// The approach's schedule.
struct ApproachLaw {
    double glideSlope = -24.0;   // deg, the outer glide slope
    double aimShort = 1500.0;    // m before the threshold the slope aims at
    double slopePerMetre = 0.01; // deg of flight path per metre off the slope
    double pathGain = 0.6;       // deg of angle of attack per deg of flight-path error
    double trimAoa = 6.0, minAoa = 0.0, maxAoa = 14.0;
    double steepest = -32.0, shallowest = -6.0; // flight path commands, deg
    double interceptPerMetre = 0.08;            // deg of heading per metre off the centreline
    double maxIntercept = 30.0;                 // deg
    double bankPerDegree = 1.5, maxBank = 35.0; // bank for the heading error
    double gearAltitude = 600.0;                // m
    // The speed brake holds the speed on the slope: out above the first
    // speed (m/s), in again below the second.
    double brakesAbove = 150.0, brakesBelow = 140.0;
};
constexpr ApproachLaw kApproach;

// The flare: the sink rate wanted falls with the height, as the height would
// fall to nothing with a time constant, down to the touchdown's sink rate.
struct FlareLaw {
    double startLead = 7;       // s: the flare starts where height = this x sink rate
    double timeConstant = 5;    // s: then the height falls away with this time constant
    double touchdownSink = 0.8; // m/s
    double sinkGain = 1.2;      // deg of angle of attack per m/s off the wanted sink rate
    // The angle of attack of level flight: levelAoa at levelSpeed, and as the
    // inverse square of the speed about it.
    double levelAoa = 5.3, levelSpeed = 77.0;
    double sinkIntegral = 0.5; // deg per metre of the sink-rate error, for what the above misses
    double gearHeight = 2.0;   // m: the height of the centre above the wheels
    double lead = 1.5;         // s: the sink rate is judged this far ahead, by its change
    double maxAoa = 15.0;
    double wingsLevelBelow = 40.0; // m
    double nearGroundBank = 3.0;   // deg at most below it
};
constexpr FlareLaw kFlare;

double wrap180(double a) {
    return std::remainder(a, 360.0);
}

// The speed through the air; over the ground where the instruments give no airspeed.
double airspeedOf(const Readings& r) {
    return r.airspeed > 0.0 ? r.airspeed : std::hypot(r.groundspeed, r.vspeed);
}

// Heading to fly: the runway's, turned towards the centreline by the distance off it.
double courseTo(const Readings& r) {
    const double intercept = std::clamp(r.off * kApproach.interceptPerMetre,
                                        -kApproach.maxIntercept, kApproach.maxIntercept);
    return r.runwayHeading - intercept;
}

// Bank towards a heading: turning right means the right wing down (negative bank).
double bankFor(double course, double track) {
    const double error = wrap180(course - track);
    return std::clamp(-kApproach.bankPerDegree * error, -kApproach.maxBank, kApproach.maxBank);
}

} // namespace

Inputs LandingGuidance::step(const Readings& r) {
    Inputs in;
    // The thrusters help the elevators round out the flare.
    in.reactionControl = 1;
    if (phase_ == Phase::Approach && r.vspeed < 0.0 && r.alt < -r.vspeed * kFlare.startLead) {
        phase_ = Phase::Flare;
        flareAoa_ = 0.0;
    }
    if ((phase_ == Phase::Approach || phase_ == Phase::Flare) && r.landed) phase_ = Phase::Rollout;
    if (!gearCalled_ && r.alt < kApproach.gearAltitude) {
        gearCalled_ = true;
        in.gearDown = true;
    }
    switch (phase_) {
    case Phase::Approach: {
        // The slope's height at this distance, and the flight path that
        // closes on it.
        const double toAim = std::max(0.0, -r.along - kApproach.aimShort);
        const double slopeHeight = toAim * std::tan(-kApproach.glideSlope * RAD);
        const double wanted =
            std::clamp(kApproach.glideSlope - kApproach.slopePerMetre * (r.alt - slopeHeight),
                       kApproach.steepest, kApproach.shallowest);
        const double path = std::atan2(r.vspeed, std::max(r.groundspeed, 1.0)) * DEG;
        in.holdAoa = true;
        in.aoa = std::clamp(kApproach.trimAoa + kApproach.pathGain * (wanted - path),
                            kApproach.minAoa, kApproach.maxAoa);
        in.holdBank = true;
        in.bank = bankFor(courseTo(r), r.track);
        const double speed = airspeedOf(r);
        if (speed > kApproach.brakesAbove) speedBrakes_ = true;
        if (speed < kApproach.brakesBelow) speedBrakes_ = false;
        in.speedBrakes = speedBrakes_;
        break;
    }
    case Phase::Flare: {
        const double height = std::max(0.0, r.alt - kFlare.gearHeight);
        const double wanted = -std::max(height / kFlare.timeConstant, kFlare.touchdownSink);
        // The sink rate a moment ahead, by how it changes: the angle of
        // attack takes a while to turn into lift.
        const double change =
            r.dt > 0.0 && lastDt_ > 0.0 ? (r.vspeed - lastVspeed_) / lastDt_ : 0.0;
        const double error = wanted - (r.vspeed + kFlare.lead * change); // + when sinking too fast
        const double speed = std::max(airspeedOf(r), 1.0);
        const double level = kFlare.levelAoa * std::pow(kFlare.levelSpeed / speed, 2.0);
        in.holdAoa = true;
        if (error > 0.0 || flareAoa_ > 0.0)
            flareAoa_ =
                std::clamp(flareAoa_ + kFlare.sinkIntegral * error * r.dt, 0.0, kFlare.maxAoa);
        in.aoa = std::clamp(level + flareAoa_ + kFlare.sinkGain * error, 0.0, kFlare.maxAoa);
        in.holdBank = true;
        // Near the ground the wings stay all but level: enough to hold the
        // centreline against a crosswind, no more.
        in.bank = bankFor(courseTo(r), r.track);
        if (r.alt < kFlare.wingsLevelBelow)
            in.bank = std::clamp(in.bank, -kFlare.nearGroundBank, kFlare.nearGroundBank);
        break;
    }
    case Phase::Rollout:
        // Nose down and brakes: the pilot lets go of the stick.
        in.wheelBrakes = true;
        if (r.groundspeed < 0.05) phase_ = Phase::Done;
        break;
    default: // done
        in.wheelBrakes = true;
        break;
    }
    lastVspeed_ = r.vspeed;
    lastDt_ = r.dt;
    return in;
}

} // namespace guidance
