/*
 * Implements the page calls as Emscripten JavaScript stubs on pcPage, wrapped by thin C++
 * functions. Pointers reach JavaScript as offsets into the module's heap, so picture pixels and
 * areas are read in place. Input comes back through a code buffer and five int fields. pc_wait and
 * pc_save_files are asynchronous, so the C++ caller pauses until the page's promise settles.
 */
#include "platform/web/page_bridge.h"

#include <emscripten.h>

// Each function hands over to the page's object `pcPage` (site/page.js).

EM_JS(void, pc_show_picture, (int width, int height, const uint32_t* rgba, const int32_t* areas, int count), {
  pcPage.showPicture(width, height, HEAPU8.buffer, rgba, HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * count));
});
EM_ASYNC_JS(void, pc_wait, (double ms), { await pcPage.wait(ms); });
// Returns 0 on an empty queue. Otherwise it returns the event's type number, with the code cut to
// fit codeSize and the fields filled as character, numLock (-1 when unknown), byName, pad, value.
EM_JS(int, pc_take_input, (char* code, int codeSize, int* fields), {
  const e = pcPage.takeInput();
  if (!e) return 0;
  stringToUTF8(e.code || "", code, codeSize);
  HEAP32[fields >> 2] = e.character || 0;
  HEAP32[(fields >> 2) + 1] = e.numLock === undefined ? -1 : (e.numLock ? 1 : 0);
  HEAP32[(fields >> 2) + 2] = e.byName ? 1 : 0;
  HEAP32[(fields >> 2) + 3] = e.pad || 0;
  HEAP32[(fields >> 2) + 4] = e.value || 0;
  return e.type;
});
EM_JS(void, pc_speaker, (double atMs, double hz), { pcPage.speaker(atMs, hz); });
EM_JS(void, pc_show_status, (const char* status), { pcPage.showStatus(UTF8ToString(status)); });
EM_JS(void, pc_ticked, (double count), { pcPage.ticked(count); });
EM_JS(void, pc_describe, (const char* keys), { pcPage.describe(UTF8ToString(keys)); });
EM_ASYNC_JS(void, pc_save_files, (), { await pcPage.saveFiles(); });
EM_JS(void, pc_program_ended, (int code), { pcPage.programEnded(code); });
EM_JS(void, pc_session_over, (int code), { pcPage.sessionOver(code); });

namespace platform::page {

void showPicture(int width, int height, const uint32_t* rgba, const Area* areas, int count) {
  // The areas go as one flat int32 array, four values per area, so Area must have no padding.
  static_assert(sizeof(Area) == 4 * sizeof(int32_t));
  pc_show_picture(width, height, rgba, &areas[0].x, count);
}
void wait(double ms) { pc_wait(ms); }

Input takeInput() {
  char code[64];
  int fields[5] = {0, -1, 0, 0, 0};
  Input in;
  switch (pc_take_input(code, sizeof code, fields)) {
    case 1: in.type = Input::Type::KeyDown; break;
    case 2: in.type = Input::Type::KeyUp; break;
    case 3: in.type = Input::Type::Quit; break;
    case 4: in.type = Input::Type::PadButton; break;
    case 5: in.type = Input::Type::PadAxis; break;
    case 6: in.type = Input::Type::PadGone; break;
    // An empty queue or an unknown type gives an Input of type None, which ends pump's loop.
    default: return in;
  }
  in.code = code;
  in.character = uint32_t(fields[0]);
  in.numLock = fields[1];
  in.byName = fields[2] != 0;
  in.pad = fields[3];
  in.value = fields[4];
  return in;
}

void speaker(double atMs, double hz) { pc_speaker(atMs, hz); }
void showStatus(const std::string& status) { pc_show_status(status.c_str()); }
// Sent as a double, the count stays exact up to 2^53 ticks.
void ticked(uint64_t count) { pc_ticked(double(count)); }
void describe(const std::string& keysHelp) { pc_describe(keysHelp.c_str()); }
void saveFiles() { pc_save_files(); }
void programEnded(int code) { pc_program_ended(code); }
void sessionOver(int code) { pc_session_over(code); }

}  // namespace platform::page
