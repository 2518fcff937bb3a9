#include "zetstat/shell/program_info.h"

namespace zetstat {

const platform::ProgramInfo& ZetstatProgramInfo() {
  static const platform::ProgramInfo info{
      "zetstat",
      "1.0",
      "descriptive statistics: samples, distributions, charts, regression",
      {"vga", "ega", "cga", "hercules", "att400", "pc3270", "none"},
      0,     // key scripts count milliseconds
      true,  // a used-up script ends the run when the program next waits for a key
      {}};
  return info;
}

}  // namespace zetstat
