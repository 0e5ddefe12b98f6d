// hostsim's script parser: times, commands, key specs, message arguments.
#include "fuzz_support.h"
#include "runner/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<runner::Command> commands;
    std::string error;
    (void)runner::parseScriptText(fuzz::text(data, size), "fuzz.script", &commands, &error);
    return 0;
}
