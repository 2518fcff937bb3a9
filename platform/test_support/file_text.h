// Reading back a whole file a program wrote (a trace, a key script, a log), so
// a test can compare it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

// The file's bytes; empty when it cannot be read.
inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace platform
