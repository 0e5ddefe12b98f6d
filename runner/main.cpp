/*
 * Hands the command line to runHostsim and returns its exit status.
 */
#include "runner/hostsim.h"

int main(int argc, char** argv) {
    return runner::runHostsim(argc, argv);
}
