// hostsim campaign FILE [options]: runs a dispersion campaign, replays one of
// its cases, or gathers its summary.
#pragma once

namespace campaign {

// argv[0] is "campaign". Returns the exit status: 0 when the campaign ran
// (1 when its min_pass was missed), 2 on bad input before any case runs,
// 130 when interrupted; with --case the case's own status.
int runCampaignCommand(int argc, char** argv);

} // namespace campaign
