// A hostsim run in progress: the world, the script commands, triggers, the
// test pilot and the outputs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guidance/runway_guidance.h"
#include "host/world/world.h"
#include "runner/conditions.h"
#include "runner/flight_record.h"
#include "runner/options.h"
#include "runner/script.h"
#include "runner/test_pilot.h"

namespace runner {

class Session {
  public:
    // Paths in options and commands are absolute by now.
    Session(host::World& world, const Options& options, std::string scriptPath);

    // Runs frames until options.until with the commands at their times, then
    // writes the outputs. Returns the exit status: 2, with no final outputs,
    // when the world reports an error (a class file that cannot be read) or
    // when options.maxFrames frames end before options.until.
    int run(const std::vector<Command>& commands);

    void execute(const Command& c);
    bool writeHud(const std::string& path, std::string* error);
    bool writePlot(const std::string& path, std::string* error);

    // Called after every frame (a campaign's measures watch the flight).
    void observeFrames(std::function<void(host::World&)> observer) {
        frameObserver_ = std::move(observer);
    }

    // Null unless a record or a plot was asked for.
    const FlightRecord* record() const { return record_.get(); }

  private:
    struct Trigger {
        Command when;
        bool fired = false;
    };

    void warn(const Command& c, const std::string& what);
    void output(const std::string& kind, const std::string& path, const std::string& where);
    void keyEvents(const KeySpec& k, bool down, bool up);
    void sendMessage(const Command& c);
    void schedule(Command c);
    void hold(const Command& c);
    void throttle(const Command& c);
    void adctrl(const Command& c);
    void guide(const Command& c);
    // The guidance's readings of the focus vessel, and its inputs for the
    // coming frame through the test pilot and keys.
    guidance::Readings guidanceReadings(const host::Vessel& v, double dt) const;
    void flyGuidance(double dt);
    // Runs the queued commands due by now and the triggers whose condition holds.
    void runDue();
    // Moves the stick for the coming frame of dt seconds.
    void flyPilot(double dt);
    void writeOutputs();

    host::World& world_;
    const Options& options_;
    std::string scriptPath_;
    bool failed_ = false;
    bool stickMoved_ = false;    // the pilot's stick is off centre
    std::vector<Command> queue_; // by time, file order within one time
    size_t next_ = 0;            // queue_ before this has run
    std::vector<Trigger> triggers_;
    InstrumentReadings readings_;
    TestPilot pilot_;
    guidance::RunwayGuidance guidance_;
    bool guiding_ = false, brakesHeld_ = false;
    bool speedBrakesOut_ = false; // as the guidance last asked for them with B
    guidance::Phase loggedPhase_ = guidance::Phase::Done;
    std::unique_ptr<FlightRecord> record_;
    std::function<void(host::World&)> frameObserver_;
};

} // namespace runner
