// The help viewer: any help file (or none), any topic key and any keys paged
// through it leave the viewer on F3 with the screen and its windows as they
// were and the page buffer given back; a failure is only ever the viewer's own
// read-failure report.
//
// Input: one byte choosing the adapter (bits 0-1), a missing help file (bit 2)
// and a topic of the table (bits 3-6, 13 and up: the next four bytes are the
// key), one byte with the number of keys (bits 0-5), the keys (one byte each),
// then the help file's bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/session.h"
#include "zetstat/resources/error_report.h"
#include "zetstat/resources/file_layouts.h"
#include "zetstat/resources/help_viewer.h"
#include "zetstat/resources/profile.h"
#include "zetstat/shell/program_info.h"
#include "zetstat/toolkit/areas.h"
#include "zetstat/toolkit/layout.h"
#include "zetstat/toolkit/machine_access.h"
#include "zetstat/toolkit/screen.h"

using namespace zetstat;

namespace {

const char* const kAdapters[] = {"vga", "ega", "cga", "hercules"};
const char* const kKeys[] = {"PgUp", "PgDn", "PgDn", "Enter", "x", "F1", "Home", "Esc"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::Reader in(data, size);
  const uint8_t setup = in.byte();
  std::string topic;
  const int topicIndex = (setup >> 3) & 15;
  if (topicIndex < int(kHelpTopics.size())) topic = kHelpTopics[size_t(topicIndex)].key;
  else topic = std::string(in.take(4)) + "    ";
  const int keyCount = in.byte() & 63;
  std::string script;
  for (int i = 0; i < keyCount; ++i) script += std::string(kKeys[in.byte() & 7]) + " ";
  script += "F3";
  if (setup & 4) fuzz::RemoveFile(kHelpFile);
  else fuzz::WriteFile(kHelpFile, in.rest());

  platform::Host host;
  platform::MachineOptions options;
  options.adapter = kAdapters[setup & 3];
  std::string error;
  FUZZ_CHECK(platform::loadKeyScript(script, ZetstatProgramInfo(), options.script, error));
  platform::Machine machine(ZetstatProgramInfo(), options, host);
  SetMachine(&machine);
  StatusCode = kStatusOk;
  HelpFile.Close();
  HelpFile.Open(kHelpFile, kHelpRecordSize);
  InitScreen();
  ComputeScreenMetrics();
  SetWindow(WindowSlot::KeyLine, KeyLineRect());
  SetWorld(WorldSlot::Menu, kKeyLineWorld);
  const std::vector<uint8_t> before = machine.display().framebuffer().pixels();
  const size_t memoryBefore = Memory().used();

  ShowHelp(std::string_view(topic).substr(0, 4));

  // F3 puts back the key line's window and world; the page buffer is freed,
  // and the saved pixels are kept until they are released.
  // Pixels of the window are exactly those before; outside it nothing changes
  // but for a band of two rows above it, where the tallest glyphs of the first
  // line (accents, brackets) reach with the platform's stroked font, and beside
  // its right edge, where a line wider than the window runs on (text is not
  // clipped; the delivered help lines all fit).
  const platform::Framebuffer& frame = machine.display().framebuffer();
  const int top = 3 * Screen.lineHeight - 5, bottom = 13 * Screen.lineHeight + 5;
  const int right = (2 * Screen.maxColumn / 3 + 10) * 8 + 7;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      bool aboveBand = y >= top - 2 && y < top;
      bool besideRight = x > right && y >= top - 2 && y <= bottom + 2;
      if (!aboveBand && !besideRight)
        FUZZ_CHECK(frame.at(x, y) == before[size_t(y) * size_t(frame.width()) + size_t(x)]);
    }
  ReleaseArea(WindowSlot::KeyLine);
  FUZZ_CHECK(Memory().used() == memoryBefore);
  const WindowRect& keyLine = WindowRectOf(WindowSlot::KeyLine);
  FUZZ_CHECK(keyLine.col1 == 0 && keyLine.col2 == Screen.maxColumn);
  FUZZ_CHECK(keyLine.row1 == KeyLineTop() && keyLine.row2 == Screen.maxY);
  const WorldRect& menuWorld = Screen.world[int(WorldSlot::Menu)];
  FUZZ_CHECK(menuWorld.x2 == 240 && menuWorld.y2 == 6);
  FUZZ_CHECK(StatusCode == kStatusOk || (StatusCode == kStatusReadFailure && ErrorReport.component.str() == "ZETCAIUT"));
  HelpFile.Close();
  SetMachine(nullptr);
  return 0;
}
