/*
 * Tests of the trace file: how strings are quoted, and that each event is written as one line in
 * call order.
 */
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

TEST(Trace, QuotesAndBackslashesAreEscaped) {
  EXPECT_EQ(quoteTraceString("plain"), "\"plain\"");
  EXPECT_EQ(quoteTraceString("say \"hi\""), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(quoteTraceString("C:\\ZET"), "\"C:\\\\ZET\"");
}

TEST(Trace, WritesOneEventALine) {
  auto path = std::filesystem::temp_directory_path() / "platform_trace_test.txt";
  {
    Trace t;
    ASSERT_TRUE(t.open(path.string()));
    t.text(8, 16, 15, "a \"b\"");
    t.tone(1500, 250);
    t.key("F1");
    t.exit(5);
  }
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  // The file is read only after the block closes and t is destroyed, so every event written is
  // already in the file.
  EXPECT_EQ(s.str(), "text 8 16 15 \"a \\\"b\\\"\"\ntone 1500 250\nkey F1\nexit 5\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
