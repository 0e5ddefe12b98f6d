// A hostsim run in progress: the world, the script commands and the outputs.
#pragma once

#include <string>
#include <vector>

#include "host/world/world.h"
#include "runner/options.h"
#include "runner/script.h"

namespace runner {

class Session {
  public:
    // Paths in options and commands are absolute by now.
    Session(host::World& world, const Options& options, std::string scriptPath)
        : world_(world), options_(options), scriptPath_(std::move(scriptPath)) {}

    // Runs frames until options.until with the commands at their times, then
    // writes the outputs. Returns the exit status.
    int run(const std::vector<Command>& commands);

    void execute(const Command& c);
    bool writeHud(const std::string& path, std::string* error);

  private:
    void warn(const Command& c, const std::string& what);
    void output(const std::string& kind, const std::string& path, const std::string& where);
    void keyEvents(const KeySpec& k, bool down, bool up);
    void sendMessage(const Command& c);

    host::World& world_;
    const Options& options_;
    std::string scriptPath_;
    bool failed_ = false;
};

} // namespace runner
