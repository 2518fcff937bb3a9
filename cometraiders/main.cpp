/*
 * Hands the game's entry point and description to the platform's run loop.
 */
#include "cometraiders/program.h"
#include "platform/run.h"

int main(int argc, char** argv) { return platform::run(argc, argv, cometraiders::kProgramInfo, cometraiders::RunCometRaiders); }
