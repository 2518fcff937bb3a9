/*
 * Runs the program as a shell child with a key script written to a per-test temporary file, then
 * reads back its exit code, trace, standard output and standard error. Screenshots load from PNG
 * into pictures whose pixels count as lit when nonzero, and a helper counts substrings in text
 * such as the trace.
 */
#include "e2e_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/test_support/png_reader.h"
#include "platform/test_support/file_text.h"

namespace starduel::e2e {
namespace {
}  // namespace

std::string TempFile(const std::string& name) { return ::testing::TempDir() + "starduel_" + name; }

RunResult RunStarduel(const std::string& name, const std::string& keys, const std::string& args) {
  std::string keysFile = TempFile(name + "_keys.txt"), trace = TempFile(name + "_trace.txt"),
              out = TempFile(name + "_out.txt"), err = TempFile(name + "_err.txt");
  std::ofstream(keysFile) << keys;
  // The old trace is removed first so that a run which writes none cannot be read back as an
  // earlier run's trace.
  std::filesystem::remove(trace);
  std::string cmd = std::string(STARDUEL_PATH) + " --headless --keys " + keysFile + " --trace " + trace + " " + args +
                    " >" + out + " 2>" + err;
  int status = std::system(cmd.c_str());
  RunResult r;
  // A child that did not exit normally, such as one killed by a signal, reports -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.trace = platform::readWholeFile(trace);
  r.out = platform::readWholeFile(out);
  r.err = platform::readWholeFile(err);
  return r;
}

Picture LoadPicture(const std::string& path) {
  Picture p;
  EXPECT_TRUE(platform::readPng(path, p.width, p.height, p.rgb)) << path;
  return p;
}

// An empty or inverted rectangle, such as x1 <= x0, counts 0.
int Picture::litIn(int x0, int y0, int x1, int y1) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += lit(x, y);
  return n;
}

bool Picture::sameIn(const Picture& other, int x0, int y0, int x1, int y1) const {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (lit(x, y) != other.lit(x, y)) return false;
  return true;
}

int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  // The search resumes after the whole match, so occurrences never overlap: "aa" occurs once in
  // "aaa".
  for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + needle.size())) ++n;
  return n;
}

}  // namespace starduel::e2e
