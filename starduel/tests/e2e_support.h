// Runs the starduel program headless with a key script, as a user's script
// would, and reads what it left: exit code, trace, standard output, screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace starduel::e2e {

struct RunResult {
  int code = -1;
  std::string trace, out, err;
};

// `name` keeps the files of concurrent tests apart; `args` are extra options.
RunResult RunStarduel(const std::string& name, const std::string& keys, const std::string& args = "");
// A file in the test's temporary folder.
std::string TempFile(const std::string& name);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  bool lit(int x, int y) const { return rgb[size_t(y) * width + x] != 0; }
  int litIn(int x0, int y0, int x1, int y1) const;  // half-open rectangle
  bool sameIn(const Picture& other, int x0, int y0, int x1, int y1) const;
};
Picture LoadPicture(const std::string& path);

// How many times `needle` occurs in `text`.
int Count(const std::string& text, const std::string& needle);

}  // namespace starduel::e2e
