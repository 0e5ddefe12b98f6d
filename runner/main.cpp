/*
 * Dispatches on the first argument: "campaign" shifts argv by one, anything else reaches hostsim
 * unchanged.
 */
#include <cstring>

#include "campaign/campaign_command.h"
#include "runner/hostsim.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "campaign") == 0)
        return campaign::runCampaignCommand(argc - 1, argv + 1);
    return runner::runHostsim(argc, argv);
}
