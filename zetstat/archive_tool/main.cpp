// zetstat-archive: zetstat's archive DATISTAT.ZET to and from CSV files.
#include <iostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "zetstat/archive_tool/archive_tool.h"

int main(int argc, char** argv) {
  platform::ignoreFileSizeSignal();
  std::vector<std::string> args(argv + 1, argv + argc);
  return zetstat::archive_tool::RunArchiveTool(args, std::cout, std::cerr);
}
