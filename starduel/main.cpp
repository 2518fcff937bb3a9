/*
 * Runs starduel through the platform's shared runner with its description and main procedure.
 */
#include "platform/run.h"
#include "starduel/program.h"

int main(int argc, char** argv) { return platform::run(argc, argv, starduel::StarduelInfo(), starduel::StarduelMain); }
