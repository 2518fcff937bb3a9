/*
 * Hands zetstat's description and its entry function to platform::run, whose result becomes the
 * process's exit code.
 */
#include "platform/run.h"
#include "zetstat/shell/program_entry.h"
#include "zetstat/shell/program_info.h"

int main(int argc, char** argv) { return platform::run(argc, argv, zetstat::ZetstatProgramInfo(), zetstat::ZetstatEntry); }
